// The rating components as scenes and scripts reach them: by their type
// names, with every field and operation under its name in the code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/register_types.h"
#include "platform/engine.h"

namespace {

struct TypeCase {
  const char* type;
  std::vector<std::string> fields;
  std::vector<std::string> operations;
};
void PrintTo(const TypeCase& c, std::ostream* out) { *out << c.type; }

class RatingTypesTest : public ::testing::TestWithParam<TypeCase> {
 protected:
  void SetUp() override { app::RegisterTypes(engine::TypeRegistry()); }
};

TEST_P(RatingTypesTest, IsRegisteredWithEveryNameOfTheCode) {
  const TypeCase& c = GetParam();
  const engine::TypeInfo* info = engine::TypeRegistry().Find(c.type);
  ASSERT_NE(info, nullptr) << c.type;
  std::vector<std::string> fields, operations;
  for (const auto& field : info->fields) fields.push_back(field.name);
  for (const auto& operation : info->operations) operations.push_back(operation.name);
  EXPECT_EQ(fields, c.fields);
  EXPECT_EQ(operations, c.operations);
}

const std::vector<std::string> kRow = {"button1",  "button2",  "button3",  "button4",  "button5", "button11",
                                       "button22", "button33", "button44", "button55", "close",   "market"};

INSTANTIATE_TEST_SUITE_P(
    Types, RatingTypesTest,
    ::testing::Values(TypeCase{"Rat", {"rat"}, {"startRate"}},
                      TypeCase{"CloseRat", {"rat", "grey"}, {"CloseRate", "Open"}},
                      TypeCase{"CloseRatImage", {"rat"}, {"CloseRate", "Open"}},
                      TypeCase{"Stars", kRow, {"Close1", "Close2", "Close3", "Market1", "Market2"}},
                      TypeCase{"starsactive", kRow, {"Close11", "Close22", "Close33", "Market11", "Market22"}},
                      TypeCase{"Share", {}, {"OnShareClicked"}}, TypeCase{"OpenPolicy", {}, {"Click"}}),
    [](const auto& test) { return std::string(test.param.type); });

}  // namespace
