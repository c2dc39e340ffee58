#include "export/PackageCheck.h"

#include "content/Catalogue.h"
#include "content/SelectMod.h"
#include "export/handoff_message.h"
#include "platform/package_reader.h"

namespace {

const std::string* ChosenFileName() {
  switch (SelectMod::MOD) {
    case 1: return &Catalogue::FileName1;
    case 2: return &Catalogue::FileName2;
    case 3: return &Catalogue::FileName3;
    case 4: return &Catalogue::FileName4;
    default: return nullptr;
  }
}

}  // namespace

void PackageCheck::Check() {
  const std::string* fileName = ChosenFileName();
  const std::string path =
      fileName ? engine::files::Combine(engine::files::PersistentDataPath(), *fileName) : std::string();
  if (path.empty() || !engine::files::Exists(path)) {
    Say(exporting::NothingToCheckMessage());
    return;
  }
  const packages::Contents contents = packages::Instance().ReadFile(path);
  if (contents.ok()) {
    engine::log::Info("Package check: " + path + ": " + std::to_string(contents.packs.size()) +
                      " packs with readable manifests");
  } else {
    engine::log::Error("Package check: " + path + ": " + contents.detail);
  }
  Say(exporting::CheckMessage(contents));
}

void PackageCheck::Say(const std::string& message) {
  if (!result) return;
  result->SetText(message);
  result->gameObject()->SetActive(true);
}

void PackageCheck::Describe(engine::TypeBuilder<PackageCheck>& type) {
  type.ref("result", &PackageCheck::result, "Text").op("Check", &PackageCheck::Check);
}
