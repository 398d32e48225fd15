// The home screen played headless through the runner: a script of taps and drags on the
// 1080x1920 reference screen, checked through its dumps, the save and the stamina store.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "merge/ComposeGameController.h"
#include "tests/app/SavedData.h"

namespace fs = std::filesystem;

namespace {

class HomeScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          (std::string("zarnok-home-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data" / "ComData");
  }
  void TearDown() override {
    SaveDataCom::DropInstance();
    fs::remove_all(dir);
  }

  template <class F>
  void WithData(F fn, bool write) {
    app_test::WithSavedData(dir / "data", fn, write);
  }

  // Runs the game on the data folder with the script; "DIR/" in it names the test's folder.
  int Run(std::string script) {
    for (size_t at = script.find("DIR/"); at != std::string::npos; at = script.find("DIR/"))
      script.replace(at, 4, (dir / "").string());
    const fs::path file = dir / "script.txt";
    std::ofstream(file) << script;
    std::ostringstream out, err;
    SaveDataCom::DropInstance();
    const int rc = app::Main({"--headless", "--fast", "--seed", "3", "--data-dir", (dir / "data").string(), "--set",
                              "http=scripted", "--script", file.string()},
                             out, err);
    SaveDataCom::DropInstance();
    return rc;
  }

  nlohmann::json Dump(const std::string& name) const {
    std::ifstream in(dir / name);
    return nlohmann::json::parse(in, nullptr, false);
  }
  // The active entity whose path ends with `suffix`, or null json.
  static nlohmann::json Find(const nlohmann::json& dump, const std::string& suffix) {
    for (const auto& e : dump["entities"]) {
      const std::string path = e.value("path", "");
      if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        return e;
    }
    return {};
  }
  static std::string Center(const nlohmann::json& e) {
    const auto& r = e["rect"];
    const double x = r["x"].get<double>() + r["w"].get<double>() / 2;
    const double y = r["y"].get<double>() + r["h"].get<double>() / 2;
    return std::to_string(static_cast<int>(std::lround(x))) + " " + std::to_string(static_cast<int>(std::lround(y)));
  }
  static std::string Text(const nlohmann::json& dump, const std::string& suffix) {
    nlohmann::json e = Find(dump, suffix);
    return e.is_null() ? std::string("<none>") : e.value("text", std::string("<no text>"));
  }
  std::string Drag(const nlohmann::json& dump, const std::string& from, const std::string& to) const {
    return "drag " + Center(Find(dump, from)) + " " + Center(Find(dump, to)) + " 0.3\nwait 0.6\n";
  }

  fs::path dir;
};

TEST_F(HomeScriptTest, BuyMergeMoveSwapSellAndCountersPlayedWithTheFinger) {
  WithData(
      [](SaveDataCom& s) {
        s = SaveDataCom::GetDefaultSaveData();
        s.HaveComputeEnterGame = true;
        s.PlayerLevel = 3;
        s.MaxGunLevel = 3;
        s.CoinsNum = 12345;
        s.SpaceUseList = std::vector<int>{0, 0, 2, 5, 3, -1, -1, -1, -1, -1, -1, -1};
        TiliManager::SetTili(50);
      },
      true);
  ASSERT_EQ(Run("wait 10\ndump DIR/a.json\nwait 3.2\ndump DIR/b.json\nquit\n"), 0);
  const nlohmann::json a = Dump("a.json"), b = Dump("b.json");
  ASSERT_FALSE(Find(a, "/Board/0").is_null());
  ASSERT_FALSE(Find(a, "/btn_Buy").is_null());
  // Short number format; the income tick has paid between the two dumps.
  const std::string goldA = Text(a, "/text_Gold"), goldB = Text(b, "/text_Gold");
  EXPECT_EQ(goldA.back(), 'K') << goldA;
  EXPECT_NE(goldA, goldB);
  EXPECT_EQ(Text(a, "/text_GoldSecond").substr(Text(a, "/text_GoldSecond").size() - 2), "/s");

  double coinsBefore = 0;
  WithData([&](SaveDataCom& s) { coinsBefore = s.CoinsNum; }, false);

  std::string script = "wait 10\n";
  script += Drag(a, "/Board/0", "/Board/1");        // 1+1 -> 2 on space 1
  script += Drag(a, "/Board/2", "/Board/5");        // move to a free space
  script += Drag(a, "/Board/3", "/Board/4");        // 6 and 4 swap
  script += Drag(a, "/Board/3", "/RecycleButton");  // sell the 4 now on space 3
  script += "tap " + Center(Find(a, "/btn_Buy")) + "\nwait 0.5\ndump DIR/c.json\nquit\n";
  ASSERT_EQ(Run(script), 0);

  int stamina = -1;
  WithData(
      [&](SaveDataCom& s) {
        ASSERT_TRUE(s.SpaceUseList);
        std::vector<int> board = *s.SpaceUseList;
        EXPECT_EQ(board[1], 1);  // merged
        EXPECT_EQ(board[4], 5);  // swapped in
        EXPECT_EQ(board[5], 2);
        int guns = 0;
        for (int id : board) guns += id != -1 ? 1 : 0;
        EXPECT_EQ(guns, 4);  // the three left by the drags and the bought one on a free space
        EXPECT_EQ(s.MaxGunLevel, 3);
        // The purchase raised the bought gun's multiplier, and only that one.
        ASSERT_TRUE(s.BeiList);
        int raised = 0;
        for (double bei : *s.BeiList) raised += bei > 1.0 ? 1 : 0;
        EXPECT_EQ(raised, 1);
        EXPECT_NE(s.CoinsNum, coinsBefore);
        stamina = TiliManager::tili();
      },
      false);
  EXPECT_EQ(stamina, 49);
}

TEST_F(HomeScriptTest, AMergeWithoutStaminaIsRefusedAndPausesWithTheRefillOffer) {
  WithData(
      [](SaveDataCom& s) {
        s = SaveDataCom::GetDefaultSaveData();
        s.HaveComputeEnterGame = true;
        s.MaxGunLevel = 2;
        s.SpaceUseList = std::vector<int>{1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        TiliManager::SetTili(0);
      },
      true);
  ASSERT_EQ(Run("wait 10\ndump DIR/a.json\nquit\n"), 0);
  const nlohmann::json a = Dump("a.json");
  ASSERT_EQ(Run("wait 10\n" + Drag(a, "/Board/0", "/Board/1") + "dump DIR/b.json\nquit\n"), 0);
  const nlohmann::json b = Dump("b.json");
  EXPECT_EQ(b.value("timeScale", -1.0), 0.0);
  EXPECT_FALSE(Find(b, "/rvgettitli").is_null());
  WithData(
      [](SaveDataCom& s) {
        ASSERT_TRUE(s.SpaceUseList);
        EXPECT_EQ((*s.SpaceUseList)[0], 1);
        EXPECT_EQ((*s.SpaceUseList)[1], 1);
        EXPECT_EQ(TiliManager::tili(), 0);
      },
      false);
}

}  // namespace
