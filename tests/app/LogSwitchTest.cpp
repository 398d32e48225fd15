// The game binary run headless on a data folder of its own: by default its output holds none of
// the game's log lines; the log setting or the save's debug switch brings them; what the player
// must know (here: an unreadable save) is printed either way.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/SaveDataCom.h"
#include "tests/app/SavedData.h"

namespace {

namespace fs = std::filesystem;

struct Output {
  int exitCode = -1;
  std::string out, err;
};

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LogSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("zarnok-log-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Past the loading scene into the home screen and a few seconds of it, then quit.
  Output Run(const std::vector<std::string>& extra = {}) const {
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(ZARNOK_BINARY) +
                      " --headless --fast --seed 4 --frames 600 --set http=scripted --data-dir " +
                      (dir / "data").string();
    for (const std::string& a : extra) cmd += " " + a;
    cmd += " > " + (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(dir / "out.txt"), Read(dir / "err.txt")};
  }
  fs::path dir;
};

TEST_F(LogSwitch, AFreshSavePrintsNothingOfTheGamesOwnUnlessTheSettingIsOn) {
  const Output quiet = Run();
  EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(quiet.err, "");
  ASSERT_TRUE(fs::exists(dir / "data" / "ComData" / "ComSave"));  // the run did play and save

  const Output loud = Run({"--set", "log=on"});
  EXPECT_EQ(loud.exitCode, 0) << loud.err;
  // The game's own lines from start to the home screen: the configuration request, the board.
  EXPECT_NE(loud.err.find("配置：调用"), std::string::npos) << loud.err;
  EXPECT_NE(loud.err.find("初始化弓"), std::string::npos) << loud.err;
}

TEST_F(LogSwitch, TheSavesDebugSwitchTurnsTheLogOnFromTheGameManagerOn) {
  app_test::WithSavedData(
      dir / "data",
      [](SaveDataCom& s) {
        s = SaveDataCom::GetDefaultSaveData();
        s.OpenMobleDebug = true;
      },
      true);
  const Output run = Run();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("初始化弓"), std::string::npos) << run.err;
}

TEST_F(LogSwitch, WhatThePlayerMustKnowIsPrintedWithTheLogOff) {
  fs::create_directories(dir / "data" / "ComData");
  std::ofstream(dir / "data" / "ComData" / "ComSave") << "not a save";
  const Output run = Run();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("The saved game is damaged"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("初始化弓"), std::string::npos) << run.err;  // and nothing of the game's own
}

}  // namespace
