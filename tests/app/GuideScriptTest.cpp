// The first-run guide played through the runner from a fresh save: every step's overlay stands
// over its widget, a tap outside the hole is refused, the steps advance on the start button, a
// purchase, a merge, the gun selection and its first shot, and the wheel; afterwards the player
// buys, merges and starts levels freely. The gun carousel snaps to whole slots after drags.
#include <algorithm>
#include <map>

#include "content/kit/Layout.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

using app_test::kNoVideo;

int GunsOnBoard(const SaveDataCom& s) {
  int n = 0;
  if (s.SpaceUseList)
    for (int id : *s.SpaceUseList) n += id != -1 ? 1 : 0;
  return n;
}

class GuideScriptTest : public HomeScriptTest {
 protected:
  // Plays the board until the player reaches `level`, one run a round: the round merges the
  // equal guns standing on the board, taps the buy button twice and lets a free gun come in
  // (what is still boxed at the quit is on the board at the next start). A pop-up a round opens
  // (a new gun, a level-up) takes the rest of its drags and taps; the next round starts clear.
  // `board` is a dump that shows the board; each round's own dump places the next.
  void PlayUpTo(int level, json board) {
    for (int round = 0;; ++round) {
      const SaveDataCom s = Saved();
      if (s.PlayerLevel >= level) return;
      ASSERT_LT(round, 150) << "the board's play does not reach player level " << level;
      ASSERT_TRUE(s.SpaceUseList);
      std::string script = "wait 10\n";
      std::map<int, int> unpaired;  // gun id -> a space holding it
      for (int space = 0; space < static_cast<int>(s.SpaceUseList->size()); ++space) {
        const int id = (*s.SpaceUseList)[static_cast<size_t>(space)];
        if (id < 0) continue;
        const auto other = unpaired.find(id);
        if (other == unpaired.end()) {
          unpaired[id] = space;
          continue;
        }
        script += Drag(board, "/Board/" + std::to_string(other->second), "/Board/" + std::to_string(space));
        unpaired.erase(other);
      }
      script += Tap(board, "/btn_Buy") + "wait 0.5\n" + Tap(board, "/btn_Buy") + "wait 22\ndump DIR/play.json\nquit\n";
      ASSERT_EQ(Run(script, kNoVideo), 0);
      board = Dump("play.json");
    }
  }
  // Sells the lowest guns onto the recycle button until `room` spaces of the board are free.
  void MakeRoom(size_t room, const json& board) {
    const SaveDataCom s = Saved();
    std::vector<std::pair<int, int>> guns;  // id, space
    size_t open = static_cast<size_t>(std::min(s.PlayerLevel + 3, 12));
    for (int space = 0; space < static_cast<int>(open); ++space)
      if (const int id = (*s.SpaceUseList)[static_cast<size_t>(space)]; id >= 0) guns.emplace_back(id, space);
    std::sort(guns.begin(), guns.end());
    std::string script = "wait 10\n";
    for (size_t k = 0; open - guns.size() + k < room && k < guns.size(); ++k)
      script += Drag(board, "/Board/" + std::to_string(guns[k].second), "/RecycleButton");
    ASSERT_EQ(Run(script + "quit\n", kNoVideo), 0);
  }
  // The finger's tip (the hand picture's, 0.36 across and 0.05 down) lies on one of the widgets:
  // the one its step asks for (or, for a drag, the ones along the drag).
  void ExpectFingerOn(const json& dump, int step, const std::vector<std::string>& widgets) {
    const json finger = Find(dump, "/Step" + std::to_string(step) + "Obj/Finger");
    ASSERT_FALSE(finger.is_null());
    const json& f = finger["rect"];
    const double tipX = f["x"].get<double>() + 0.36 * f["w"].get<double>();
    const double tipY = f["y"].get<double>() + 0.05 * f["h"].get<double>();
    bool on = false;
    for (const std::string& widget : widgets) {
      const json target = Find(dump, "/" + widget);
      ASSERT_FALSE(target.is_null()) << widget;
      const json& r = target["rect"];
      on = on || (tipX >= r["x"].get<double>() && tipX <= r["x"].get<double>() + r["w"].get<double>() &&
                  tipY >= r["y"].get<double>() && tipY <= r["y"].get<double>() + r["h"].get<double>());
    }
    EXPECT_TRUE(on) << "step " << step << "'s fingertip (" << tipX << ", " << tipY << ") is off "
                    << ::testing::PrintToString(widgets);
  }
};

TEST_F(GuideScriptTest, TheWholeGuideFromAFreshSaveThenFreePlay) {
  // A new player: no save at all. Step 0 asks for the first level.
  ASSERT_EQ(Run("wait 10\ndump DIR/a.json\nquit\n", kNoVideo), 0);
  const json a = Dump("a.json");
  ASSERT_EQ(StepsShown(a), std::vector<int>{0});
  EXPECT_EQ(HoleOf(a, 0), "btn_Start");
  ExpectFingerOn(a, 0, {"btn_Start"});
  std::filesystem::remove_all(dir / "data");
  std::filesystem::create_directories(dir / "data" / "ComData");

  // The buy button lies outside the hole: refused. The start button starts the first level.
  ASSERT_EQ(Run("wait 10\n" + Tap(a, "/btn_Buy") + "wait 1\ndump DIR/b.json\n" + Tap(a, "/btn_Start") +
                    "wait 2\ndump DIR/c.json\nquit\n",
                kNoVideo),
            0);
  SaveDataCom s = Saved();
  EXPECT_EQ(s.NowStep, 1);
  EXPECT_EQ(GunsOnBoard(s), 1) << "the refused purchase bought nothing";
  EXPECT_GE(s.CoinsNum, 20000) << "nothing paid (the board's income has come in)";
  EXPECT_EQ(StepsShown(Dump("b.json")), std::vector<int>{0});
  EXPECT_NE(Dump("c.json")["activeScene"], "demo") << "the level is loading";

  // Back home: buy (step 1), merge (step 2), open the carousel (step 3), fire (step 4).
  ASSERT_EQ(Run("wait 10\ndump DIR/d.json\n" + Tap(a, "/btn_Start") + "wait 1\ndump DIR/e.json\n" + Tap(a, "/btn_Buy") +
                    "wait 1\ndump DIR/f.json\nquit\n",
                kNoVideo),
            0);
  const json d = Dump("d.json"), e = Dump("e.json"), f = Dump("f.json");
  EXPECT_EQ(StepsShown(d), std::vector<int>{1});
  EXPECT_EQ(HoleOf(d, 1), "btn_Buy");
  ExpectFingerOn(d, 1, {"btn_Buy"});
  EXPECT_EQ(e["activeScene"], "demo") << "the start button is outside the hole";
  EXPECT_EQ(StepsShown(f), std::vector<int>{2});
  EXPECT_EQ(HoleOf(f, 2), "Board");
  // The drag it asks for: the first gun onto the second.
  ExpectFingerOn(f, 2, {"Board/0", "Board/1"});
  s = Saved();
  EXPECT_EQ(s.NowStep, 2);
  ASSERT_EQ(GunsOnBoard(s), 2);
  ASSERT_EQ((*s.SpaceUseList)[0], 0);
  ASSERT_EQ((*s.SpaceUseList)[1], 0);

  // The merge's new-gun pop-up covers the step until it closes; the run ends with it open.
  ASSERT_EQ(Run("wait 10\n" + Drag(f, "/Board/0", "/Board/1") + "wait 1\ndump DIR/g.json\nquit\n", kNoVideo), 0);
  // The carousel's close button, where its layout puts it (the carousel is not open yet).
  const content::kit::Layout& layout = content::kit::Layout::Of("GunSelect");
  const content::kit::Placement& card = layout["SelectPanel/Card"];
  const content::kit::Placement& row = layout["SelectPanel/Card/btn_Close"];
  const engine::Vector2 close =
      card.position + (row.anchor - engine::Vector2(0.5f)) * card.size + row.position + engine::Vector2(540, -960);
  const std::string tapClose =
      "tap " + std::to_string(static_cast<int>(close.x)) + " " + std::to_string(static_cast<int>(-close.y)) + "\n";
  ASSERT_EQ(Run("wait 10\n" + Tap(f, "/btn_Buy") + "wait 1\n" + Tap(a, "/CarBg/btn_Change") +
                    "wait 1\ndump DIR/h.json\n" + tapClose + "wait 1\ndump DIR/h2.json\nquit\n",
                kNoVideo),
            0);
  const json g = Dump("g.json"), h = Dump("h.json");
  EXPECT_EQ(StepsShown(g), std::vector<int>{3});
  EXPECT_EQ(HoleOf(g, 3), "btn_Change");
  ExpectFingerOn(g, 3, {"CarBg/btn_Change"});
  s = Saved();
  EXPECT_EQ(GunsOnBoard(s), 1) << "merged; the later tap on the buy button was refused";
  EXPECT_EQ((*s.SpaceUseList)[1], 1);
  ASSERT_FALSE(Find(h, "/SelectPanel").is_null()) << "the carousel is open";
  EXPECT_EQ(StepsShown(h), std::vector<int>{4});
  // The merge made level 2 the gun in use: the carousel centres it, and the hole is over it.
  const std::string centred = "/Content/" + std::to_string(s.SelectGun - 1);
  EXPECT_EQ("/Content/" + HoleOf(h, 4), centred) << "the hole over the centred gun";
  ExpectFingerOn(h, 4, {centred.substr(1)});
  EXPECT_EQ(s.NowStep, 5);
  EXPECT_TRUE(s.HaveComputeEnterGame);
  EXPECT_FALSE(s.HaveFirstFireInSelectPanel);
  EXPECT_EQ(Tap(h, "/SelectPanel/Card/btn_Close"), tapClose) << "the tap is on the close button";
  EXPECT_EQ(Find(Dump("h2.json"), "/SelectPanel/Card/btn_Close")["rect"],
            Find(h, "/SelectPanel/Card/btn_Close")["rect"])
      << "the close button is outside the step's hole: the carousel stays open";
  EXPECT_EQ(StepsShown(Dump("h2.json")), std::vector<int>{4});

  // Within the same opening: the close button lies outside the hole, the centred gun fires.
  ASSERT_EQ(Run("wait 10\n" + Tap(a, "/CarBg/btn_Change") + "wait 1\n" + Tap(h, "/btn_Close") +
                    "wait 1\ndump DIR/j.json\nquit\n",
                kNoVideo),
            0);
  const json j = Dump("j.json");
  EXPECT_FALSE(Find(j, "/SelectPanel/Card").is_null());
  // The step was passed before this run: the hint does not come again, and the close went through.
  EXPECT_EQ(StepsShown(j), std::vector<int>{});
  EXPECT_FALSE(Saved().HaveFirstFireInSelectPanel);
  ASSERT_EQ(
      Run("wait 10\n" + Tap(a, "/CarBg/btn_Change") + "wait 1\n" + Tap(h, centred) + "wait 1\ndump DIR/k.json\nquit\n",
          kNoVideo),
      0);
  EXPECT_TRUE(Saved().HaveFirstFireInSelectPanel) << "the first demonstration shot";
  EXPECT_EQ(StepsShown(Dump("k.json")), std::vector<int>{});

  // The wheel comes with player level 5, reached by merging on the board. Its step points at
  // it; opening it ends the guide.
  EXPECT_LT(Saved().PlayerLevel, 5);
  PlayUpTo(5, f);
  ASSERT_EQ(Run("wait 10\ndump DIR/m.json\nquit\n", kNoVideo), 0);
  const json m = Dump("m.json");
  EXPECT_EQ(StepsShown(m), std::vector<int>{5});
  EXPECT_EQ(HoleOf(m, 5), "btn_RotateWheel");
  ExpectFingerOn(m, 5, {"btn_RotateWheel"});
  s = Saved();
  ASSERT_EQ(Run("wait 10\n" + Tap(m, "/btn_Buy") + "wait 1\ndump DIR/n.json\n" + Tap(m, "/btn_RotateWheel") +
                    "wait 1\ndump DIR/o.json\nquit\n",
                kNoVideo),
            0);
  EXPECT_EQ(GunsOnBoard(Saved()), GunsOnBoard(s)) << "the buy button is outside the hole";
  const json o = Dump("o.json");
  EXPECT_FALSE(Find(o, "/RotateWheelPanel/Card").is_null());
  EXPECT_EQ(StepsShown(o), std::vector<int>{});
  s = Saved();
  EXPECT_EQ(s.NowStep, 6);
  EXPECT_TRUE(s.HaveComputeEnterGame);
  EXPECT_TRUE(s.HaveFirstFireInSelectPanel);
  EXPECT_TRUE(s.HaveFirstOpenRotatePanel);

  // Free play: no guide any more; selling, buying, merging and starting a level all work.
  MakeRoom(2, m);
  s = Saved();
  EXPECT_LE(GunsOnBoard(s), std::min(s.PlayerLevel + 3, 12) - 2) << "sold to make room";
  const int before = GunsOnBoard(s);
  ASSERT_EQ(Run("wait 10\ndump DIR/p.json\n" + Tap(m, "/btn_Buy") + "wait 1\n" + Tap(m, "/btn_Buy") +
                    "wait 1\ndump DIR/q.json\nquit\n",
                kNoVideo),
            0);
  EXPECT_EQ(StepsShown(Dump("p.json")), std::vector<int>{});
  s = Saved();
  EXPECT_EQ(GunsOnBoard(s), before + 2);
  // Two equal guns now stand somewhere (the two just bought, at least): merge them, then start a
  // level.
  std::vector<int> ones;
  for (int space = 0; space < 12 && ones.size() < 2; ++space)
    for (int other = space + 1; other < 12 && ones.empty(); ++other)
      if (const int id = (*s.SpaceUseList)[static_cast<size_t>(space)];
          id >= 0 && id == (*s.SpaceUseList)[static_cast<size_t>(other)])
        ones = {space, other};
  ASSERT_GE(ones.size(), 2u);
  const json q = Dump("q.json");
  ASSERT_EQ(Run("wait 10\n" + Drag(q, "/Board/" + std::to_string(ones[0]), "/Board/" + std::to_string(ones[1])) +
                    "wait 1\n" + Tap(q, "/btn_Start") + "wait 2\ndump DIR/r.json\nquit\n",
                kNoVideo),
            0);
  s = Saved();
  EXPECT_EQ(GunsOnBoard(s), before + 1) << "merged";
  EXPECT_NE(Dump("r.json")["activeScene"], "demo") << "a level starts";
}

TEST_F(GuideScriptTest, TheCarouselRestsOnWholeSlotsAfterDrags) {
  WithData(
      [](SaveDataCom& s) {
        app_test::PastTheGuide(s);
        s.MaxGunLevel = 40;
        s.SelectGun = 1;
      },
      true);
  ASSERT_EQ(Run("wait 10\ndump DIR/a.json\nquit\n", kNoVideo), 0);
  const json a = Dump("a.json");
  ASSERT_EQ(Run("wait 10\n" + Tap(a, "/CarBg/btn_Change") + "wait 1\ndump DIR/b.json\nquit\n", kNoVideo), 0);
  const json b = Dump("b.json");
  const json scroll = Find(b, "/SelectPanel/Card/scroll");
  ASSERT_FALSE(scroll.is_null());
  const int y = static_cast<int>(scroll["rect"]["y"].get<double>() + scroll["rect"]["h"].get<double>() / 2);
  auto drag = [y](int from, int to, double seconds) {
    return "drag " + std::to_string(from) + " " + std::to_string(y) + " " + std::to_string(to) + " " +
           std::to_string(y) + " " + std::to_string(seconds) + "\nwait 1.5\ndump DIR/x.json\n";
  };
  struct Case {
    const char* what;
    int from, to;
    double seconds;
    int slot;  // -1: any whole slot past the start
  };
  const std::vector<Case> cases = {
      {"a short drag snaps back at once", 700, 500, 0.5, 0},
      {"a drag to the right of the first slot comes back to it", 300, 800, 0.5, 0},
      {"a slow drag of 600 rests on slot 1", 900, 300, 3, 1},
      {"a fast fling coasts and rests on a whole slot", 1000, 100, 0.2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Run("wait 10\n" + Tap(a, "/CarBg/btn_Change") + "wait 1\n" + drag(c.from, c.to, c.seconds) + "quit\n",
                  kNoVideo),
              0);
    const json x = Dump("x.json");
    const json panel = Find(x, "/SelectPanel");
    ASSERT_TRUE(panel.contains("carousel"));
    const double at = panel["carousel"]["x"].get<double>();
    const int slot = panel["carousel"]["slot"].get<int>();
    EXPECT_NEAR(at, -500.0 * slot, 0.5) << "rests on its slot";
    if (c.slot >= 0)
      EXPECT_EQ(slot, c.slot);
    else
      EXPECT_GT(slot, 1);
  }
}

}  // namespace
