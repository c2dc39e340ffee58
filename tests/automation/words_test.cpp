#include <gtest/gtest.h>

#include "automation/trace_log.h"
#include "automation/values.h"
#include "automation/words.h"

using automation::SplitWords;
using automation::SyntaxError;
using automation::Word;

namespace {

struct SplitCase {
  const char* line;
  std::vector<Word> words;
};

TEST(SplitWords, SplitsQuotesAndComments) {
  const SplitCase cases[] = {
      {"", {}},
      {"   # only a comment", {}},
      {"advance 5", {{"advance", false}, {"5", false}}},
      {"  tap\tCanvas/s2/Share   ", {{"tap", false}, {"Canvas/s2/Share", false}}},
      {"advance 5 # five seconds", {{"advance", false}, {"5", false}}},
      {"advance 5# glued comment", {{"advance", false}, {"5", false}}},
      {R"(expect text s1 "Hello  ")", {{"expect", false}, {"text", false}, {"s1", false}, {"Hello  ", true}}},
      {R"(x "a # b")", {{"x", false}, {"a # b", true}}},
      {R"(x "say \"hi\"" "back\\slash")", {{"x", false}, {R"(say "hi")", true}, {R"(back\slash)", true}}},
      {R"(x "")", {{"x", false}, {"", true}}},
      {"x a\\b", {{"x", false}, {"a\\b", false}}},
      {"x \"with CR\"\r", {{"x", false}, {"with CR", true}}},
      {"expect color Title #FFAA00", {{"expect", false}, {"color", false}, {"Title", false}, {"#FFAA00", false}}},
      {"x #11223344 # tint", {{"x", false}, {"#11223344", false}}},
      // Not a colour: a comment.
      {"x #FFAA0", {{"x", false}}},
      {"x #FFAA00x", {{"x", false}}},
      {"x #GGGGGG", {{"x", false}}},
      {"x \"\xd0\x9f\xd1\x80\xd0\xb8\"", {{"x", false}, {"\xd0\x9f\xd1\x80\xd0\xb8", true}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitWords(c.line), c.words) << c.line;
  }
}

TEST(SplitWords, RefusesBrokenQuotes) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {R"(x "open)", "a quoted argument is not closed"},
      {R"(x "ends in a backslash\)", "a quoted argument is not closed"},
      {R"(x "bad \n escape")", "unknown escape \\n"},
      {R"(x "a"b)", "a blank must follow the closing quote"},
      {R"(x a"b")", "a quote may only start an argument"},
  };
  for (const auto& c : cases) {
    try {
      SplitWords(c.line);
      ADD_FAILURE() << "no error for " << c.line;
    } catch (const SyntaxError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.line << ": " << e.what();
    }
  }
}

TEST(SplitWords, QuoteReadsBack) {
  for (std::string text : {"plain", "two words", "", "a#b", "say \"hi\"", "back\\slash\" ", "trailing  "}) {
    auto words = SplitWords("x " + automation::Quote(text));
    ASSERT_EQ(words.size(), 2u) << text;
    EXPECT_EQ(words[1].text, text);
  }
}

TEST(MatchesPattern, StarsMatchAnyRun) {
  const struct {
    const char* pattern;
    const char* line;
    bool matches;
  } cases[] = {
      {"scene load 2", "scene load 2", true},
      {"scene load 2", "scene load 20", false},
      {"scene load 2", "xscene load 2", false},
      {"scene load *", "scene load 21", true},
      {"scene load *", "scene load ", true},
      {"*", "", true},
      {"", "", true},
      {"", "a", false},
      {"log info *Interstitial", "log info Show Interstitial", true},
      {"log info *Interstitial", "log info Show Interstitial ", false},
      {"*a*b*c*", "xxaxxbxxcxx", true},
      {"*a*b*c*", "xxaxxcxxbxx", false},
      {"ads show *", "ads show rewarded", true},
      {"a*a", "a", false},
      {"a*a", "aa", true},
      {"gallery save Skins Minecraft/*.png *", "gallery save Skins Minecraft/steve.png 2048", true},
      {"?", "a", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(automation::MatchesPattern(c.pattern, c.line), c.matches) << c.pattern << " vs " << c.line;
  }
}

TEST(TraceLog, CursorOrdersMatches) {
  automation::TraceLog log;
  log.Add(0, "a 1");
  log.Add(10, "b 1");
  log.Add(20, "a 2");
  EXPECT_TRUE(log.Advance("b *"));
  // Only lines after the match count now.
  EXPECT_FALSE(log.FindAfterCursor("b *"));
  auto next = log.Advance("a *");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->text, "a 2");
  EXPECT_EQ(next->timeMicros, 20);
  // A failed search leaves the cursor where it was.
  EXPECT_FALSE(log.Advance("a 1"));
  EXPECT_EQ(log.cursorLine()->text, "a 2");
}

TEST(FormatTime, PrefixIsEightWide) {
  EXPECT_EQ(automation::FormatTime(12'340'000), "  12.340");
  EXPECT_EQ(automation::FormatTime(0), "   0.000");
  EXPECT_EQ(automation::FormatTime(123'450'000), " 123.450");
}

TEST(Values, ParseAndFormat) {
  EXPECT_EQ(automation::ParseNumber("0.5"), 0.5);
  EXPECT_EQ(automation::ParseNumber("-2"), -2);
  EXPECT_FALSE(automation::ParseNumber("+2"));
  EXPECT_FALSE(automation::ParseNumber("1s"));
  EXPECT_FALSE(automation::ParseNumber("inf"));
  EXPECT_FALSE(automation::ParseNumber(""));
  EXPECT_EQ(automation::ParseInteger("-7"), -7);
  EXPECT_FALSE(automation::ParseInteger("7.0"));
  EXPECT_FALSE(automation::ParseBool("True"));
  auto color = engine::ParseColor("#FF8000");
  ASSERT_TRUE(color);
  EXPECT_EQ(automation::FormatColor(*color), "#FF8000");
  auto translucent = engine::ParseColor("#11223380");
  ASSERT_TRUE(translucent);
  EXPECT_EQ(automation::FormatColor(*translucent), "#11223380");
  EXPECT_EQ(automation::FormatValue(engine::FieldValue(0.1f)), "0.1");
  EXPECT_EQ(automation::FormatValue(engine::FieldValue(std::string("a b"))), "\"a b\"");
  EXPECT_EQ(automation::FormatValue(engine::FieldValue(std::string("ab"))), "\"ab\"");
}

}  // namespace
