// The exporters as scenes and scripts reach them: by their type names, with
// every field, class-wide field and operation under its name in the code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/register_types.h"
#include "export/SaveSkin.h"
#include "platform/engine.h"

namespace {

struct TypeCase {
  const char* type;
  std::vector<std::string> fields;
  std::vector<std::string> classWide;
  std::vector<std::string> operations;
};
void PrintTo(const TypeCase& c, std::ostream* out) { *out << c.type; }

class ExportTypesTest : public ::testing::TestWithParam<TypeCase> {
 protected:
  void SetUp() override { app::RegisterTypes(engine::TypeRegistry()); }
};

TEST_P(ExportTypesTest, IsRegisteredWithEveryNameOfTheCode) {
  const TypeCase& c = GetParam();
  const engine::TypeInfo* info = engine::TypeRegistry().Find(c.type);
  ASSERT_NE(info, nullptr) << c.type;
  std::vector<std::string> fields, classWide, operations;
  for (const auto& field : info->fields) (field.classWide ? classWide : fields).push_back(field.name);
  for (const auto& operation : info->operations) operations.push_back(operation.name);
  EXPECT_EQ(fields, c.fields);
  EXPECT_EQ(classWide, c.classWide);
  EXPECT_EQ(operations, c.operations);
}

INSTANTIATE_TEST_SUITE_P(Types, ExportTypesTest,
                         ::testing::Values(TypeCase{"down", {"status", "card"}, {}, {"OpenFile1", "OpenFile2", "OpenFile3"}},
                                           TypeCase{"PackageCheck", {"result"}, {}, {"Check"}},
                                           TypeCase{"SaveSkin",
                                                    {"toast", "toasts", "_ISController", "_Controller"},
                                                    {"isSkin1", "isSkin2", "isSkin3", "isSkin4", "isSkin5"},
                                                    {"SaveSkinToGallery1", "SaveSkinToGallery2", "SaveSkinToGallery3",
                                                     "SaveSkinToGallery4", "SaveSkinToGallery5", "SaveSkinToGallery6",
                                                     "Toast", "Save"}},
                                           TypeCase{"ToastQueue", {"_ISController"}, {}, {}}),
                         [](const auto& test) { return std::string(test.param.type); });

TEST(ExportTypes, ThePendingFlagsAreTheClassWideValues) {
  app::RegisterTypes(engine::TypeRegistry());
  const engine::TypeInfo* info = engine::TypeRegistry().Find("SaveSkin");
  ASSERT_NE(info, nullptr);
  bool* const flags[] = {&SaveSkin::isSkin1, &SaveSkin::isSkin2, &SaveSkin::isSkin3, &SaveSkin::isSkin4,
                         &SaveSkin::isSkin5};
  for (int n = 1; n <= 5; ++n) {
    const engine::FieldInfo* field = info->FindField("isSkin" + std::to_string(n));
    ASSERT_NE(field, nullptr);
    *flags[n - 1] = false;
    field->set(nullptr, true);
    EXPECT_TRUE(*flags[n - 1]) << n;
    EXPECT_EQ(field->get(nullptr), engine::FieldValue(true)) << n;
    *flags[n - 1] = false;
  }
}

}  // namespace
