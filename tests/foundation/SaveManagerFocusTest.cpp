/*
 * Drives focus loss, focus gain and quit through a started World and checks when the save record
 * held in memory reaches the file. The fixture pins the clock and adds the save manager; the tests
 * then edit SaveDataCom::Instance(), send an event through w.rt and look at the result from two
 * sides. WriteCounter tells how many writes completed, while SavedRecord reads the file back, so a
 * change in memory can't pass for a saved one.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "foundation/ComEventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveManagerCom.h"
#include "tests/ExpectFaults.h"
#include "tests/foundation/StartupHarness.h"

namespace {

using engine::DateTime;
using startup_test::World;

int g_freshMainUI = 0;
void OnFreshMainUI() { ++g_freshMainUI; }

// Counts whole writes of the save file.
struct WriteCounter {
  WriteCounter() {
    // The hook captures this, so the counter has to stay at its address while installed; the
    // destructor clears the hook before that address goes stale.
    IOHelper::SetWriteStepHook([this](IOHelper::WriteStep step) {
      if (step == IOHelper::WriteStep::Renamed) ++writes;
    });
  }
  ~WriteCounter() { IOHelper::SetWriteStepHook(nullptr); }
  int writes = 0;
};

// A failed read marks the test as failed but still returns a default record, because a fatal
// ASSERT can't be used in a function that returns a value.
SaveDataCom SavedRecord(const World& w) {
  const SaveFileRead read = IOHelper::GetData(w.savePath().string());
  EXPECT_TRUE(read.record) << read.error;
  return read.record ? *read.record : SaveDataCom{};
}

class SaveManagerFocus : public ::testing::Test {
  // Declared ahead of w, so it is constructed before the world and destroyed after it.
  PartialWorldFaults partialWorld_;

 protected:
  void SetUp() override {
    engine::Clock::SetIso("2026-12-18T20:00:00+08:00");
    engine::Entity::Create("save")->Add<SaveManagerCom>();
    // The counter is a global and would otherwise carry over from an earlier test in the same
    // process.
    g_freshMainUI = 0;
  }
  World w;
};

TEST_F(SaveManagerFocus, FocusLossThenQuitWritesTwiceWithTheQuitTimeMovedToNow) {
  WriteCounter counter;
  w.rt.SendFocus(false);
  EXPECT_EQ(counter.writes, 1);
  const SaveDataCom afterFocusLoss = SavedRecord(w);
  EXPECT_EQ(afterFocusLoss.LastQuitGameTime.ToIsoString(), "2026-12-18T20:00:00.0000000+08:00");
  // The game manager's daily reset ran first: the open time moved forward as well.
  EXPECT_EQ(afterFocusLoss.LastOpenGameTime.ToIsoString(), "2026-12-18T20:00:00.0000000+08:00");
  // Time has to pass here, since the last check wants a quit time strictly later than the first
  // one.
  w.rt.StepSeconds(2);
  w.rt.Quit();
  EXPECT_EQ(counter.writes, 2);
  EXPECT_GT(SavedRecord(w).LastQuitGameTime, afterFocusLoss.LastQuitGameTime);
}

TEST_F(SaveManagerFocus, TheQuitTimeNeverMovesBack) {
  WriteCounter counter;
  const DateTime later = DateTime::FromParts(2027, 3, 1, 9, 0, 0, 0, 480);
  SaveDataCom::Instance().LastQuitGameTime = later;
  SaveDataCom::Instance().LastOpenGameTime = later;
  // The clock was set back (the player changed the phone's date).
  w.rt.SendFocus(false);
  EXPECT_EQ(counter.writes, 1);
  EXPECT_EQ(SavedRecord(w).LastQuitGameTime.ToIsoString(), later.ToIsoString());
  EXPECT_EQ(SavedRecord(w).LastOpenGameTime.ToIsoString(), later.ToIsoString());
  // The same instant in another zone is not later either.
  SaveDataCom::Instance().LastQuitGameTime = DateTime::FromParts(2026, 12, 18, 13, 0, 0, 0, 0);
  w.rt.SendFocus(false);
  // 13:00 at offset 0 is 21:00 at +08:00, an hour ahead of the pinned clock, so the stored time
  // stays. Comparing the clock faces alone would rank 13:00 before 20:00 and replace it; the
  // +00:00 shows that the stored value was kept.
  EXPECT_EQ(SavedRecord(w).LastQuitGameTime.ToIsoString(), "2026-12-18T13:00:00.0000000+00:00");
}

TEST_F(SaveManagerFocus, RegainingFocusWritesNothingAndAsksTheHomeScreenToRedraw) {
  ComEventCenter::AddListener(ComEventTypeEnum::FreshMainUI, CallBack<>(&OnFreshMainUI));
  const std::string before = startup_test::ReadFile(w.savePath());
  WriteCounter counter;
  // Makes memory differ from the file, so a write would show in the byte comparison below.
  SaveDataCom::Instance().DiamondNum = 500;
  w.rt.SendFocus(true);
  EXPECT_EQ(counter.writes, 0);
  EXPECT_EQ(g_freshMainUI, 1);
  EXPECT_EQ(startup_test::ReadFile(w.savePath()), before);
}

TEST_F(SaveManagerFocus, ChangesInMemoryReachTheFileAtTheNextFocusLoss) {
  SaveDataCom::Instance().DiamondNum = 321;
  SaveDataCom::Instance().SpaceUseList = std::vector<int>{3, -1, -1};
  EXPECT_EQ(SavedRecord(w).DiamondNum, 0);
  w.rt.SendFocus(false);
  EXPECT_EQ(SavedRecord(w).DiamondNum, 321);
  EXPECT_EQ(SavedRecord(w).SpaceUseList, (std::vector<int>{3, -1, -1}));
}

TEST_F(SaveManagerFocus, AnInactiveSaveManagerSavesNothing) {
  WriteCounter counter;
  engine::FindFirst<SaveManagerCom>()->entity().SetActive(false);
  w.rt.SendFocus(false);
  EXPECT_EQ(counter.writes, 0);
}

}  // namespace
