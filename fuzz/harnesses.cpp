#include "harnesses.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/register_types.h"
#include "automation/program.h"
#include "content/language.h"
#include "desktop/host/settings.h"
#include "desktop/packages/manifest.h"
#include "desktop/packages/pack_installer.h"
#include "desktop/packages/package_scan.h"
#include "desktop/packages/printable_text.h"
#include "engine/scene_loader.h"
#include "platform/engine/color.h"
#include "platform/engine/registry.h"

namespace fuzz {

namespace {

std::string_view Text(Input input) { return {reinterpret_cast<const char*>(input.data()), input.size()}; }

// A property that must hold; a violation aborts, which the fuzzer reports
// as a crash with the input that caused it.
void Require(bool holds) {
  if (!holds) std::abort();
}

const engine::Registry& AppRegistry() {
  static const engine::Registry& registry = [] () -> const engine::Registry& {
    app::RegisterTypes(engine::TypeRegistry());
    return engine::TypeRegistry();
  }();
  return registry;
}

// The scene reader takes a file, as the player does; one file per process
// is rewritten for each input, and removed when the process ends.
class ScratchFile {
 public:
  explicit ScratchFile(std::string path) : path_(std::move(path)) {}
  ~ScratchFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

const std::string& SceneScratchFile() {
  static const ScratchFile file(
      (std::filesystem::temp_directory_path() / ("addons-fuzz-scene-" + std::to_string(::getpid()) + ".json")).string());
  return file.path();
}

}  // namespace

void SceneFile(Input input) {
  const std::string& path = SceneScratchFile();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
  }
  std::vector<std::string> problems;
  const auto build = engine::detail::BuildScene(path, "fuzz.json", AppRegistry(), problems);
  // Either a scene or the reasons there is none, never both or neither.
  Require(build.has_value() == problems.empty());
}

void ScenarioScript(Input input) {
  const automation::Program program = automation::ParseProgram(Text(input), "fuzz.scn", AppRegistry());
  for (const std::string& error : program.errors) Require(error.rfind("fuzz.scn:", 0) == 0);
}

void Settings(Input input) {
  try {
    desktop::ParseSettings(Text(input), "fuzz.toml");
  } catch (const desktop::SettingsError& error) {
    Require(!error.problems().empty());
    for (const std::string& problem : error.problems()) Require(problem.rfind("fuzz.toml", 0) == 0);
  }
}

void Colour(Input input) {
  // Components of a colour that parses are fractions of one.
  if (const auto colour = engine::ParseColor(Text(input))) {
    for (float part : {colour->r, colour->g, colour->b, colour->a}) Require(part >= 0.0f && part <= 1.0f);
  }
}

void LanguageTag(Input input) {
  const content::Language language = content::LanguageOf(Text(input));
  const content::LocalizedText texts{"en", "ru", "es", "pt", "ar"};
  Require(!content::Choose(texts, language).empty());
}

void Package(Input input) {
  // What the package reader says of it: either packs with usable manifests
  // or a problem with its reason, and nothing unprintable either way.
  const packages::Contents contents = packages::ReadPackageBytes(input);
  Require(packages::Printable(contents.detail) == contents.detail);
  if (!contents.ok()) {
    Require(!contents.detail.empty() && contents.packs.empty());
    return;
  }
  Require(!contents.packs.empty());
  for (const packages::PackInfo& pack : contents.packs) {
    Require(packages::IsUuid(pack.uuid));
    Require(packages::Printable(pack.name) == pack.name && packages::Printable(pack.folder) == pack.folder);
    Require(!packages::FolderNameFor(pack.name, pack.uuid).empty());
  }
  // The installer's scan of the same bytes, and every entry read as the
  // installer unpacks it: each holds what it declares, or reading it fails.
  const packages::ZipArchive archive = packages::ZipArchive::OpenBytes(input);
  const packages::Scan scan = packages::ScanPackage(archive);
  Require(scan.ok() && scan.packs.size() == contents.packs.size());
  for (const packages::ScannedPack& pack : scan.packs) {
    for (const packages::ScannedPack::Item& item : pack.items) {
      Require(packages::SplitEntryName(item.entry->name).problem.empty());
      if (item.entry->type != packages::EntryType::File) continue;
      try {
        std::uint64_t read = 0;
        pack.archive->ReadInPieces(*item.entry, item.entry->size,
                                   [&](std::span<const std::uint8_t> piece) { read += piece.size(); });
        Require(read == item.entry->size);
      } catch (const packages::ArchiveError&) {
        // A damaged entry: the installer stops there and takes all back.
      }
    }
  }
}

std::span<const Harness> Harnesses() {
  static constexpr std::array<Harness, 6> kAll = {{
      {"scene_file", &SceneFile},
      {"scenario_script", &ScenarioScript},
      {"settings", &Settings},
      {"colour", &Colour},
      {"language_tag", &LanguageTag},
      {"package", &Package, true},
  }};
  return kAll;
}

}  // namespace fuzz
