// A hostile or unlucky player's data folder: a second run on it, links and pipes planted where the
// game writes, and devices, pipes, folders and oversized files in place of the files it reads. The
// game follows, overwrites and waits for none of them, and says which file it refused.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/platform/Preferences.h"
#include "foundation/IOHelper.h"
#include "tests/SpecialFiles.h"
#include "tests/TempFolder.h"
#include "tests/app/ChildRun.h"

namespace fs = std::filesystem;

namespace {

using test_support::Look;
using test_support::Planted;

bool ExitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

std::vector<std::string> Args(const fs::path& data, const fs::path& script) {
  return {"--fast", "--seed", "5", "--data-dir", data.string(), "--set", "http=scripted", "--script", script.string()};
}

// While a run plays on a data folder, a second start on it is refused in one line (exit 2); once
// the first has ended, a start works again.
TEST(HostileFiles, ASecondRunOnTheSameDataFolderIsRefusedInOneLine) {
  test_support::TempFolder dir;
  const fs::path data = dir.path() / "data", ready = dir.path() / "ready.json", script = dir.path() / "script.txt";
  std::ofstream(script) << "dump " << ready.string() << "\nwait 100000\n";
  app_test::ChildRun first(dir.path(), Args(data, script), false);
  ASSERT_TRUE(first.WaitForFile(ready, 60)) << first.Log();
  test_support::TempFolder other;
  {
    app_test::ChildRun second(other.path(), {"--frames", "3", "--data-dir", data.string()}, false);
    EXPECT_TRUE(ExitedWith(second.Wait(), 2)) << second.Log();
    EXPECT_EQ(second.Log(), "zarnok: the game is already running on the data folder " + data.string() +
                                "; only one run at a time may use it\n");
  }
  first.Signal(SIGTERM);
  EXPECT_TRUE(ExitedWith(first.Wait(), 128 + SIGTERM)) << first.Log();
  std::ostringstream out, err;
  EXPECT_EQ(app::Main({"--headless", "--fast", "--frames", "3", "--data-dir", data.string(), "--set", "http=scripted"},
                      out, err),
            0)
      << err.str();
}

// A settings file or script that is a device, a pipe or far too large stops the start: the player
// reads one line that names the file, and nothing else.
TEST(HostileFiles, ARefusedSettingsFileOrScriptIsToldInOneLine) {
  test_support::TempFolder dir;
  const fs::path file = dir.path() / "planted";
  for (const char* option : {"--settings", "--script"}) {
    SCOPED_TRACE(option);
    test_support::Plant(file, Planted::DeviceLink);
    test_support::TempFolder run;
    app_test::ChildRun start(
        run.path(), {"--frames", "3", "--data-dir", (run.path() / "data").string(), option, file.string()}, false);
    EXPECT_TRUE(ExitedWith(start.Wait(), 2)) << start.Log();
    const std::string told = start.Log();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_NE(told.find(file.string() + " cannot be read: it is a device, not a file"), std::string::npos) << told;
  }
}

// Links to another file and pipes planted at the names the game writes through (the temporary
// files of the save, the preferences and the identifiers; the crash report) are never followed
// and never block: the other file keeps its bytes and the run ends as it should.
TEST(HostileFiles, LinksAndPipesWhereTheGameWritesAreNeitherFollowedNorWaitedFor) {
  const std::vector<std::string> names = {"ComData/.ComSave.tmp", ".Preferences.json.tmp", ".DeviceIdentifier.tmp",
                                          ".AdvertisingIdentifier.tmp", "crash-report.txt"};
  for (const bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "pipes" : "links");
    test_support::TempFolder dir;
    const fs::path data = dir.path() / "data", victim = dir.path() / "victim", script = dir.path() / "script.txt";
    std::ofstream(victim) << "someone else's";
    for (const std::string& name : names) {
      fs::create_directories((data / name).parent_path());
      if (pipe)
        test_support::Plant(data / name, Planted::Pipe);
      else
        fs::create_symlink(victim, data / name);
    }
    std::ofstream(script) << "wait 8\nfocus lost\nfocus gained\nwait 2\ncrash abort\n";
    app_test::ChildRun run(dir.path(), Args(data, script), false);
    const int status = run.Wait(120);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << "status " << status << "\n" << run.Log();
    EXPECT_EQ(Look(victim), "file: someone else's");
    const SaveFileRead save = IOHelper::GetData((data / "ComData" / "ComSave").string());
    EXPECT_TRUE(save.record) << save.error;
    EXPECT_EQ(Look(data / "DeviceIdentifier").size(), std::string("file: ").size() + 40);
    EXPECT_EQ(Look(data / "Preferences.json").rfind("file: {", 0), 0u);
    // A planted link is taken aside as an earlier report at the start, so the crash writes its own.
    EXPECT_EQ(Look(data / "crash-report.txt").rfind(pipe ? "pipe" : "file: Zarnok crash report", 0), 0u);
  }
}

// In place of the save, the preferences and the identifiers: a link to a device, a pipe, a folder,
// a file far larger than any the game writes. The run starts and ends as usual and names each
// refused file; nothing is read from them or written over them (a save or preferences file too
// large to be one is kept aside, as a damaged one is).
TEST(HostileFiles, SpecialOrOversizedFilesInPlaceOfTheGamesFilesAreRefusedByName) {
  struct File {
    const char* name;
    size_t limit;
    bool keptAsideWhenOversized;
  };
  const std::vector<File> files = {{"ComData/ComSave", IOHelper::kMaxFileBytes, true},
                                   {"Preferences.json", engine::Preferences::kMaxFileBytes, true},
                                   {"DeviceIdentifier", 1024, false},
                                   {"AdvertisingIdentifier", 1024, false}};
  for (Planted kind : test_support::EveryPlanted()) {
    SCOPED_TRACE(test_support::Name(kind));
    test_support::TempFolder dir;
    const fs::path data = dir.path() / "data", script = dir.path() / "script.txt";
    std::vector<std::string> before;
    for (const File& f : files) {
      test_support::Plant(data / f.name, kind, f.limit);
      before.push_back(Look(data / f.name));
    }
    std::ofstream(script) << "wait 8\nfocus lost\nfocus gained\nwait 2\nquit\n";
    app_test::ChildRun run(dir.path(), Args(data, script), false);
    EXPECT_TRUE(ExitedWith(run.Wait(120), 0)) << run.Log();
    const std::string log = run.Log();
    for (size_t i = 0; i < files.size(); ++i) {
      const File& f = files[i];
      SCOPED_TRACE(f.name);
      const fs::path path = data / f.name;
      EXPECT_NE(log.find(path.string()), std::string::npos) << log;
      if (kind == Planted::Oversized && f.keptAsideWhenOversized) {
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(path.parent_path()))
          if (entry.path().filename().string().rfind(path.filename().string() + ".unreadable-", 0) == 0)
            aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Look(aside[0]), before[i]);
      } else {
        EXPECT_EQ(Look(path), before[i]);
      }
    }
    EXPECT_NE(log.find(test_support::Reason(kind)), std::string::npos) << log;
  }
}

// The lock file itself: a link or a pipe in its place is neither followed nor used; the start is
// refused in one line that names it.
TEST(HostileFiles, ALinkOrPipeInPlaceOfTheLockFileStopsTheStart) {
  for (const bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "pipe" : "link");
    test_support::TempFolder dir;
    const fs::path data = dir.path() / "data", victim = dir.path() / "victim", lock = data / "instance.lock";
    std::ofstream(victim) << "someone else's";
    fs::create_directories(data);
    if (pipe)
      test_support::Plant(lock, Planted::Pipe);
    else
      fs::create_symlink(victim, lock);
    std::ostringstream out, err;
    EXPECT_EQ(app::Main({"--headless", "--fast", "--frames", "3", "--data-dir", data.string()}, out, err), 2);
    EXPECT_NE(err.str().find("the lock file " + lock.string() + " is "), std::string::npos) << err.str();
    EXPECT_EQ(Look(victim), "file: someone else's");
    EXPECT_FALSE(fs::exists(data / "ComData"));
  }
}

}  // namespace
