/*
 * Checks which player names the manager accepts and how its banned-word patterns get compiled over
 * several frames. The fixture creates the manager in a startup world; tests then step frames so
 * the compiling routine fills Regex_List, and isWord judges a name by what the list holds at that
 * moment. Numbered patterns can replace the shipped ones, so a single name shows whether its row
 * is in yet.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/RegexTable.h"
#include "foundation/GameManager.h"
#include "foundation/MaskWord.h"
#include "tests/ExpectFaults.h"
#include "tests/foundation/StartupHarness.h"

namespace {

using startup_test::World;

class GameManagerNameTest : public ::testing::Test {
  PartialWorldFaults partialWorld_;

 protected:
  void SetUp() override { manager = GameManager::Instance(); }
  // Replaces the shipped patterns with `rows`, compiled by the manager's own routine.
  void Compile(std::vector<Class::MaskWord> rows) {
    // Stopped before the list is cleared, or the creation's own routine could still add the
    // shipped patterns to it.
    manager->StopRoutines("InitRegex");
    manager->Regex_List.Clear();
    GameManager* m = manager;
    manager->StartRoutine([m, rows] { return m->CompileMaskWords(rows); });
  }
  static std::vector<Class::MaskWord> Numbered(int count) {
    std::vector<Class::MaskWord> rows;
    // Keys start at 1 but the numbers in the patterns at 0: key 1501 belongs to "^x1500y$". The
    // anchors let a row match one whole name only.
    for (int i = 0; i < count; ++i) rows.push_back({i + 1, "^x" + std::to_string(i) + "y$"});
    return rows;
  }

  World w;
  GameManager* manager = nullptr;
};

TEST_F(GameManagerNameTest, AcceptsOnlyShortNamesOfIdeographsLettersAndDigits) {
  w.rt.Step(1 / 60.0f);  // the shipped patterns are in
  struct Case {
    const char* name;
    bool ok;
  };
  const Case cases[] = {
      {"张三", true},
      {"Player", true},
      {"2026", true},
      {"王Wang99", true},
      {"abcdefghijkl", true},  // 12 characters
      {"abcdefghijklm", false},
      {"一二三四五六七八九十百千", true},  // 12 ideographs (36 bytes)
      {"一二三四五六七八九十百千万", false},
      {"", false},
      {"a b", false},
      {"a_b", false},
      {"名字!", false},
      {"é", false},
      {"１２", false},  // full-width digits
      {"\xF0\x9F\x98\x80", false},
      {"\xE4\xB8", false},  // cut short
      {"fuck", false},      // banned, whatever the case
      {"xFuCkx", false},
      {"shitty", false},
      {"peace", true},
  };
  for (const Case& c : cases) EXPECT_EQ(manager->isWord(c.name), c.ok) << "\"" << c.name << "\"";
}

TEST_F(GameManagerNameTest, BannedWordsArriveOneFrameAfterCreation) {
  EXPECT_EQ(manager->Regex_List.size(), 0u);
  EXPECT_TRUE(manager->isWord("fuck"));  // nothing compiled yet: nothing tried
  w.rt.Step(1 / 60.0f);
  EXPECT_GT(manager->Regex_List.size(), 0u);
  EXPECT_FALSE(manager->isWord("fuck"));
}

TEST_F(GameManagerNameTest, CompilesAThousandPatternsAFrame) {
  Compile(Numbered(2500));
  EXPECT_EQ(manager->Regex_List.size(), 0u);  // a frame's wait before the first thousand
  // 2500 rows take three frames, the last with 500; the fourth frame shows that nothing is added
  // afterwards.
  const std::vector<size_t> expected = {1000, 2000, 2500, 2500};
  for (size_t frame = 0; frame < expected.size(); ++frame) {
    w.rt.Step(1 / 60.0f);
    EXPECT_EQ(manager->Regex_List.size(), expected[frame]) << "frame " << frame + 1;
  }
  EXPECT_FALSE(manager->isWord("x2499y"));
  EXPECT_TRUE(manager->isWord("x2500y"));
}

TEST_F(GameManagerNameTest, UsesWhatIsCompiledSoFar) {
  Compile(Numbered(1500));
  w.rt.Step(1 / 60.0f);
  // The first batch holds x0y to x999y, so x1000y is the first name to wait for the second.
  EXPECT_FALSE(manager->isWord("x999y"));
  EXPECT_TRUE(manager->isWord("x1000y"));  // next frame's batch
  w.rt.Step(1 / 60.0f);
  EXPECT_FALSE(manager->isWord("x1000y"));
}

TEST_F(GameManagerNameTest, AnInvalidPatternStopsTheListThere) {
  const ExpectFaults declared{"GameManager: banned-word pattern 1501 is not a regular expression (mis"};
  auto rows = Numbered(2500);
  // Index 1500 carries key 1501, so the second batch stops halfway: 1000 + 500 patterns.
  rows[1500].Word = "(unclosed";
  engine::LogCapture log;
  Compile(rows);
  // Three frames would be enough for all 2500 rows, so a count of 1500 after four means the
  // routine stopped and is not merely behind.
  w.rt.StepFrames(4);
  EXPECT_EQ(manager->Regex_List.size(), 1500u);  // the patterns before it stay in force
  EXPECT_TRUE(log.ContainsError("1501"));        // its key
  EXPECT_FALSE(manager->isWord("x1499y"));
  EXPECT_TRUE(manager->isWord("x1501y"));  // after it: never compiled
}

}  // namespace
