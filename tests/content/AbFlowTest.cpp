#include <gtest/gtest.h>

#include "foundation/GameManager.h"
#include "foundation/IOHelper.h"
#include "tests/ExpectFaults.h"
#include "tests/content/BootRun.h"

namespace {

using content_test::BootRun;
using startup_test::World;

std::string Reply(const char* file) {
  return startup_test::ReadFile(startup_test::Fixture(std::string("replies/") + file));
}

// The answer of a new player's request, however it goes, never stops the loading scene; it is
// copied into the save only when it is an answer that arrived before the bar reached 100 %.
TEST(AbFlow, TheAnswerReachesTheSaveOnlyWhenItIsGoodAndInTime) {
  const PartialWorldFaults partialWorld;
  struct Case {
    const char* name;
    int status;
    const char* body;
    int frames;
    bool copied;
  };
  const Case cases[] = {
      {"good answer after 30 frames", 200, "good.json", 30, true},
      {"good answer in the last frames of the count", 200, "good.json", 200, true},
      {"status 500", 500, "good.json", 30, false},
      {"refused connection", 0, "empty.txt", 5, false},
      {"garbage", 200, "garbage.txt", 30, false},
      {"wrong kinds", 200, "wrong-kind.json", 30, false},
      {"after the loading ended", 200, "good.json", 400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.http().Script("/event/game_configure/", c.status, Reply(c.body), c.frames);
    BootRun run(w);
    ASSERT_TRUE(run.RunToHome());
    const SaveDataCom& s = SaveDataCom::Instance();
    EXPECT_EQ(s.isOpenRally, c.copied);
    EXPECT_EQ(s.isPlayFightBgm, c.copied);
    EXPECT_EQ(s.GunProp, c.copied ? "B" : "");
    EXPECT_EQ(s.OpenTryGunLv, c.copied ? 5 : 0);
    EXPECT_EQ(s.TryGunLv, c.copied ? 2 : 0);
    EXPECT_EQ(s.TryGunInterval, c.copied ? 10 : 0);
    EXPECT_EQ(s.ArenaOpenGunLevel, c.copied ? 7 : 0);
    // A late answer is still kept by the game manager, for nothing.
    w.rt.StepFrames(300);
    EXPECT_EQ(GameManager::Instance()->isGetConfig, c.status == 200 && std::string(c.body) == "good.json");
    EXPECT_EQ(SaveDataCom::Instance().isOpenRally, c.copied);
    // What was copied reaches the file at the next focus loss.
    w.rt.SendFocus(false);
    const SaveFileRead read = IOHelper::GetData(w.savePath().string());
    ASSERT_TRUE(read.record);
    EXPECT_EQ(read.record->GunProp, c.copied ? "B" : "");
  }
}

TEST(AbFlow, AReturningPlayerAsksNothingAndKeepsTheSettings) {
  const PartialWorldFaults partialWorld;
  World w;
  SaveDataCom returning = SaveDataCom::GetDefaultSaveData();
  returning.MaxGunLevel = 9;
  returning.GunProp = "B";
  returning.isOpenRally = true;
  startup_test::WriteFile(w.savePath(), "");
  ASSERT_TRUE(IOHelper::SetData(w.savePath().string(), returning));
  w.http().Script("/event/game_configure/", 200, Reply("good.json"), 1);
  BootRun run(w);
  ASSERT_TRUE(run.RunToHome());
  EXPECT_TRUE(w.http().requests().empty());
  EXPECT_EQ(SaveDataCom::Instance().GunProp, "B");
  EXPECT_EQ(SaveDataCom::Instance().MaxGunLevel, 9);
}

}  // namespace
