// The coin offer's video in a window: while it plays, the ad simulator's countdown card covers
// the dimmed home screen; once it has been granted the home screen is back.
#include "foundation/TiliManager.h"
#include "tests/app/HomeRun.h"
#include "tests/backends/Picture.h"
#include "tests/backends/WindowRun.h"

namespace {

using app_test::HomeScriptTest;
using backends_test::Picture;
using backends_test::Rgb;
using backends_test::WindowRun;
using nlohmann::json;
namespace fs = std::filesystem;

constexpr unsigned kBand = 0xFFC200, kCard = 0x3A2E7A;

TEST_F(HomeScriptTest, InTheWindowTheVideoShowsItsCountdownCard) {
  WithData(
      [](SaveDataCom& s) {
        s = SaveDataCom::GetDefaultSaveData();
        s.HaveComputeEnterGame = true;
        s.PlayerLevel = 2;
        s.MaxGunLevel = 3;
        s.CoinsNum = 0;
        s.SpaceUseList = std::vector<int>{2, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        TiliManager::SetTili(50);
      },
      true);
  // The layout is the reference screen's in the window too: headless runs find the buttons.
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n"), 0);
  const json home = Dump("home.json");
  ASSERT_EQ(Run("wait 5\n" + Tap(home, "/btn_Buy") + "wait 0.5\ndump DIR/offer.json\nquit\n"), 0);
  const json offer = Dump("offer.json");
  ASSERT_FALSE(Find(offer, "TipsAd/Card/Adbtn").is_null());

  WindowRun::Settings settings;
  settings.scene = "";
  const fs::path saved = dir / "data";
  settings.prepare = [saved](const fs::path& data) { fs::copy(saved, data, fs::copy_options::recursive); };
  const WindowRun run =
      WindowRun::Start("video",
                       "wait 5\n" + Tap(home, "/btn_Buy") + "wait 0.5\n" + Tap(offer, "TipsAd/Card/Adbtn") +
                           "wait 1.5\nscreenshot {dir}/playing.png\nwait 3\n"
                           "screenshot {dir}/after.png\nquit\n",
                       settings);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const Picture playing = run.Shot("playing.png"), after = run.Shot("after.png");
  ASSERT_EQ(playing.width(), 540) << run.log;
  ASSERT_EQ(after.width(), 540) << run.log;
  // The card: 800 x 420 reference pixels in the middle, a gold title band over a violet body.
  const json card = {{"x", 140}, {"y", 750}, {"w", 800}, {"h", 420}};
  EXPECT_GT(playing.Share(playing.Box(card, 8), Rgb::Hex(kBand), 8), 0.2);
  EXPECT_GT(playing.Share(playing.Box(card, 8), Rgb::Hex(kCard), 8), 0.4);
  EXPECT_LT(after.Share(after.Box(card, 8), Rgb::Hex(kBand), 8), 0.05);
  // The home screen's status bar under the dimming is darker while the video plays.
  const json bar = Find(home, "HomeCanvas/StatusBar")["rect"];
  ASSERT_TRUE(bar.is_object());
  EXPECT_GT(after.Difference(playing, after.Box(bar, 10)), 20);
}

}  // namespace
