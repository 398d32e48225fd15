// The sniper prototype's scene played through the runner: for each sight mode the zoom to its
// field of view, the shot in slow motion and the reset, read from the scene's timeline; a release
// before the zoom ends cancels the shot; a struck target goes down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "foundation/GameGlobals.h"
#include "tests/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class SniperScript : public ::testing::Test {
 protected:
  nlohmann::json Run(const std::string& script) {
    const fs::path file = dir / "script.txt", dump = dir / "end.json";
    std::ofstream(file) << script << "\ndump " << dump.string() << "\nquit\n";
    std::ostringstream out, err;
    EXPECT_EQ(app::Main({"--headless", "--fast", "--seed", "5", "--data-dir", (dir / "data").string(), "--set",
                         "http=scripted", "--scene", "SniperPrototype", "--script", file.string()},
                        out, err),
              0)
        << err.str();
    GameGlobals::ResetAll();
    std::ifstream in(dump);
    return nlohmann::json::parse(in, nullptr, false);
  }
  static std::string Text(const nlohmann::json& d, const std::string& path) {
    if (d.is_discarded()) return {};
    for (const auto& e : d["entities"])
      if (e.value("path", "") == path) return e.value("text", "");
    return {};
  }
  // The text after `from`'s first place in `text` (empty when it is not there).
  static std::string After(const std::string& text, const std::string& from) {
    const size_t at = text.find(from);
    return at == std::string::npos ? std::string() : text.substr(at + from.size());
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  test_support::TempFolder folder;
  fs::path dir = folder.path();
};

TEST_F(SniperScript, EachSightModeZoomsToItsFieldOfViewFiresInSlowMotionAndResets) {
  struct Case {
    const char* key;
    const char* sight;
    const char* fov;  // the zoomed camera's field of view once aimed
  };
  // 2 atan(tan 30° / power): iron sight x1.5, cross sight and shotgun x1, the scope half of x2.
  for (const Case& c : {Case{"1", "Iron sight", "42.1"}, Case{"2", "Cross sight", "60.0"},
                        Case{"3", "Double scope", "16.1"}, Case{"4", "Shotgun", "60.0"}}) {
    const std::string timeline =
        Text(Run(std::string("wait 0.5\nkey ") + c.key + "\nframes 5\ndrag 540 960 540 960 1.5\nwait 4"),
             "Canvas/SniperTimeline");
    const std::string aimed = "Aiming · field of view " + std::string(c.fov) + "° · " + c.sight + " · time x1.0";
    EXPECT_TRUE(Has(timeline, aimed)) << c.sight << "\n" << timeline;
    const std::string afterAim = After(timeline, aimed);
    const std::string flying = "Bullet in flight · field of view 60.0° · " + std::string(c.sight) + " · time x0.2";
    EXPECT_TRUE(Has(afterAim, flying)) << "the shot resets the view and slows time\n" << timeline;
    EXPECT_TRUE(Has(After(afterAim, flying), "Ready · field of view 60.0° · " + std::string(c.sight) + " · time x1.0"))
        << "the reset brings time back\n"
        << timeline;
  }
}

TEST_F(SniperScript, AReleaseBeforeTheZoomEndsCancelsTheShot) {
  const nlohmann::json d = Run("wait 0.5\ntap 540 960\nwait 2");
  const std::string timeline = Text(d, "Canvas/SniperTimeline");
  EXPECT_FALSE(Has(timeline, "Aiming")) << timeline;
  EXPECT_FALSE(Has(timeline, "Bullet in flight")) << timeline;
  EXPECT_TRUE(Has(Text(d, "Canvas/SniperBoard"), "Ready · field of view 60.0°")) << Text(d, "Canvas/SniperBoard");
}

TEST_F(SniperScript, TheStruckTargetBreaksAndGoesAndTheRigRunsOn) {
  // The iron sight's first shot meets the jar straight ahead; it breaks and goes 2 s later.
  const nlohmann::json d = Run("wait 0.5\ndrag 540 960 540 960 1.5\nwait 5\nkey n\nwait 3");
  const std::string timeline = Text(d, "Canvas/SniperTimeline");
  EXPECT_TRUE(Has(timeline, "targets down 1")) << timeline;
  EXPECT_TRUE(Has(After(timeline, "Moving on"), "Ready")) << "the run ends in the turn back\n" << timeline;
  bool jar = false;
  for (const auto& e : d["entities"])
    if (e.value("path", "").rfind("Jar", 0) == 0) jar = true;
  EXPECT_FALSE(jar) << "struck, broken and gone";
}

}  // namespace
