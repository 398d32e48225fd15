// The first shooting scene started from the command line and played headless through the runner:
// its objects in the dump, the shooting screen under the level's canvas, a tap on the touch
// surface that spends a point of stamina, and a target shot down that leaves nothing standing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "foundation/Configuration.h"
#include "foundation/GameGlobals.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TableAsset.h"
#include "foundation/TiliManager.h"
#include "tests/TempFolder.h"
#include "tests/app/SavedData.h"

namespace fs = std::filesystem;

namespace {

class ShootingScriptTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir / "data"); }
  int Run(std::string script) {
    for (size_t at = script.find("DIR/"); at != std::string::npos; at = script.find("DIR/"))
      script.replace(at, 4, (dir / "").string());
    const fs::path file = dir / "script.txt";
    std::ofstream(file) << script;
    std::ostringstream out, err;
    const int rc = app::Main({"--headless", "--fast", "--seed", "5", "--data-dir", (dir / "data").string(), "--set",
                              "http=scripted", "--scene", "SimpleMain1", "--script", file.string()},
                             out, err);
    GameGlobals::ResetAll();
    return rc;
  }
  nlohmann::json Dump(const std::string& name) const {
    std::ifstream in(dir / name);
    return nlohmann::json::parse(in, nullptr, false);
  }
  static bool Has(const nlohmann::json& dump, const std::string& path) {
    for (const auto& e : dump["entities"])
      if (e.value("path", "") == path) return true;
    return false;
  }
  static int CountOf(const nlohmann::json& dump, const std::string& path) {
    int n = 0;
    for (const auto& e : dump["entities"]) n += e.value("path", "") == path ? 1 : 0;
    return n;
  }

  // A folder of its own, so runs of the suite side by side never share it.
  test_support::TempFolder folder;
  fs::path dir = folder.path();
};

TEST_F(ShootingScriptTest, TheSceneStartsFromTheCommandLineAndATapSpendsStamina) {
  ASSERT_EQ(Run("frames 10\ndump DIR/a.json\ntap 540 960\nframes 2\ndump DIR/b.json\nquit\n"), 0);
  const nlohmann::json a = Dump("a.json"), b = Dump("b.json");
  ASSERT_FALSE(a.is_discarded());
  EXPECT_EQ(a["activeScene"], "SimpleMain1");
  EXPECT_EQ(a["timeScale"], 1.0);
  for (const char* path : {"SaveManager", "Canvas/TouchImage", "Canvas/MainUI", "Canvas/MainUI/ImageAim",
                           "Player/CameraRig/Main Camera", "Player/GunLocation", "UIManager"})
    EXPECT_TRUE(Has(a, path)) << path;
  std::string text, error;
  Configuration config;
  ASSERT_TRUE(TableAsset::Text("Config/Config", text, error) && Configuration::FromJson(text, config, error)) << error;
  EXPECT_EQ(CountOf(a, "Canvas/MainUI/PlayerHpGrid/Cell"), config.PlayerHp);
  EXPECT_FALSE(Has(a, "Player/WinParticles"));
  // The stamina bar shows once a tap has spent a point.
  EXPECT_FALSE(Has(a, "Canvas/tiliSlider"));
  EXPECT_TRUE(Has(b, "Canvas/tiliSlider"));
  int stamina = 0;
  app_test::WithSavedData(
      dir / "data", [&](SaveDataCom&) { stamina = TiliManager::tili(); }, false);
  EXPECT_EQ(stamina, TiliManager::kMaxTili - 1);
}

// The target discs and posts on the track: a broken disc (its renderer off) takes its post with it,
// so the run past it goes through nothing.
TEST_F(ShootingScriptTest, ABrokenTargetLeavesNoPostStandingOnTheTrack) {
  ASSERT_EQ(Run("wait 1\ndump DIR/a.json\ntap 540 960\nwait 2\ndump DIR/b.json\nquit\n"), 0);
  struct Track {
    int whole = 0, broken = 0, posts = 0;
  };
  auto look = [](const nlohmann::json& dump) {
    Track t;
    for (const auto& e : dump["entities"]) {
      const std::string path = e.value("path", "");
      if (path.find("/LevelBasic/Target/") == std::string::npos) continue;
      const std::string leaf = path.substr(path.rfind('/') + 1);
      if (leaf == "Disc") (e["render"]["enabled"].get<bool>() ? t.whole : t.broken) += 1;
      if (leaf == "Post") ++t.posts;
    }
    return t;
  };
  const Track before = look(Dump("a.json")), after = look(Dump("b.json"));
  EXPECT_EQ(before.broken, 0);
  EXPECT_EQ(before.posts, before.whole) << "every standing target on its post";
  EXPECT_GE(after.broken, 1) << "the first target was shot down";
  EXPECT_EQ(after.posts, after.whole) << "a post stands only under a whole target";
}

}  // namespace
