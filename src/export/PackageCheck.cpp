#include "export/PackageCheck.h"

#include "content/SelectMod.h"
#include "content/addon_files.h"
#include "export/handoff_message.h"
#include "platform/package_reader.h"

void PackageCheck::Check() {
  const std::string* fileName = content::AddonFileName(SelectMod::MOD);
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
