// The home screen in a window: the game binary starts on a saved board under the offscreen video
// driver, plays a script with the mouse (a buy, then a merge) and the screenshots are read against
// the rectangles its dumps report.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "tests/app/SavedData.h"
#include "tests/backends/Picture.h"
#include "tests/backends/WindowRun.h"

namespace {
using backends_test::Centre;
using backends_test::FindEntity;
using backends_test::Picture;
using backends_test::PixelBox;
using backends_test::Rgb;
using backends_test::WindowRun;
using nlohmann::json;

constexpr int kPlayerLevel = 5;  // eight spaces unlocked of twelve
const std::vector<int> kBoard = {0, 0, 3, -1, 5, -1, -1, -1, -1, -1, -1, -1};
constexpr unsigned kTileFill = 0x2C2A66, kTileRim = 0x6E62C8, kGold = 0xFFC200;

// The colour of a tile's picture over the background: its art is translucent.
Rgb Over(unsigned art, float alpha, Rgb under) {
  const Rgb a = Rgb::Hex(art);
  auto mix = [&](int x, int y) { return static_cast<int>(x * alpha + y * (1 - alpha) + 0.5f); };
  return {mix(a.r, under.r), mix(a.g, under.g), mix(a.b, under.b)};
}

json Rect(const json& dump, const std::string& path) {
  const json e = FindEntity(dump, path);
  return e.is_object() && e.contains("rect") ? e["rect"] : json();
}

json Shifted(json rect, float dx, float dy, float w, float h) {
  rect["x"] = rect["x"].get<float>() + dx;
  rect["y"] = rect["y"].get<float>() + dy;
  rect["w"] = w;
  rect["h"] = h;
  return rect;
}

bool Overlap(const json& a, const json& b) {
  auto v = [](const json& r, const char* k) { return r[k].get<float>(); };
  return v(a, "x") < v(b, "x") + v(b, "w") && v(b, "x") < v(a, "x") + v(a, "w") && v(a, "y") < v(b, "y") + v(b, "h") &&
         v(b, "y") < v(a, "y") + v(a, "h");
}

// The spaces the dump shows on the board, by index.
std::vector<json> Spaces(const json& dump) {
  std::vector<json> spaces;
  for (int i = 0; i < 12; ++i) {
    const json r = Rect(dump, "HomeCanvas/Board/" + std::to_string(i));
    if (!r.is_object()) break;
    spaces.push_back(r);
  }
  return spaces;
}

// Index of the space whose rectangle holds the centre of a dumped gun, or -1.
int SpaceOf(const std::vector<json>& spaces, const json& gun) {
  const float x = gun["x"].get<float>() + gun["w"].get<float>() / 2;
  const float y = gun["y"].get<float>() + gun["h"].get<float>() / 2;
  for (size_t i = 0; i < spaces.size(); ++i) {
    const json& s = spaces[i];
    if (x >= s["x"].get<float>() && x < s["x"].get<float>() + s["w"].get<float>() && y >= s["y"].get<float>() &&
        y < s["y"].get<float>() + s["h"].get<float>())
      return static_cast<int>(i);
  }
  return -1;
}

std::vector<int> OccupiedSpaces(const json& dump, const std::vector<json>& spaces) {
  std::vector<int> out;
  for (const json& e : dump["entities"]) {
    const std::string path = e.value("path", "");
    if (path.rfind("HomeCanvas/Bows/", 0) != 0 || path.find('/', 16) != std::string::npos) continue;
    if (e.value("alpha", 1.0) < 0.5 || !e.contains("rect")) continue;
    const int s = SpaceOf(spaces, e["rect"]);
    if (s >= 0) out.push_back(s);
  }
  std::sort(out.begin(), out.end());
  return out;
}

class WindowHome : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string mergeFrom = "HomeCanvas/Board/0", mergeTo = "HomeCanvas/Board/1";
    // Where the board stands is only known from a dump, so a first short run reads it.
    WindowRun::Settings settings;
    settings.scene = "";
    // No video is ever ready: neither the big box nor the level-up offer changes the board.
    settings.arguments = {"--set", "ads.videoFill=off"};
    settings.prepare = [](const std::filesystem::path& data) {
      app_test::WithSavedData(
          data,
          [](SaveDataCom& s) {
            s = SaveDataCom::GetDefaultSaveData();
            s.HaveComputeEnterGame = true;
            s.PlayerLevel = kPlayerLevel;
            s.MaxGunLevel = 6;
            s.CoinsNum = 1234567;
            s.SpaceUseList = kBoard;
            TiliManager::SetTili(50);
          },
          true);
    };
    const WindowRun look = WindowRun::Start("home-look", "wait 10\ndump {dir}/look.json\nquit\n", settings);
    const json board = look.Dump("look.json");
    const json buy = Rect(board, "HomeCanvas/btn_Buy");
    const json from = Rect(board, mergeFrom), to = Rect(board, mergeTo);
    if (!buy.is_object() || !from.is_object() || !to.is_object()) {
      lookLog_ = new std::string(look.log);
      return;
    }
    // With these coins the home start offers the next buff card: the player closes it first.
    const json offer = Rect(board, "HomeCanvas/PopUpWindows/StorePopPanel/Card/btn_Close");
    const std::string closeOffer = offer.is_object() ? "tap " + Centre(offer) + "\nwait 1\n" : "";
    run_ = new WindowRun(WindowRun::Start("home",
                                          "wait 10\n" + closeOffer +
                                              "screenshot {dir}/board.png\n"
                                              "dump {dir}/board.json\n"
                                              "tap " +
                                              Centre(buy) +
                                              "\n"
                                              "wait 1\n"
                                              "screenshot {dir}/bought.png\n"
                                              "dump {dir}/bought.json\n"
                                              "drag " +
                                              Centre(from) + " " + Centre(to) +
                                              " 0.3\n"
                                              "wait 1\n"
                                              "screenshot {dir}/merged.png\n"
                                              "dump {dir}/merged.json\n"
                                              "quit\n",
                                          settings));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete lookLog_;
    run_ = nullptr;
    lookLog_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(run_) << "the home screen did not come up: " << (lookLog_ ? *lookLog_ : "");
    ASSERT_EQ(run_->exitCode, 0) << run_->log;
  }
  static const WindowRun& Run() { return *run_; }
  // The background at the board's height, left of the board (no tile, no button there).
  static Rgb Background(const Picture& shot, const json& space0) {
    const PixelBox b = shot.Box(Shifted(space0, -110, 90, 20, 20));
    return shot.At((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2);
  }

  static WindowRun* run_;
  static std::string* lookLog_;
};
WindowRun* WindowHome::run_ = nullptr;
std::string* WindowHome::lookLog_ = nullptr;

// Every unlocked space is drawn as a tile exactly at its dumped rectangle: its rim runs along the
// rectangle's edges, the background shows just outside them, and an empty space's middle is the
// tile's fill.
TEST_F(WindowHome, EachUnlockedSpaceIsATileAtItsDumpedRectangle) {
  const json dump = Run().Dump("board.json");
  const Picture shot = Run().Shot("board.png");
  ASSERT_EQ(shot.width(), 540) << Run().log;
  const std::vector<json> spaces = Spaces(dump);
  ASSERT_EQ(spaces.size(), static_cast<size_t>(kPlayerLevel + 3));
  const Rgb bg = Background(shot, spaces[0]);
  const Rgb rim = Over(kTileRim, 0.9f, bg), fill = Over(kTileFill, 0.85f, bg);
  const json hand = Rect(dump, "HomeCanvas/HandGuide");
  for (size_t i = 0; i < spaces.size(); ++i) {
    SCOPED_TRACE("space " + std::to_string(i));
    const json& r = spaces[i];
    const float w = r["w"].get<float>(), h = r["h"].get<float>();
    struct Band {
      const char* where;
      json rect;
      Rgb colour;
      double minShare, maxShare;
    };
    const Band bands[] = {
        // The rim is six reference pixels wide; the corners are rounded, so the bands skip them.
        {"left rim", Shifted(r, 1, 40, 4, h - 80), rim, 0.7, 1.0},
        {"right rim", Shifted(r, w - 5, 40, 4, h - 80), rim, 0.7, 1.0},
        {"top rim", Shifted(r, 40, 1, w - 80, 4), rim, 0.7, 1.0},
        {"bottom rim", Shifted(r, 40, h - 5, w - 80, 4), rim, 0.7, 1.0},
        {"left of the tile", Shifted(r, -7, 40, 4, h - 80), rim, 0.0, 0.05},
        {"above the tile", Shifted(r, 40, -7, w - 80, 4), rim, 0.0, 0.05},
    };
    for (const Band& b : bands) {
      SCOPED_TRACE(b.where);
      // The merge hint's hand lies over the tile it points at.
      if (hand.is_object() && Overlap(b.rect, hand)) continue;
      const double share = shot.Share(shot.Box(b.rect), b.colour, 14);
      EXPECT_GE(share, b.minShare);
      EXPECT_LE(share, b.maxShare);
    }
    if (kBoard[i] == -1) {
      EXPECT_GT(shot.Share(shot.Box(r, 30), fill, 10), 0.9);
    }
  }
  // The guns of the save stand on their spaces.
  std::vector<int> saved;
  for (size_t i = 0; i < spaces.size(); ++i)
    if (kBoard[i] != -1) saved.push_back(static_cast<int>(i));
  EXPECT_EQ(OccupiedSpaces(dump, spaces), saved);
}

TEST_F(WindowHome, TheCoinCounterIsDrawnInItsRectangle) {
  const json dump = Run().Dump("board.json");
  const Picture shot = Run().Shot("board.png");
  const json gold = FindEntity(dump, "HomeCanvas/StatusBar/text_Gold");
  ASSERT_TRUE(gold.is_object());
  const std::string text = gold.value("text", "");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), 'M') << text;  // 1.23 million coins in the short form
  const PixelBox box = shot.Box(gold["rect"]);
  const double share = shot.Share(box, Rgb::Hex(kGold), 40);
  EXPECT_GT(share, 0.03);  // letters, not an empty box
  EXPECT_LT(share, 0.6);   // and not a filled one
}

// The buy puts a gun on a free space (drawn at random): the picture changes there and not on the
// spaces left empty; the merge then empties the dragged gun's space.
TEST_F(WindowHome, ABuyAndAMergeChangeTheirSpacesOnScreen) {
  const Picture board = Run().Shot("board.png"), bought = Run().Shot("bought.png"), merged = Run().Shot("merged.png");
  ASSERT_EQ(bought.width(), board.width()) << Run().log;
  ASSERT_EQ(merged.width(), board.width()) << Run().log;
  const std::vector<json> spaces = Spaces(Run().Dump("board.json"));
  const std::vector<int> before = OccupiedSpaces(Run().Dump("board.json"), spaces);
  const std::vector<int> afterBuy = OccupiedSpaces(Run().Dump("bought.json"), spaces);
  std::vector<int> added;
  std::set_difference(afterBuy.begin(), afterBuy.end(), before.begin(), before.end(), std::back_inserter(added));
  ASSERT_EQ(added.size(), 1u) << "one gun more, on a space that was free";
  ASSERT_EQ(afterBuy.size(), before.size() + 1);
  const int boughtOn = added[0];
  EXPECT_GT(board.Difference(bought, board.Box(spaces[boughtOn], 20)), 12);
  for (size_t i = 0; i < spaces.size(); ++i) {
    if (std::find(afterBuy.begin(), afterBuy.end(), static_cast<int>(i)) != afterBuy.end()) continue;
    EXPECT_LT(board.Difference(bought, board.Box(spaces[i], 20)), 1.0) << "space " << i;
  }

  std::vector<int> afterMerge = afterBuy;
  afterMerge.erase(afterMerge.begin());  // the gun dragged from space 0 joined the one on space 1
  EXPECT_EQ(OccupiedSpaces(Run().Dump("merged.json"), spaces), afterMerge);
  const Rgb fill = Over(kTileFill, 0.85f, Background(merged, spaces[0]));
  EXPECT_LT(bought.Share(bought.Box(spaces[0], 30), fill, 10), 0.6);
  EXPECT_GT(merged.Share(merged.Box(spaces[0], 30), fill, 10), 0.9);
  EXPECT_GT(bought.Difference(merged, bought.Box(spaces[1], 20)), 5);  // a level-2 gun now
}

}  // namespace
