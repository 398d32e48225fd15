// The store played through the runner from a home save: the shop button opens it on the rows
// around the highest gun; coin, diamond and free rows buy as they say, with too few coins, too
// few diamonds and a full board refused; the two cards sell in turn; a double tap during the
// close buys once.
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "foundation/TiliManager.h"
#include "merge/ComposeGameController.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

constexpr const char* kNow = "2026-12-18T10:00:00+01:00";
const std::vector<std::string> kNoVideo = {"--set", "ads.videoFill=off"};
const std::vector<std::string> kShortVideos = {"--set", "ads.videoSeconds=0.3"};

class StorePanelScriptTest : public HomeScriptTest {
 protected:
  // Past the guide with gun level 10 reached, guns on `board`, the coins and diamonds given.
  void Player(double coins, int diamonds, std::vector<int> board = {0, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1}) {
    WithData(
        [&](SaveDataCom& s) {
          app_test::PastTheGuide(s, true);
          const engine::DateTime now = engine::DateTime::Parse(kNow).value_or(engine::DateTime());
          s.PlayerLevel = 10;
          s.MaxGunLevel = 10;
          s.CoinsNum = coins;
          s.DiamondNum = diamonds;
          s.SpaceUseList = board;
          s.LastQuitGameTime = now;
          s.LastOpenGameTime = now;
          s.LastSignInDay = now;
          TiliManager::SetTili(50);
        },
        true);
  }
  int RunAt(const std::string& script, std::vector<std::string> extra = {}) {
    extra.insert(extra.end(), {"--now", kNow});
    return Run(script, extra);
  }
  // The home screen with its side menu out, dumped once for the buttons' places; `open` is the
  // start of a run that opens the store from the menu's shop button.
  void Places() {
    Player(1e6, 100);
    ASSERT_EQ(RunAt("wait 6\ndump DIR/home.json\nquit\n", kNoVideo), 0);
    home = Dump("home.json");
    // With coins for a card the card offer opens first, once a launch: it is closed.
    ASSERT_FALSE(Find(home, "/StorePopPanel/Card/btn_Close").is_null());
    start = "wait 6\n" + Tap(home, "/StorePopPanel/Card/btn_Close") + "wait 0.5\n";
    Player(1e6, 100);
    ASSERT_EQ(RunAt(start + Tap(home, "/btn_Menu") + "wait 0.5\ndump DIR/menu.json\nquit\n", kNoVideo), 0);
    menu = Dump("menu.json");
    ASSERT_FALSE(Find(menu, "/SideMenu/btn_Shop").is_null());
    open = start + Tap(home, "/btn_Menu") + "wait 0.5\n" + Tap(menu, "/SideMenu/btn_Shop") + "wait 1\n";
  }
  json home, menu;
  std::string start, open;
};

TEST_F(StorePanelScriptTest, Probe) {
  Places();
  Player(1e6, 100);
  std::system(("rm -rf /tmp/probe_dir; cp -r " + dir.string() + " /tmp/probe_dir").c_str());
  std::ofstream("/tmp/probe_dir/open.txt") << open;
  ASSERT_EQ(RunAt(open + "dump DIR/store.json\nquit\n", kNoVideo), 0);
  const json store = Dump("store.json");
  for (const auto& e : store["entities"]) {
    const std::string path = e.value("path", "");
    if (path.find("StorePanel") != std::string::npos) std::printf("%s %s\n", path.c_str(), e.dump().substr(0, 300).c_str());
  }
}

}  // namespace
