// Scans every source's quoted includes and checks them against docs/include-rule.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/layout/IncludeScan.h"

namespace fs = std::filesystem;
using layout_test::Include;
using layout_test::Where;

namespace {

const fs::path kRoot = ZARNOK_SOURCE_DIR;

// Two of these names contain a slash, so a path's first segment is not enough to tell its folder.
const std::vector<std::string> kGameFolders = {"foundation", "merge", "shooting/levels", "shooting/play", "panels"};

// Game folders are matched first, with the slash added so that only whole names count:
// "shooting/play/Player.h" gives "shooting/play". Other paths give their first segment,
// "engine/ui/Text.h" giving "engine", and a path without a slash comes back whole.
std::string FolderOf(const std::string& path) {
  for (const std::string& f : kGameFolders)
    if (path.rfind(f + "/", 0) == 0) return f;
  const size_t slash = path.find('/');
  return slash == std::string::npos ? path : path.substr(0, slash);
}

// The pairs are directed: the first folder may include the second. A file that cannot be opened
// gives an empty set, which TableIsReadable catches.
std::set<std::pair<std::string, std::string>> AllowedPairs() {
  std::ifstream in(fs::path(ZARNOK_SOURCE_DIR) / "docs/include-rule.md");
  std::set<std::pair<std::string, std::string>> pairs;
  std::string line;
  // Both cells may hold only lower-case letters and slashes, so the dashed line under a table's
  // header does not match. "| panels | merge | note |" gives {panels, merge}.
  const std::regex row(R"(^\|\s*([a-z/]+)\s*\|\s*([a-z/]+)\s*\|)");
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, row)) pairs.emplace(m[1], m[2]);
  return pairs;
}

std::vector<Include> IncludesUnder(const std::string& folder) { return layout_test::IncludesUnder(kRoot, folder); }

// The rows whose note says the pair is not used yet ("(no include yet)", "(no folder yet)").
std::set<std::pair<std::string, std::string>> PairsNotedUnused() {
  std::ifstream in(fs::path(ZARNOK_SOURCE_DIR) / "docs/include-rule.md");
  std::set<std::pair<std::string, std::string>> pairs;
  std::string line;
  // The same two cells as in AllowedPairs, so a noted row also counts as allowed; the note has to
  // match in wording and brackets to be seen.
  const std::regex row(R"(^\|\s*([a-z/]+)\s*\|\s*([a-z/]+)\s*\|.*\((no include|no folder) yet\))");
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, row)) pairs.emplace(m[1], m[2]);
  return pairs;
}

// Guards the other tests against an empty table, with which the checks for a missing pair and for
// stale notes would pass without testing anything.
TEST(IncludeRule, TableIsReadable) {
  const auto pairs = AllowedPairs();
  EXPECT_GE(pairs.size(), 10u);
  EXPECT_TRUE(pairs.count({"panels", "merge"}));
  EXPECT_FALSE(pairs.count({"merge", "shooting/play"}));
}

TEST(IncludeRule, GameFoldersIncludeOnlyAllowedPairs) {
  const auto allowed = AllowedPairs();
  std::vector<std::string> violations;
  for (const std::string& folder : kGameFolders)
    for (const Include& inc : IncludesUnder(folder)) {
      const std::string to = FolderOf(inc.target);
      if (to == folder || to == "engine") continue;
      const bool isGame = std::find(kGameFolders.begin(), kGameFolders.end(), to) != kGameFolders.end();
      // A target outside the game folders is a violation whatever the table says. That includes a
      // bare file name, since FolderOf returns it whole: includes have to be written from the
      // root.
      if (!isGame || !allowed.count({folder, to})) violations.push_back(Where(inc));
    }
  EXPECT_TRUE(violations.empty()) << ::testing::PrintToString(violations);
}

// A note that a pair is not used yet goes stale the day the pair is used.
TEST(IncludeRule, APairNotedAsUnusedIsOneNoSourceUses) {
  const auto noted = PairsNotedUnused();
  std::vector<std::string> stale;
  for (const std::string& folder : kGameFolders)
    for (const Include& inc : IncludesUnder(folder))
      if (noted.count({folder, FolderOf(inc.target)})) stale.push_back(Where(inc));
  EXPECT_TRUE(stale.empty()) << "docs/include-rule.md says these pairs are unused: " << ::testing::PrintToString(stale);
}

TEST(IncludeRule, EngineKnowsNothingOfTheGame) {
  std::vector<std::string> violations;
  // A bare file name counts as a violation here too, even for a header in the same engine folder.
  for (const Include& inc : IncludesUnder("engine"))
    if (FolderOf(inc.target) != "engine") violations.push_back(Where(inc));
  EXPECT_TRUE(violations.empty()) << ::testing::PrintToString(violations);
}

TEST(IncludeRule, ContentNeverIncludesTheApp) {
  std::vector<std::string> violations;
  for (const Include& inc : IncludesUnder("content"))
    if (FolderOf(inc.target) == "app") violations.push_back(Where(inc));
  EXPECT_TRUE(violations.empty()) << ::testing::PrintToString(violations);
}

TEST(IncludeRule, DetectsAForbiddenPair) {
  // The scanner itself must see a violation when one is there.
  EXPECT_EQ(FolderOf("shooting/play/Player.h"), "shooting/play");
  EXPECT_EQ(FolderOf("merge/ComposeGameController.h"), "merge");
  const auto allowed = AllowedPairs();
  EXPECT_FALSE(allowed.count({"merge", FolderOf("shooting/levels/WaveMananger.h")}));
}

TEST(IncludeRule, EngineModulesIncludeOnlyTheModulesTheirTargetsDeclare) {
  const auto declared = layout_test::DeclaredModules(kRoot);
  // Every module folder is read, and a module's libraries are not taken for modules.
  for (const char* module : {"core", "platform", "render", "audio", "tween", "ui", "physics", "mesh", "backends"})
    EXPECT_TRUE(declared.count(module)) << module;
  // at throws for a module that was not read, which fails the test too. The exact sets also show
  // that nothing but engine modules gets in.
  EXPECT_TRUE(declared.at("core").empty());
  EXPECT_EQ(declared.at("platform"), std::set<std::string>{"core"});
  const auto violations = layout_test::UndeclaredModuleIncludes(kRoot);
  EXPECT_TRUE(violations.empty()) << ::testing::PrintToString(violations);
}

TEST(IncludeRule, UndeclaredModuleIncludeIsCaughtInAFixtureTree) {
  // core names no engine module; render names core only; ui names both, over two lines.
  const fs::path fixture = kRoot / "tests/layout/fixtures/undeclared";
  const auto declared = layout_test::DeclaredModules(fixture);
  EXPECT_EQ(declared.at("ui"), (std::set<std::string>{"core", "render"}));
  // The result follows the sorted module names, core before render, and each has one violation, so
  // the order does not depend on how the directory is read. ui adds no line, as both modules it
  // may include are declared.
  const std::vector<std::string> expected = {
      "engine/core/Clock.h:4 includes engine/render/Mesh.h (core does not depend on render)",
      "engine/render/Mesh.h:3 includes engine/ui/Text.h (render does not depend on ui)",
  };
  EXPECT_EQ(layout_test::UndeclaredModuleIncludes(fixture), expected);
}

}  // namespace
