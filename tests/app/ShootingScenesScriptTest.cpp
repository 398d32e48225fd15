// The level's scenes started from the command line: the saved level's first wave stands ahead
// of the player with its barrier and target shown, the next waves wait hidden on the track.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "foundation/GameGlobals.h"
#include "foundation/SaveDataCom.h"
#include "tests/TempFolder.h"
#include "tests/app/SavedData.h"

namespace fs = std::filesystem;

namespace {

struct Seen {
  int targets = 0;   // shown targets under a wave
  int barriers = 0;  // shown barriers under a wave
  int waves = 0;     // wave objects on the track
};

Seen Look(const nlohmann::json& dump, const std::string& segment) {
  Seen s;
  for (const auto& e : dump["entities"]) {
    const std::string path = e.value("path", "");
    const std::string wave = segment + "/LevelBasic";
    if (path == wave) ++s.waves;
    // segment/LevelBasic/Target/<target> and segment/LevelBasic/Barrier/<barrier>
    if (path.rfind(wave + "/Target/", 0) == 0 && path.find('/', wave.size() + 8) == std::string::npos) ++s.targets;
    if (path.rfind(wave + "/Barrier/", 0) == 0 && path.find('/', wave.size() + 9) == std::string::npos) ++s.barriers;
  }
  return s;
}

TEST(ShootingScenesScript, EachSceneShowsItsFirstWaveAhead) {
  struct Case {
    const char* scene;
    const char* segment;
  };
  for (const Case& c : {Case{"SimpleMain4", "Env_04"}, Case{"SimpleMain27", "Env_27"}, Case{"SimpleMain1", "Env_01"}}) {
    SCOPED_TRACE(c.scene);
    test_support::TempFolder folder;
    const fs::path dir = folder.path();
    fs::create_directories(dir / "data");
    // Level 2: its first wave has a barrier.
    app_test::WithSavedData(
        dir / "data", [](SaveDataCom& save) { save.shootingLevel = 2; }, true);
    const fs::path script = dir / "script.txt";
    std::ofstream(script) << "frames 10\ndump " << (dir / "a.json").string() << "\nquit\n";
    std::ostringstream out, err;
    ASSERT_EQ(app::Main({"--headless", "--fast", "--seed", "5", "--data-dir", (dir / "data").string(), "--set",
                         "http=scripted", "--scene", c.scene, "--script", script.string()},
                        out, err),
              0);
    GameGlobals::ResetAll();
    std::ifstream in(dir / "a.json");
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["activeScene"], c.scene);
    const Seen s = Look(dump, c.segment);
    EXPECT_EQ(s.targets, 1) << "only the first wave's target is shown";
    EXPECT_EQ(s.barriers, 1) << "and its barrier";
    EXPECT_GE(s.waves, 2) << "the segment holds two waves";
  }
}

}  // namespace
