// The fuzz harnesses: each feeds one input to one reader of outside text
// (scene files, scenario scripts, settings, colour texts, language tags,
// add-on packages) and checks what must hold for any input. Used by the libFuzzer targets
// (`make fuzz`) and, through their corpora and every input that once
// crashed, by an ordinary test of `make test`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

using Input = std::span<const std::uint8_t>;

void SceneFile(Input input);
void ScenarioScript(Input input);
void Settings(Input input);
void Colour(Input input);
void LanguageTag(Input input);
void Package(Input input);

struct Harness {
  std::string_view name;  // also the name of its corpus folder
  void (*run)(Input);
  // Seeded also with the app's own packages (the .mcpack and .mcaddon
  // files of assets/), as they are now.
  bool shippedPackages = false;
};

// Every harness, by name.
std::span<const Harness> Harnesses();

}  // namespace fuzz
