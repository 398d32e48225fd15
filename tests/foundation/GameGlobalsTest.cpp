#include "foundation/GameGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "foundation/GameManager.h"
#include "foundation/Help.h"
#include "panels/GoodCommentPanel.h"

namespace fs = std::filesystem;

namespace {

// "Class::member" of every static data member declared on one line in a header of the game's
// folders, except constants and weak references (they clear themselves).
std::set<std::string> StaticMembersInHeaders() {
  static const std::regex kClass(R"(^\s*(?:class|struct)\s+(\w+)\b[^;]*$)");
  static const std::regex kStatic(
      R"(^\s*static\s+(?:inline\s+)?(.+?)[\s*&]+([A-Za-z_]\w*)\s*(?:=[^;]*|\{[^;]*\})?;\s*(?://.*)?$)");
  std::set<std::string> found;
  for (const char* folder : {"foundation", "merge", "shooting", "panels", "content"})
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ZARNOK_SOURCE_DIR) / folder)) {
      if (entry.path().extension() != ".h") continue;
      std::ifstream in(entry.path());
      std::string line, owner;
      std::smatch m;
      while (std::getline(in, line)) {
        if (std::regex_match(line, m, kClass)) owner = m[1];
        if (!std::regex_match(line, m, kStatic)) continue;
        const std::string type = m[1];
        if (type.find('(') != std::string::npos && type.find("function<") == std::string::npos) continue;  // a function
        if (type.find("const") != std::string::npos || type.rfind("engine::Ref<", 0) == 0) continue;
        found.insert(owner + "::" + std::string(m[2]));
      }
    }
  return found;
}

}  // namespace

// A static member nobody resets leaks one test world's state into the next (and one scene's
// into a replay); a listed member that no longer exists means the list went stale.
TEST(GameGlobalsTest, TheResetListNamesEveryStaticMemberOfTheGameAndNothingElse) {
  const std::vector<std::string> listed = GameGlobals::Members();
  const std::set<std::string> members(listed.begin(), listed.end());
  EXPECT_EQ(members.size(), listed.size()) << "a member is listed twice";
  const std::set<std::string> declared = StaticMembersInHeaders();
  ASSERT_GE(declared.size(), 10u) << "the scan found too little to be reading the headers";
  for (const std::string& name : declared) EXPECT_TRUE(members.count(name)) << name << " has no reset";
  for (const std::string& name : members) EXPECT_TRUE(declared.count(name)) << name << " is listed but not declared";
}

TEST(GameGlobalsTest, ResetPutsBackWhatATestLeft) {
  GameGlobals::ResetAll();
  const std::string fresh = GameManager::sceneName;
  GameManager::sceneName = "elsewhere";
  Help::_lastX = 12.5f;
  GoodCommentPanel::androidAppID = "com.example.left";
  GameGlobals::ResetAll();
  EXPECT_EQ(GameManager::sceneName, fresh);
  EXPECT_EQ(Help::_lastX, 0.0f);
  EXPECT_TRUE(GoodCommentPanel::androidAppID.empty());
}
