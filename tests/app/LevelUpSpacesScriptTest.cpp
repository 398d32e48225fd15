// A level-up's new space played through the runner: the merge that raises the player level adds
// a space to the board without widening it, the row the space joins is centred again, and every
// gun stands on its own space afterwards; the new space is left free to see.
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

using app_test::kNoVideo;

// The centre of a dumped rectangle.
std::pair<double, double> Middle(const json& e) {
  const auto& r = e["rect"];
  return {r["x"].get<double>() + r["w"].get<double>() / 2, r["y"].get<double>() + r["h"].get<double>() / 2};
}

// The centres of the guns on the board (the children of the gun layer named by their gun ids),
// with their names.
std::vector<std::pair<double, double>> Guns(const json& dump, std::string& names) {
  std::vector<std::pair<double, double>> out;
  for (const auto& e : dump["entities"]) {
    const std::string path = e.value("path", "");
    const std::string layer = "HomeCanvas/Bows/";
    const std::string name = path.rfind(layer, 0) == 0 ? path.substr(layer.size()) : std::string();
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos && e.contains("rect")) {
      out.push_back(Middle(e));
      names += " " + name;
    }
  }
  return out;
}

TEST_F(HomeScriptTest, AfterALevelUpEveryGunStandsOnItsSpace) {
  // Level 1, one point short of level 2: four spaces, 650 wide, the fourth alone in its row
  // with a gun on it; two level-1 guns to merge.
  auto player = [this] {
    WithData(
        [](SaveDataCom& s) {
          app_test::PastTheGuide(s, true);
          s.PlayerLevel = 1;
          s.PlayerExp = 24;
          s.SpaceUseList = std::vector<int>{0, 0, -1, 5, -1, -1, -1, -1, -1, -1, -1, -1};
          s.LastQuitGameTime = engine::DateTime::Now();
        },
        true);
  };
  player();
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n", kNoVideo), 0);
  const json home = Dump("home.json");
  ASSERT_TRUE(Find(home, "/Board/4").is_null()) << "four spaces at level 1";
  player();
  ASSERT_EQ(Run("wait 5\n" + Drag(home, "/Board/0", "/Board/1") + "wait 2\ndump DIR/up.json\nquit\n", kNoVideo), 0);
  const json up = Dump("up.json");
  ASSERT_FALSE(Find(up, "/Board/4").is_null()) << "the level-up added the fifth space";
  EXPECT_EQ(Find(up, "HomeCanvas/Board")["rect"]["w"], Find(home, "HomeCanvas/Board")["rect"]["w"])
      << "without widening the board";
  EXPECT_NE(Middle(Find(up, "/Board/3")), Middle(Find(home, "/Board/3"))) << "the row was centred again";

  std::string names;
  const std::vector<std::pair<double, double>> guns = Guns(up, names);
  ASSERT_EQ(guns.size(), 2u) << "the merged gun and the gun on the fourth space:" << names;
  for (const auto& gun : guns) {
    bool onSpace = false;
    for (const char* space : {"/Board/0", "/Board/1", "/Board/2", "/Board/3"}) {
      const auto [x, y] = Middle(Find(up, space));
      onSpace |= std::abs(gun.first - x) < 1 && std::abs(gun.second - y) < 1;
    }
    EXPECT_TRUE(onSpace) << "a gun at " << gun.first << ", " << gun.second << " stands on no space of its own";
  }
  const auto [fx, fy] = Middle(Find(up, "/Board/3"));
  bool fourth = false;
  for (const auto& gun : guns) fourth |= std::abs(gun.first - fx) < 1 && std::abs(gun.second - fy) < 1;
  EXPECT_TRUE(fourth) << "the gun of the fourth space went with it";
}

}  // namespace
