/*
 * Pins down how patterns match, in whole or in part, and how a table of them answers with the
 * number of the first one that matches. A pattern that does not compile keeps an error text and
 * matches nothing, and the table leaves it out while noting its place.
 */
#include <gtest/gtest.h>

#include "engine/platform/RegexPattern.h"
#include "engine/platform/RegexTable.h"

namespace engine {
namespace {

TEST(Regex, NameCheckPattern) {
  // Written as the name check writes it, with \u escapes.
  const RegexPattern name(R"(^[\u4E00-\u9FA5A-Za-z0-9]+$)");
  ASSERT_TRUE(name.ok()) << name.error();
  // 一 and 龥 are U+4E00 and U+9FA5, the two ends of the range.
  for (const char* good : {"玩家", "Player1", "abcXYZ0189", "龥一", "中文abc123"})
    EXPECT_TRUE(name.FullMatch(good)) << good;
  for (const char* bad : {"", "a b", "a_b", "é", "玩家!", "〇", "\xEF\xBC\xA1" /* full-width A */, "😀", "a\n"})
    EXPECT_FALSE(name.FullMatch(bad)) << bad;
  // The second escape is a literal backslash followed by u0041, so only the first one is
  // rewritten.
  EXPECT_EQ(RegexPattern::TranslateEscapes(R"(\u4E00\\u0041\d)"), R"(\x{4E00}\\u0041\d)");
}

TEST(Regex, FullAndPartialMatch) {
  const RegexPattern p("fu+k");
  EXPECT_TRUE(p.PartialMatch("a fuuk b"));
  EXPECT_FALSE(p.FullMatch("a fuuk b"));
  EXPECT_TRUE(p.FullMatch("fuuuk"));
  const RegexPattern broken("(unclosed");
  EXPECT_FALSE(broken.ok());
  EXPECT_FALSE(broken.error().empty());
  EXPECT_FALSE(broken.PartialMatch("(unclosed"));
}

TEST(Regex, TableCompilesOnceAndReportsInvalidPatterns) {
  RegexTable table;
  EXPECT_TRUE(table.Add("坏"));
  EXPECT_FALSE(table.Add("[z-a]"));
  EXPECT_TRUE(table.Add("ba+d"));
  EXPECT_FALSE(table.Add("(?<=x)y"));  // lookbehind: not linear time, refused
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.offered(), 4u);
  ASSERT_EQ(table.problems().size(), 2u);
  EXPECT_EQ(table.problems()[0].index, 1u);
  EXPECT_EQ(table.problems()[1].index, 3u);
  EXPECT_EQ(table.FirstPartialMatch("好人"), -1);
  EXPECT_EQ(table.FirstPartialMatch("坏baad"), 0);
  // ba+d was offered third but is numbered 1, because the refused [z-a] takes no number here,
  // while problems() counts refused patterns too.
  EXPECT_EQ(table.FirstPartialMatch("xbaadx"), 1);
  table.Clear();
  EXPECT_FALSE(table.AnyPartialMatch("坏"));
}

}  // namespace
}  // namespace engine
