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

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kGameFolders = {"foundation", "merge", "shooting/levels", "shooting/play", "panels"};

std::string FolderOf(const std::string& path) {
  for (const std::string& f : kGameFolders)
    if (path.rfind(f + "/", 0) == 0) return f;
  const size_t slash = path.find('/');
  return slash == std::string::npos ? path : path.substr(0, slash);
}

std::set<std::pair<std::string, std::string>> AllowedPairs() {
  std::ifstream in(fs::path(ZARNOK_SOURCE_DIR) / "docs/include-rule.md");
  std::set<std::pair<std::string, std::string>> pairs;
  std::string line;
  const std::regex row(R"(^\|\s*([a-z/]+)\s*\|\s*([a-z/]+)\s*\|)");
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, row)) pairs.emplace(m[1], m[2]);
  return pairs;
}

struct Include {
  std::string file;
  int line;
  std::string target;
};

std::vector<Include> IncludesUnder(const std::string& folder) {
  std::vector<Include> out;
  const fs::path root = fs::path(ZARNOK_SOURCE_DIR) / folder;
  if (!fs::exists(root)) return out;
  const std::regex inc(R"(^\s*#\s*include\s*\"([^\"]+)\")");
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
      ++n;
      std::smatch m;
      if (std::regex_search(text, m, inc))
        out.push_back({fs::relative(entry.path(), ZARNOK_SOURCE_DIR).string(), n, m[1]});
    }
  }
  return out;
}

std::string Where(const Include& i) { return i.file + ":" + std::to_string(i.line) + " includes " + i.target; }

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
      if (!isGame || !allowed.count({folder, to})) violations.push_back(Where(inc));
    }
  EXPECT_TRUE(violations.empty()) << ::testing::PrintToString(violations);
}

TEST(IncludeRule, EngineKnowsNothingOfTheGame) {
  std::vector<std::string> violations;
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

}  // namespace
