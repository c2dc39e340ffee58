// The package check of the hand-off screen: it reads the copy the hand-off
// saved for the chosen add-on and says the verdict in the device language.
#include "export/PackageCheck.h"

#include <fstream>

#include "content/Catalogue.h"
#include "export_fixture.h"

namespace {


class PackageCheckTest : public export_test::ExportFixture {
 protected:
  void SetUp() override {
    result = Object("Result")->AddComponent<engine::Text>();
    check = Object("Checker")->AddComponent<PackageCheck>();
    check->result = result;
    frames(1);
  }
  void PutCopy(const std::string& name) { std::ofstream(dataDir() / name, std::ios::binary) << "package"; }

  engine::Text* result = nullptr;
  PackageCheck* check = nullptr;
};

TEST_F(PackageCheckTest, WithoutACopyThereIsNothingToCheck) {
  for (int chosen : {0, 1, 4}) {
    SelectMod::MOD = chosen;
    check->Check();
    EXPECT_EQ(result->text(), "There is no package to check yet: install the add-on first.") << chosen;
  }
  EXPECT_TRUE(reader.readFiles().empty());
}

TEST_F(PackageCheckTest, AWholePackageIsSaidWithItsPacks) {
  PutCopy(Catalogue::FileName4);
  SelectMod::MOD = 4;
  reader.answer.packs = {{"BP", "Combat", "u1", "1.0.0", packages::PackKind::Behavior},
                         {"RP", "Combat Resources", "u2", "1.0.0", packages::PackKind::Resources}};
  runtime().SetLanguage("es");

  check->Check();

  EXPECT_EQ(reader.readFiles(), std::vector<std::string>{(dataDir() / Catalogue::FileName4).string()});
  EXPECT_EQ(result->text(), "El paquete está completo: Combat 1.0.0, Combat Resources 1.0.0.");
  EXPECT_TRUE(HasTrace("log info Package check: " + (dataDir() / Catalogue::FileName4).string() +
                       ": 2 packs with readable manifests"));
}

TEST_F(PackageCheckTest, ABrokenPackageIsSaidWithTheReason) {
  PutCopy(Catalogue::FileName1);
  SelectMod::MOD = 1;
  reader.answer = fakes::FakePackageReader::Refusal(packages::Problem::BadManifest, "the manifest x is not valid JSON");
  runtime().SetLanguage("ru");

  check->Check();

  EXPECT_EQ(result->text(), "В пакете аддона нет читаемого манифеста набора.");
  EXPECT_TRUE(HasTrace("log error Package check: " + (dataDir() / Catalogue::FileName1).string() +
                       ": the manifest x is not valid JSON"));
}

}  // namespace
