// The main command where there is no display: `zarnok --tour DIR`, run with no display and no SDL
// driver named, plays the shipped tour in an offscreen window from a fresh save. Every stop's
// picture is there, differs from the others and shows the screen its name promises (the dump
// taken with it says so), the contact sheet holds them all in order, and the summary tells what
// was played and matches the save. A tour that cannot start says why on one line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/ContactSheet.h"
#include "app/Script.h"
#include "app/Tour.h"
#include "engine/core/Assets.h"
#include "foundation/SaveDataCom.h"
#include "merge/ComposeGameController.h"
#include "tests/TempFolder.h"
#include "tests/app/ChildRun.h"
#include "tests/app/SavedData.h"
#include "tests/backends/Picture.h"

namespace {

namespace fs = std::filesystem;
using app_test::ChildRun;
using backends_test::Picture;
using backends_test::Rgb;
using nlohmann::json;

const json kWholeScreen = {{"x", 0}, {"y", 0}, {"w", 1080}, {"h", 1920}};

// The active entities whose path ends with `suffix`.
std::vector<json> All(const json& dump, const std::string& suffix) {
  std::vector<json> out;
  for (const json& e : dump["entities"]) {
    const std::string path = e.value("path", "");
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(e);
  }
  return out;
}
json Find(const json& dump, const std::string& suffix) {
  const std::vector<json> all = All(dump, suffix);
  return all.empty() ? json() : all.front();
}
std::string Text(const json& dump, const std::string& suffix) {
  const json e = Find(dump, suffix);
  return e.is_null() ? "<no " + suffix + ">" : e.value("text", "<no text>");
}
// On the screen at its full size (a closed panel shrinks to nothing and stays active).
bool Shown(const json& dump, const std::string& suffix) {
  const json e = Find(dump, suffix);
  return !e.is_null() && e.contains("rect") && e["rect"]["w"].get<double>() > 100 && e["rect"]["h"].get<double>() > 100;
}
// The amount a text ends with, as the game's number format reads it: "Get 3.75K" -> 3750.
double Amount(const std::string& text) {
  const size_t at = text.find_last_of(" ");
  return ComposeGameController::GetDouble(at == std::string::npos ? text : text.substr(at + 1));
}
// The guide's steps whose overlay is shown.
std::vector<int> Steps(const json& dump) {
  std::vector<int> shown;
  for (int s = 0; s < 6; ++s)
    if (!Find(dump, "/Step" + std::to_string(s) + "Obj").is_null()) shown.push_back(s);
  return shown;
}
std::string Hole(const json& dump, int step) {
  return Find(dump, "/Step" + std::to_string(step) + "Obj/Mask").value("guideHole", "<no hole>");
}
// The mean of each channel over a box.
Rgb Mean(const Picture& p, const backends_test::PixelBox& b) {
  long r = 0, g = 0, bl = 0;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) {
      const Rgb c = p.At(x, y);
      r += c.r, g += c.g, bl += c.b;
    }
  const long n = std::max(1, b.area());
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(bl / n)};
}

struct Stop {
  std::string name;
  json dump;
  Picture picture;
};
using Stops = std::map<std::string, Stop>;

// What each stop's screen must show, by the stop's name in the shipped script. A stop the
// script gains without a check here fails the test.
const std::map<std::string, std::function<void(const Stop&, const Stops&)>>& Checks() {
  static const std::map<std::string, std::function<void(const Stop&, const Stops&)>> checks = {
      {"01-loading",
       [](const Stop& s, const Stops&) {
         EXPECT_EQ(s.dump["activeScene"], "Boot");
         const std::string progress = Text(s.dump, "LoadingCanvas/ProgressText");
         ASSERT_EQ(progress.back(), '%') << progress;
         const double percent = std::stod(progress);
         EXPECT_GT(percent, 0);
         EXPECT_LT(percent, 100) << "still loading";
       }},
      {"02-guide-start",
       [](const Stop& s, const Stops&) {
         EXPECT_EQ(s.dump["activeScene"], "demo");
         EXPECT_EQ(Steps(s.dump), std::vector<int>{0});
         EXPECT_EQ(Hole(s.dump, 0), "btn_Start");
       }},
      {"03-level-hud",
       [](const Stop& s, const Stops&) {
         EXPECT_EQ(s.dump["activeScene"].get<std::string>().rfind("SimpleMain", 0), 0u) << s.dump["activeScene"];
         EXPECT_EQ(Text(s.dump, "LevelPassed/currentLevelText"), "1");
         EXPECT_EQ(Text(s.dump, "LevelNext/nextLevelText"), "2");
         const std::vector<json> cells = All(s.dump, "PlayerHpGrid/Cell");
         ASSERT_EQ(cells.size(), 5u) << "five hit points";
         // The cells are drawn red (HpCell) where the dump puts them.
         for (const json& cell : cells)
           EXPECT_GT(s.picture.CountIf(s.picture.Box(cell["rect"], 6),
                                       [](Rgb c) { return c.r > 180 && c.g < 120 && c.b < 120; }),
                     0.5 * s.picture.Box(cell["rect"], 6).area());
       }},
      {"04-result",
       [](const Stop& s, const Stops&) {
         ASSERT_TRUE(Shown(s.dump, "LevelUpGiveCoinPanel/BG"));
         const double base = Amount(Text(s.dump, "OtherLevelReward/coinCount"));
         const double gun = Amount(Text(s.dump, "OtherLevelReward/raseCoin_Gun"));
         const double level = Amount(Text(s.dump, "OtherLevelReward/raseCoin_Level"));
         EXPECT_GT(base, 0);
         EXPECT_GT(gun, 0);
         // GET pays the lines above it, as shown to two decimals of the unit.
         const double get = Amount(Text(s.dump, "BG/btn_Get/reward"));
         EXPECT_NEAR(get, base + gun + level, 0.01 * get) << Text(s.dump, "BG/btn_Get/reward");
         EXPECT_GT(Amount(Text(s.dump, "BG/btn_Double/adRate")), get);
         // The panel's light body covers its rectangle in the picture.
         EXPECT_GT(s.picture.CountIf(s.picture.Box(Find(s.dump, "LevelUpGiveCoinPanel/BG")["rect"], 20),
                                     [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }),
                   0.4 * s.picture.Box(Find(s.dump, "LevelUpGiveCoinPanel/BG")["rect"], 20).area());
       }},
      {"05-coins-paid",
       [](const Stop& s, const Stops& all) {
         EXPECT_EQ(s.dump["activeScene"], "demo");
         const double get = Amount(Text(all.at("04-result").dump, "BG/btn_Get/reward"));
         EXPECT_GE(Amount(Text(s.dump, "RewardPanel/count_Coin")), get) << "the reward panel pays at least GET";
       }},
      {"06-home-paid",
       [](const Stop& s, const Stops& all) {
         const json& paying = all.at("05-coins-paid").dump;
         const double before = Amount(Text(paying, "StatusBar/text_Gold"));
         const double paid = Amount(Text(paying, "RewardPanel/count_Coin"));
         // Paid into the counter; the board's income of the seconds between adds a little.
         const double now = Amount(Text(s.dump, "StatusBar/text_Gold"));
         EXPECT_GE(now, before + paid - 10) << Text(s.dump, "StatusBar/text_Gold");
         EXPECT_LT(now, before + paid + 500) << Text(s.dump, "StatusBar/text_Gold");
         EXPECT_EQ(Steps(s.dump), std::vector<int>{1});
         EXPECT_EQ(Hole(s.dump, 1), "btn_Buy");
       }},
      {"07-bought",
       [](const Stop& s, const Stops&) {
         std::vector<std::string> levels;
         for (const json& gun : All(s.dump, "/Level"))
           if (gun["path"].get<std::string>().find("HomeCanvas/Bows/") == 0) levels.push_back(gun.value("text", ""));
         EXPECT_EQ(levels, (std::vector<std::string>{"1", "1"})) << "two pistols on the board";
         EXPECT_EQ(Steps(s.dump), std::vector<int>{2});
       }},
      {"08-new-gun",
       [](const Stop& s, const Stops&) {
         ASSERT_TRUE(Shown(s.dump, "UnlockPanel/Card"));
         EXPECT_EQ(Text(s.dump, "UnlockPanel/Card/text_Level").back(), '2');
         EXPECT_GT(Amount(Text(s.dump, "UnlockPanel/Card/text_Diamond")), 0);
       }},
      {"09-video",
       [](const Stop& s, const Stops&) {
         // The ad simulator's countdown card over the dimmed screen: a gold band over a violet body.
         const json card = {{"x", 140}, {"y", 750}, {"w", 800}, {"h", 420}};
         EXPECT_GT(s.picture.Share(s.picture.Box(card, 8), Rgb::Hex(0xFFC200), 8), 0.2);
         EXPECT_GT(s.picture.Share(s.picture.Box(card, 8), Rgb::Hex(0x3A2E7A), 8), 0.4);
       }},
      {"10-diamonds",
       [](const Stop& s, const Stops& all) {
         EXPECT_EQ(Amount(Text(s.dump, "RewardPanel/count_Diamond")),
                   Amount(Text(all.at("08-new-gun").dump, "UnlockPanel/Card/text_Diamond")));
         EXPECT_EQ(Steps(s.dump), std::vector<int>{3});
         EXPECT_EQ(Hole(s.dump, 3), "btn_Change");
       }},
      {"11-gun-select",
       [](const Stop& s, const Stops&) {
         ASSERT_TRUE(Shown(s.dump, "SelectPanel/Card"));
         EXPECT_EQ(Steps(s.dump), std::vector<int>{4});
       }},
      {"12-vip",
       [](const Stop& s, const Stops&) {
         ASSERT_TRUE(Shown(s.dump, "VIPPanel/Card"));
         EXPECT_FALSE(Shown(s.dump, "SelectPanel/Card")) << "the selection was closed first";
         EXPECT_EQ(Steps(s.dump), std::vector<int>{}) << "the guide's main steps are done";
       }},
  };
  return checks;
}

// The pictures the shipped tour takes, in order, as its screenshot lines name them.
std::vector<std::string> StopNames() {
  const app::Script script = app::LoadScript((engine::Assets::Root() / app::Tour::kScript).string());
  EXPECT_EQ(script.error, "");
  std::vector<std::string> names;
  for (const app::Command& c : script.commands)
    if (c.kind == app::Command::Kind::Screenshot) names.push_back(fs::path(c.text).stem().string());
  return names;
}

TEST(TourTest, WithoutADisplayTheTourLeavesAPictureOfEveryStopAndTellsWhatWasPlayed) {
  test_support::TempFolder dir;
  const fs::path folder = dir.path() / "tour";
  // The tour needs a window: only its own offscreen driver can give one here.
  ChildRun run(dir.path(), {"--tour", folder.string()}, ChildRun::Front::NoDisplay);
  const int status = run.Wait(280);
  const std::string log = run.Log();
  ASSERT_TRUE(WIFEXITED(status)) << log;
  ASSERT_EQ(WEXITSTATUS(status), 0) << log;

  const std::vector<std::string> names = StopNames();
  ASSERT_GE(names.size(), 10u);
  Stops stops;
  for (const std::string& name : names) {
    Stop& s = stops[name];
    s.name = name;
    s.picture = Picture::Load((folder / (name + ".png")).string());
    std::ifstream in(folder / (name + ".json"));
    s.dump = json::parse(in, nullptr, false);
    ASSERT_EQ(s.picture.width(), 540) << name << "\n" << log;
    ASSERT_EQ(s.picture.height(), 960) << name;
    ASSERT_TRUE(s.dump.is_object()) << name;
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Checks().contains(name)) << "no check for the stop " << name;
    Checks().at(name)(stops.at(name), stops);
  }
  // No two stops show the same picture.
  for (size_t a = 0; a < names.size(); ++a)
    for (size_t b = a + 1; b < names.size(); ++b) {
      const Picture& p = stops.at(names[a]).picture;
      EXPECT_GT(p.Difference(stops.at(names[b]).picture, p.Box(kWholeScreen)), 1.0) << names[a] << " and " << names[b];
    }

  // The sheet: every picture in its cell, in the script's order, its caption under it.
  const Picture sheet = Picture::Load((folder / app::Tour::kSheet).string());
  using Sheet = app::ContactSheet;
  const int columns = Sheet::kColumns, rows = static_cast<int>((names.size() + columns - 1) / columns);
  const int cellHeight = 480;  // 540x960 pictures in cells 270 wide
  ASSERT_EQ(sheet.width(), Sheet::kGap + columns * (Sheet::kCellWidth + Sheet::kGap));
  ASSERT_EQ(sheet.height(), Sheet::kGap + rows * (cellHeight + Sheet::kCaptionHeight + Sheet::kGap));
  for (size_t i = 0; i < names.size(); ++i) {
    const int x = Sheet::kGap + static_cast<int>(i) % columns * (Sheet::kCellWidth + Sheet::kGap);
    const int y = Sheet::kGap + static_cast<int>(i) / columns * (cellHeight + Sheet::kCaptionHeight + Sheet::kGap);
    const Picture& p = stops.at(names[i]).picture;
    const Rgb cell = Mean(sheet, {x, y, x + Sheet::kCellWidth, y + cellHeight});
    const Rgb shot = Mean(p, p.Box(kWholeScreen));
    EXPECT_NEAR(cell.r, shot.r, 4) << names[i];
    EXPECT_NEAR(cell.g, shot.g, 4) << names[i];
    EXPECT_NEAR(cell.b, shot.b, 4) << names[i];
    const backends_test::PixelBox caption{x, y + cellHeight, x + Sheet::kCellWidth,
                                          y + cellHeight + Sheet::kCaptionHeight};
    EXPECT_GT(sheet.CountIf(caption, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 100) << names[i];
  }

  // The summary: what the save says was played, the panels that opened, where the pictures are.
  SaveDataCom saved;
  app_test::WithSavedData(
      folder / "save", [&](SaveDataCom& s) { saved = s; }, false);
  EXPECT_EQ(saved.shootingLevel, 2);
  const std::string expected[] = {
      "offscreen (no display found)",
      "levels won: 1 (level 1)",
      "coins: 20.00K before, " + ComposeGameController::GetString(saved.CoinsNum) + " after",
      "diamonds: 0 before, " + std::to_string(saved.DiamondNum) + " after",
      "TutorialPanel",
      "LevelUpGiveCoinPanel",
      "RewardPanel",
      "UnlockPanel",
      "SelectPanel",
      "VIPPanel",
      std::to_string(names.size()) + " stops in " + folder.string(),
      (folder / app::Tour::kSheet).string(),
      "--data-dir " + (folder / "save").string(),
  };
  for (const std::string& line : expected) EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  EXPECT_EQ(saved.DiamondNum, Amount(Text(stops.at("10-diamonds").dump, "RewardPanel/count_Diamond")));
  EXPECT_EQ(log.find("MainUI"), std::string::npos) << "the level's HUD is no panel";
  std::ifstream kept(folder / "summary.txt");
  std::stringstream summary;
  summary << kept.rdbuf();
  EXPECT_NE(summary.str().find("levels won: 1"), std::string::npos);
  EXPECT_NE(log.find(summary.str()), std::string::npos) << "the kept summary is the printed one";
}

TEST(TourTest, ATourThatCannotStartSaysWhyOnOneLine) {
  test_support::TempFolder dir;
  const fs::path someone = dir.path() / "someone";
  fs::create_directories(someone);
  std::ofstream(someone / "notes.txt") << "not the tour's\n";
  const fs::path file = dir.path() / "file";
  std::ofstream(file) << "x";
  struct Case {
    std::vector<std::string> args;
    std::string why;
  };
  const std::vector<Case> cases = {
      {{"--tour", someone.string()}, "holds other files: give --tour a new or empty folder"},
      {{"--tour", file.string()}, "is a file"},
      {{"--tour", (dir.path() / "t").string(), "--headless"}, "leave out --headless"},
      {{"--tour", (dir.path() / "t").string(), "--data-dir", dir.path().string()}, "--data-dir"},
      {{"--tour", ""}, "--tour needs a folder"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(app::Main(c.args, out, err), 2) << c.args[1];
    const std::string text = err.str();
    EXPECT_NE(text.find(c.why), std::string::npos) << text;
    EXPECT_EQ(text.rfind("zarnok: ", 0), 0u) << text;
    if (!c.args[1].empty()) {
      EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
  }
  EXPECT_TRUE(fs::exists(someone / "notes.txt")) << "a folder the tour did not make is never emptied";
  EXPECT_FALSE(fs::exists(dir.path() / "t")) << "nothing made for a tour refused";
}

}  // namespace
