// The sanitizer build's window runs pass the leak check with the suite's suppressions
// (tests/lsan.supp), and a leak planted in such a run is still reported: the suppressions spare
// only what the GL driver and the system libraries keep to the end.
#include <gtest/gtest.h>

#include <string>

#include "tests/backends/WindowRun.h"

namespace {

using backends_test::WindowRun;

#if defined(__SANITIZE_ADDRESS__) && defined(ZARNOK_PLANTED_LEAK)
TEST(WindowLeakCheck, AWindowRunIsCleanAndAPlantedLeakIsStillReported) {
  WindowRun::Settings settings;
  settings.scene = "";  // the game's own start, home screen and all
  const std::string suppressions = "LSAN_OPTIONS=suppressions=" + std::string(ZARNOK_SOURCE_DIR) + "/tests/lsan.supp";
  settings.environment = {"ASAN_OPTIONS=detect_leaks=1", suppressions};
  const WindowRun clean = WindowRun::Start("leak-clean", "wait 4\nscreenshot {dir}/home.png\nquit\n", settings);
  EXPECT_EQ(clean.exitCode, 0) << clean.log;
  EXPECT_TRUE(clean.Has("home.png")) << clean.log;
  EXPECT_EQ(clean.log.find("LeakSanitizer"), std::string::npos) << clean.log;

  // The preloaded library comes before the sanitizer's runtime, which is told not to mind.
  settings.environment = {"ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0", suppressions,
                          std::string("LD_PRELOAD=") + ZARNOK_PLANTED_LEAK};
  const WindowRun planted = WindowRun::Start("leak-planted", "wait 4\nquit\n", settings);
  EXPECT_NE(planted.exitCode, 0) << planted.log;
  EXPECT_NE(planted.log.find("ERROR: LeakSanitizer: detected memory leaks"), std::string::npos) << planted.log;
  EXPECT_NE(planted.log.find("Direct leak of 77 byte(s) in 1 object(s)"), std::string::npos) << planted.log;
  EXPECT_NE(planted.log.find("PlantedLeak"), std::string::npos) << planted.log;
}
#endif

}  // namespace
