// What the player must be told about the save reaches the player whatever the log switch says:
// printed (engine::Log::User), and in the window shown on a band at the top of the screen.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Log.h"
#include "foundation/GameGlobals.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveDataCom.h"
#include "tests/ExpectFaults.h"
#include "tests/TempFolder.h"
#include "tests/app/SavedData.h"
#include "tests/backends/Picture.h"
#include "tests/backends/WindowRun.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int rc = -1;
  std::string err;                // the run's own errors (the command line)
  std::vector<std::string> told;  // what it printed for the player whatever the log switch said
  size_t Count(const std::string& fragment) const {
    size_t n = 0;
    for (const std::string& line : told) n += line.find(fragment) != std::string::npos ? 1 : 0;
    return n;
  }
};

Outcome Play(const fs::path& data, const fs::path& folder, const std::string& script) {
  const fs::path file = folder / "script.txt";
  std::ofstream(file) << script;
  std::ostringstream out, err;
  Outcome run;
  engine::LogCapture log;
  run.rc = app::Main(
      {"--headless", "--fast", "--data-dir", data.string(), "--set", "http=scripted", "--script", file.string()}, out,
      err);
  run.err = err.str();
  for (const engine::LogLine& line : log.Lines()) run.told.push_back(line.text);
  GameGlobals::ResetAll();
  return run;
}

TEST(PlayerMessagesTest, AFolderInPlaceOfTheSaveIsToldAndLeftAsItIs) {
  const ExpectFaults declared{"SaveManagerCom: not saved: the save file could not be read at start an",
                              "SaveManagerCom: the save file cannot be read (it is a folder, not a sa",
                              "The saved game "};
  test_support::TempFolder dir;
  const fs::path data = dir.path() / "data";
  fs::create_directories(data / "ComData" / "ComSave" / "kept");
  const Outcome run = Play(data, dir.path(), "wait 8\nfocus lost\nquit\n");
  EXPECT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.Count("The saved game"), 1u);
  EXPECT_EQ(run.Count("it is a folder, not a save file. This run starts a new game and will not save"), 1u);
  EXPECT_TRUE(fs::is_directory(data / "ComData" / "ComSave" / "kept"));
}

TEST(PlayerMessagesTest, AFailingDiskIsToldHeadlessAndTheNextGoodSaveToo) {
  const ExpectFaults declared{"Progress is not being saved (cannot write ",
                              "SaveManagerCom: the record was not saved: cannot write "};
  test_support::TempFolder dir;
  const fs::path data = dir.path() / "data";
  app_test::WithSavedData(
      data,
      [](SaveDataCom& s) {
        s = SaveDataCom::GetDefaultSaveData();
        s.DiamondNum = 77;
      },
      true);
  IOHelper::SetWriteFault(ENOSPC);
  const Outcome full = Play(data, dir.path(), "wait 8\nfocus lost\nwait 1\nquit\n");
  IOHelper::SetWriteFault(0);
  EXPECT_EQ(full.rc, 0) << full.err;
  EXPECT_EQ(full.Count("Progress is not being saved"), 1u) << "told once, at the focus loss, not again at quit";
  EXPECT_EQ(full.Count("No space left on device). The last saved game is kept"), 1u);
  app_test::WithSavedData(
      data, [](SaveDataCom& s) { EXPECT_EQ(s.DiamondNum, 77); }, false);
}

// In the window the message stands on a red band above the middle of the screen, clear of the
// counters at the top.
TEST(PlayerMessagesTest, TheWindowShowsTheMessageOnABandAboveTheMiddle) {
  backends_test::WindowRun::Settings settings;
  settings.scene = "";
  settings.prepare = [](const fs::path& data) { fs::create_directories(data / "ComData" / "ComSave"); };
  const backends_test::WindowRun run =
      backends_test::WindowRun::Start("message", "wait 6\nscreenshot {dir}/shot.png\nquit\n", settings);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("it is a folder, not a save file"), std::string::npos) << run.log;
  const backends_test::Picture shot = run.Shot("shot.png");
  ASSERT_GT(shot.width(), 0);
  // The band: reference rows 775..945 from the top, 180..900 across, red; the top stays clear.
  const backends_test::PixelBox band = shot.Box(nlohmann::json{{"x", 200}, {"y", 790}, {"w", 680}, {"h", 140}}, 0);
  EXPECT_GT(shot.Share(band, backends_test::Rgb::Hex(0xFF4D4D), 40), 0.6);
  const backends_test::PixelBox top = shot.Box(nlohmann::json{{"x", 0}, {"y", 0}, {"w", 1080}, {"h", 260}}, 0);
  EXPECT_LT(shot.Share(top, backends_test::Rgb::Hex(0xFF4D4D), 40), 0.05);
}

}  // namespace
