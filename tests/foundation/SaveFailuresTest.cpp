// A save that cannot be read or written: nothing is lost, nothing is overwritten, and the player
// is told in words (engine::Log::User: printed whatever the log switch says), not only in the log.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <future>

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Platform.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveManagerCom.h"
#include "tests/ExpectFaults.h"
#include "tests/SpecialFiles.h"
#include "tests/foundation/SaveRecords.h"
#include "tests/foundation/StartupHarness.h"

namespace {

using startup_test::World;

// What the player was told during a test (the lines a window would show too).
struct Player {
  std::vector<std::string> told;
  const std::vector<std::string>& All() {
    for (std::string& m : engine::Log::TakeUserMessages()) told.push_back(std::move(m));
    return told;
  }
  bool Told(const std::string& fragment) {
    const auto& all = All();
    return std::any_of(all.begin(), all.end(),
                       [&](const std::string& m) { return m.find(fragment) != std::string::npos; });
  }
};

// Makes a file unreadable for this process for as long as it lives: as root (who reads every
// file) the process reads as another user; otherwise the file loses its permissions.
class Unreadable {
 public:
  explicit Unreadable(const std::filesystem::path& file) : file_(file) {
    if (::geteuid() == 0) {
      asOther_ = ::seteuid(65534) == 0;
    } else {
      ::chmod(file_.c_str(), 0);
    }
  }
  ~Unreadable() {
    if (asOther_)
      EXPECT_EQ(::seteuid(0), 0);
    else
      ::chmod(file_.c_str(), 0600);
  }
  Unreadable(const Unreadable&) = delete;
  Unreadable& operator=(const Unreadable&) = delete;

 private:
  std::filesystem::path file_;
  bool asOther_ = false;
};

TEST(SaveFailures, AFileThatCannotBeOpenedIsLeftAsItIsAndTheRunSavesNothing) {
  const ExpectFaults declared{"SaveManagerCom: cannot create the save folder: cannot create folder ",
                              "SaveManagerCom: not saved: the save file could not be read at start an",
                              "SaveManagerCom: the save file cannot be read (it cannot be opened: Per",
                              "The saved game "};
  World w;
  Player player;
  ASSERT_TRUE(IOHelper::CreateDirectory(w.saveFolder().string()));
  const SaveDataCom played = startup_test::PlayedRecord();
  ASSERT_TRUE(IOHelper::SetData(w.savePath().string(), played));
  const std::string before = startup_test::ReadFile(w.savePath());
  {
    Unreadable lock(w.savePath());
    engine::LogCapture log;
    engine::Entity::Create("save")->Add<SaveManagerCom>();
    EXPECT_EQ(SaveDataCom::Instance(), SaveDataCom::GetDefaultSaveData());
    EXPECT_FALSE(SaveManagerCom::Saving());
    EXPECT_TRUE(player.Told("cannot be read: it cannot be opened: Permission denied"));
    EXPECT_TRUE(player.Told("will not save"));
    SaveDataCom::Instance().DiamondNum = 5;
    EXPECT_FALSE(SaveManagerCom::Save());
    w.rt.SendFocus(false);
    w.rt.Quit();
  }
  // Never moved aside, never written over.
  EXPECT_EQ(w.CountBeside("ComSave.unreadable-"), 0);
  EXPECT_EQ(startup_test::ReadFile(w.savePath()), before);
  const SaveFileRead read = IOHelper::GetData(w.savePath().string());
  ASSERT_TRUE(read.record) << read.error;
  EXPECT_EQ(*read.record, played);
}

TEST(SaveFailures, ASaveWhoseFolderWentMakesTheFolderAgain) {
  World w;
  engine::Entity::Create("save")->Add<SaveManagerCom>();
  std::filesystem::remove_all(w.saveFolder());
  SaveDataCom::Instance().DiamondNum = 9;
  EXPECT_TRUE(SaveManagerCom::Save());
  const SaveFileRead read = IOHelper::GetData(w.savePath().string());
  ASSERT_TRUE(read.record) << read.error;
  EXPECT_EQ(read.record->DiamondNum, 9);
}

TEST(SaveFailures, AFolderInPlaceOfTheSaveIsNamedAsAFolderAndLeftAlone) {
  const ExpectFaults declared{"SaveManagerCom: not saved: the save file could not be read at start an",
                              "SaveManagerCom: the save file cannot be read (it is a folder, not a sa",
                              "The saved game "};
  World w;
  Player player;
  std::filesystem::create_directories(w.savePath() / "inside");
  engine::LogCapture log;
  engine::Entity::Create("save")->Add<SaveManagerCom>();
  EXPECT_EQ(SaveDataCom::Instance(), SaveDataCom::GetDefaultSaveData());
  EXPECT_TRUE(log.ContainsError("it is a folder, not a save file"));
  EXPECT_FALSE(log.Contains("empty"));
  EXPECT_TRUE(player.Told("it is a folder, not a save file"));
  EXPECT_FALSE(SaveManagerCom::Save());
  EXPECT_TRUE(std::filesystem::is_directory(w.savePath() / "inside"));
  EXPECT_EQ(w.CountBeside("ComSave.unreadable-"), 0);
}

// A link to a device or a pipe in place of the save is not read (it would never end, or wait for
// a writer): it is left as it is and the run saves nothing. A file far larger than any save is not
// one: it is kept aside as a damaged file is.
TEST(SaveFailures, ADeviceOrPipeIsLeftAloneAndAnOversizedFileIsKeptAside) {
  const ExpectFaults declared{"SaveManagerCom: not saved: the save file could not be read at start an",
                              "SaveManagerCom: the save file cannot be read (it is a device, not a fi",
                              "SaveManagerCom: the save file cannot be read (it is a pipe, not a file",
                              "SaveManagerCom: the save file is unreadable (it is larger than 1 MB); ",
                              "The saved game ",
                              "The saved game is damaged (it is larger than 1 MB) and a new game star"};
  for (test_support::Planted kind :
       {test_support::Planted::DeviceLink, test_support::Planted::Pipe, test_support::Planted::Oversized}) {
    SCOPED_TRACE(test_support::Name(kind));
    World w;
    Player player;
    test_support::Plant(w.savePath(), kind, IOHelper::kMaxFileBytes);
    const std::string before = test_support::Look(w.savePath());
    engine::Entity::Create("save")->Add<SaveManagerCom>();
    EXPECT_EQ(SaveDataCom::Instance(), SaveDataCom::GetDefaultSaveData());
    EXPECT_TRUE(player.Told(test_support::Reason(kind)));
    if (kind == test_support::Planted::Oversized) {
      EXPECT_TRUE(player.Told("The saved game is damaged (it is larger than 1 MB)"));
      EXPECT_EQ(w.CountBeside("ComSave.unreadable-"), 1);
      EXPECT_TRUE(SaveManagerCom::Save());
      continue;
    }
    EXPECT_TRUE(player.Told("will not save"));
    EXPECT_FALSE(SaveManagerCom::Save());
    w.rt.SendFocus(false);
    EXPECT_EQ(test_support::Look(w.savePath()), before);
    EXPECT_EQ(w.CountBeside("ComSave.unreadable-"), 0);
  }
}

TEST(SaveFailures, ADamagedFileIsKeptAsideAndThePlayerIsToldWhere) {
  const ExpectFaults declared{"SaveManagerCom: the save file is unreadable (cannot decrypt the file: ",
                              "The saved game is damaged (cannot decrypt the file: not Base64: the le"};
  World w;
  Player player;
  startup_test::WriteFile(w.savePath(), "not a save");
  engine::Entity::Create("save")->Add<SaveManagerCom>();
  SaveDataCom::Instance();
  EXPECT_TRUE(player.Told("The saved game is damaged"));
  EXPECT_TRUE(player.Told("ComSave.unreadable-"));
  EXPECT_TRUE(SaveManagerCom::Saving());
  EXPECT_TRUE(SaveManagerCom::Save());
}

// A disk that fills up: the old file stays whole, the player hears it once, and again when a
// save works once more; alike when the file is written at once and on the background writer.
TEST(SaveFailures, AFullDiskKeepsTheOldFileAndIsToldThenTheNextGoodSaveIsToldToo) {
  const ExpectFaults declared{"Progress is not being saved (cannot write ",
                              "SaveManagerCom: the record was not saved: cannot write "};
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "background writer" : "written at once");
    World w;
    if (background) w.platform->WriteInBackground(w.rt);
    Player player;
    engine::Clock::SetIso("2026-12-18T20:00:00+08:00");
    engine::Entity::Create("save")->Add<SaveManagerCom>();
    SaveDataCom::Instance().DiamondNum = 1;
    ASSERT_TRUE(SaveManagerCom::Save());
    ASSERT_TRUE(engine::Platform::FlushWrites());
    const std::string before = startup_test::ReadFile(w.savePath());

    IOHelper::SetWriteFault(ENOSPC);
    SaveDataCom::Instance().DiamondNum = 2;
    w.rt.SendFocus(false);
    w.rt.SendFocus(true);
    w.rt.SendFocus(false);
    EXPECT_EQ(startup_test::ReadFile(w.savePath()), before);
    EXPECT_TRUE(engine::FileIO::Leftovers(w.savePath()).empty());
    std::vector<std::string> told = player.All();
    ASSERT_EQ(told.size(), 1u) << "told once, not at every failed save";
    EXPECT_NE(told[0].find("Progress is not being saved"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("No space left on device"), std::string::npos) << told[0];

    IOHelper::SetWriteFault(0);
    w.rt.SendFocus(false);
    told = player.All();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], "Progress is being saved again.");
    const SaveFileRead read = IOHelper::GetData(w.savePath().string());
    ASSERT_TRUE(read.record);
    EXPECT_EQ(read.record->DiamondNum, 2);
    // Read from the disk itself, not from what is still queued.
    EXPECT_EQ(IOHelper::ReadText(startup_test::ReadFile(w.savePath())).record->DiamondNum, 2);
  }
}

// With the background writer the save is read back before it reaches the disk, and a first-run
// record still queued counts as a save file.
TEST(SaveFailures, AQueuedSaveIsReadBackBeforeItIsWritten) {
  World w;
  w.platform->WriteInBackground(w.rt);
  std::promise<void> entered, released;
  // Holds the writer's thread so the save stays queued behind it.
  engine::FileWriter::Installed()->Write(w.saveFolder() / "blocker", "x",
                                         [&](const std::filesystem::path&, std::string_view, std::string*) {
                                           entered.set_value();
                                           released.get_future().wait();
                                           return true;
                                         });
  entered.get_future().wait();
  ASSERT_TRUE(IOHelper::CreateDirectory(w.saveFolder().string()));
  const SaveDataCom played = startup_test::PlayedRecord();
  bool told = false;
  ASSERT_TRUE(IOHelper::SetDataLater(w.savePath().string(), played, [&](bool ok, const std::string&) { told = ok; }));
  EXPECT_FALSE(std::filesystem::exists(w.savePath()));
  EXPECT_FALSE(IOHelper::Missing(w.savePath().string()));
  SaveFileRead read = IOHelper::GetData(w.savePath().string());
  ASSERT_TRUE(read.record) << read.error;
  EXPECT_EQ(*read.record, played);
  released.set_value();
  EXPECT_TRUE(engine::Platform::FlushWrites());
  EXPECT_TRUE(told);
  read = IOHelper::ReadText(startup_test::ReadFile(w.savePath()));
  ASSERT_TRUE(read.record) << read.error;
  EXPECT_EQ(*read.record, played);
}

}  // namespace
