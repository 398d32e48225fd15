// The stamina meter: countdown, regeneration, the pause at 0 with its refill offer, the bar,
// and the two preference keys across a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/World.h"
#include "tests/foundation/TiliWorld.h"

using engine::Time;
using tili_test::DataFolder;
using tili_test::MakeMeter;
using tili_test::Meter;
using tili_test::World;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

nlohmann::json PrefsFile(const DataFolder& folder) {
  std::ifstream in(folder.path() / "Preferences.json");
  std::stringstream s;
  s << in.rdbuf();
  return nlohmann::json::parse(s.str(), nullptr, false);
}

void StepGameSeconds(engine::Runtime& rt, double seconds) {
  // Whole frames of 1/60 s; the time scale applies.
  rt.StepFrames(static_cast<int>(seconds * 60.0 + 0.5), kFrame);
}

}  // namespace

TEST(TiliCountdown, TextForStaminaAndCountedSeconds) {
  struct Case {
    int stamina;
    float counted;
    const char* text;
  };
  const Case cases[] = {
      {47, 0, "01:30:00"},        // 3 points to go
      {3, 0, "23:30:00"},         // 47 points: 23.5 h
      {0, 0, "25:00:00"},         // 25 h: the hours run on past a day
      {0, 112, "24:58:08"},       // 24 h 58 min 8 s
      {49, 0, "00:30:00"},        // one point
      {48, 10.5f, "00:59:49"},    // 3589.5 s left: seconds are cut, not rounded
      {49, 1799.5f, "00:00:00"},  // half a second left
      {1, 1800, "24:00:00"},      // exactly 24 h left
      {1, 1911.5f, "23:58:08"},   // just under a day
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stamina << " points, " << c.counted << " s");
    EXPECT_EQ(TiliManager::CountdownText(c.stamina, c.counted), c.text);
  }
}

TEST(TiliCountdown, MeterShowsTheStoredStateOnItsFirstFrame) {
  struct Case {
    int stamina;
    const char* text;
  };
  // Full (50, or above after a video) shows no countdown at all.
  for (const Case& c : {Case{47, "01:30:00"}, Case{3, "23:30:00"}, Case{0, "25:00:00"}, Case{50, ""}, Case{70, ""}}) {
    SCOPED_TRACE(c.stamina);
    DataFolder folder;
    World w(folder.path());
    TiliManager::SetTili(c.stamina);
    Meter m = MakeMeter();
    w.rt.Step(0);  // a frame that carries no time
    EXPECT_EQ(m.tili->leftTime_text.Get(), &m.text());
    EXPECT_EQ(m.text().text(), c.text);
  }
}

TEST(TiliRegeneration, FreshInstallStartsFullWithAnEmptyCountdown) {
  DataFolder folder;
  World w(folder.path());
  EXPECT_EQ(TiliManager::tili(), 50);
  Meter m = MakeMeter();
  w.rt.StepFrames(3, kFrame);
  EXPECT_EQ(m.text().text(), "");
  EXPECT_EQ(m.tili->tempTime, 0.0f);
  EXPECT_EQ(TiliManager::tili(), 50);
}

TEST(TiliRegeneration, APointEvery1800GameSecondsBelowFull) {
  DataFolder folder;
  World w(folder.path());
  TiliManager::SetTili(49);
  w.platform->preferences().SetFloat("tempTime", 1800.0f - 0.01f);
  Meter m = MakeMeter();
  w.rt.Step(kFrame);  // carries the count past 1800
  EXPECT_EQ(TiliManager::tili(), 50);
  EXPECT_EQ(m.tili->tempTime, 0.0f) << "the excess over 1800 is dropped";
  EXPECT_EQ(m.text().text(), "00:00:00") << "the frame of the new point still shows the countdown";
  EXPECT_EQ(PrefsFile(folder)["tili"]["int"], 50) << "written at once";
  w.rt.Step(kFrame);
  EXPECT_EQ(m.text().text(), "");
  EXPECT_EQ(TiliManager::tili(), 50) << "no regeneration above 49";
}

TEST(TiliRegeneration, HaltsWhileGameTimeIsPaused) {
  DataFolder folder;
  World w(folder.path());
  TiliManager::SetTili(10);
  Meter m = MakeMeter();
  w.rt.StepFrames(60, kFrame);
  const float counted = m.tili->tempTime;
  EXPECT_NEAR(counted, 1.0f, 1e-3);
  Time::SetTimeScale(0);
  w.rt.StepFrames(600, kFrame);
  EXPECT_EQ(m.tili->tempTime, counted);
  Time::SetTimeScale(2);
  w.rt.StepFrames(60, kFrame);
  EXPECT_NEAR(m.tili->tempTime, counted + 2.0f, 1e-3);
}

TEST(TiliPause, SpendingTheLastPointPausesAndClosingRestoresTheRecordedScale) {
  // The scale running before the pause (a fever at 0.2), and whether the fever ended during
  // the pause (asking for 1, which is recorded instead of applied).
  struct Case {
    float before;
    bool restoreRequested;
    float after;
  };
  for (const Case& c : {Case{1.0f, false, 1.0f}, Case{0.2f, false, 0.2f}, Case{0.2f, true, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << "before " << c.before << (c.restoreRequested ? ", restore asked" : ""));
    DataFolder folder;
    World w(folder.path());
    TiliManager::SetTili(1);
    Meter m = MakeMeter();
    w.rt.Step(kFrame);
    Time::SetTimeScale(c.before);
    EXPECT_FALSE(TiliManager::PauseHeld());

    m.tili->AddTili(-1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(TiliManager::PauseHeld());
    EXPECT_TRUE(m.offer().activeSelf());
    EXPECT_TRUE(m.bar().activeSelf());
    EXPECT_EQ(TiliManager::tili(), 0);
    EXPECT_EQ(m.fill().fillAmount(), 0.0f);

    // An empty meter asked again (the next tap) keeps the first recorded scale.
    m.tili->AddTili(0);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    if (c.restoreRequested) TiliManager::RequestTimeScale(1.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the pause holds";

    const float counted = m.tili->tempTime;
    w.rt.StepSeconds(10, kFrame);
    EXPECT_TRUE(m.bar().activeSelf()) << "the bar's timer stands still in the pause";
    EXPECT_EQ(m.tili->tempTime, counted);

    m.button("close").Press();
    EXPECT_FALSE(m.offer().activeSelf());
    EXPECT_FALSE(TiliManager::PauseHeld());
    EXPECT_FLOAT_EQ(Time::timeScale(), c.after);
    EXPECT_EQ(TiliManager::tili(), 0) << "closing gives nothing";
    // The bar hides 3 s of game time after the game resumes.
    Time::SetTimeScale(1);
    StepGameSeconds(w.rt, 2.9);
    EXPECT_TRUE(m.bar().activeSelf());
    StepGameSeconds(w.rt, 0.2);
    EXPECT_FALSE(m.bar().activeSelf());
  }
}

TEST(TiliPause, RequestTimeScaleAppliesAtOnceWithoutAPause) {
  DataFolder folder;
  World w(folder.path());
  Meter m = MakeMeter();
  w.rt.Step(kFrame);
  TiliManager::RequestTimeScale(0.1f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  m.tili->AddTili(-1);  // 49 left: no pause
  TiliManager::RequestTimeScale(1.0f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST(TiliPause, AMeterDestroyedWhilePausingReleasesThePause) {
  // Destroyed with the game still paused it gives the recorded scale back; destroyed after a
  // scene switch already set the scale to 1, it leaves that scale alone.
  for (bool switchedFirst : {false, true}) {
    SCOPED_TRACE(switchedFirst ? "scale set before the meter goes" : "meter goes in the pause");
    DataFolder folder;
    World w(folder.path());
    TiliManager::SetTili(0);
    Meter m = MakeMeter();
    w.rt.Step(kFrame);
    Time::SetTimeScale(0.5f);
    m.tili->AddTili(0);
    ASSERT_TRUE(TiliManager::PauseHeld());
    if (switchedFirst) Time::SetTimeScale(1);
    engine::DestroyNow(m.canvas);
    EXPECT_FALSE(TiliManager::PauseHeld());
    EXPECT_FLOAT_EQ(Time::timeScale(), switchedFirst ? 1.0f : 0.5f);
    TiliManager::RequestTimeScale(0.2f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f) << "no pause left to hold it";
  }
}

TEST(TiliRefill, ScriptedVideoPaysTwentyPoints) {
  DataFolder folder;
  World w(folder.path());
  engine::AdSimulator& ads = w.platform->ads();
  ads.ScriptVideo(engine::AdSimulator::VideoOutcome::Rewarded);
  TiliManager::SetTili(1);
  Meter m = MakeMeter();
  w.rt.StepFrames(5, kFrame);
  ASSERT_TRUE(ads.IsRewardedVideoAvailable());

  m.tili->AddTili(-1);
  ASSERT_EQ(Time::timeScale(), 0.0f);
  m.button("watch rv").Press();
  EXPECT_FALSE(m.offer().activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the game resumes while the video plays";
  EXPECT_EQ(TiliManager::tili(), 0) << "the reward waits for the SDK";
  EXPECT_TRUE(w.adMgr->HasPendingReward());
  w.rt.StepFrames(20, kFrame);
  EXPECT_EQ(TiliManager::tili(), 20);
  EXPECT_FLOAT_EQ(m.fill().fillAmount(), 0.4f);
  EXPECT_EQ(PrefsFile(folder)["tili"]["int"], 20);
  w.rt.StepFrames(20, kFrame);
  EXPECT_EQ(TiliManager::tili(), 20) << "paid once";
}

TEST(TiliRefill, VideoOutcomesThatPayNothing) {
  // No video ready, or no ad wrapper at all: "watch rv" only closes and resumes. A video closed
  // without its reward pays nothing. The empty meter pauses again on the next spend.
  enum class Setup { NoVideo, NoWrapper, ClosedWithoutReward };
  for (Setup setup : {Setup::NoVideo, Setup::NoWrapper, Setup::ClosedWithoutReward}) {
    SCOPED_TRACE(static_cast<int>(setup));
    DataFolder folder;
    World w(folder.path(), setup != Setup::NoWrapper);
    engine::AdSimulator& ads = w.platform->ads();
    if (setup == Setup::NoVideo) ads.SetVideoFill(false);
    if (setup == Setup::ClosedWithoutReward) ads.ScriptVideo(engine::AdSimulator::VideoOutcome::ClosedWithoutReward);
    TiliManager::SetTili(0);
    Meter m = MakeMeter();
    w.rt.StepFrames(5, kFrame);
    ASSERT_EQ(ads.IsRewardedVideoAvailable(), setup == Setup::ClosedWithoutReward);
    m.tili->AddTili(0);
    m.button("watch rv").Press();
    EXPECT_FALSE(m.offer().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    w.rt.StepFrames(20, kFrame);
    EXPECT_EQ(TiliManager::tili(), 0);
    m.tili->AddTili(0);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(m.offer().activeSelf());
  }
}

TEST(TiliRefill, TheRewardIsBoundToTheMeter) {
  // Handed to the wrapper with the meter as its owner: a reward arriving after the meter is
  // gone is dropped, and the wrapper can forget the meter's reward.
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "meter destroyed" : "reward dropped by owner");
    DataFolder folder;
    World w(folder.path());
    TiliManager::SetTili(0);
    Meter m = MakeMeter();
    w.rt.StepFrames(5, kFrame);
    m.tili->AddTili(0);
    m.button("watch rv").Press();
    ASSERT_TRUE(w.adMgr->HasPendingReward());
    if (destroy) {
      engine::DestroyNow(m.canvas);
    } else {
      w.adMgr->DropReward(m.tili);
      EXPECT_FALSE(w.adMgr->HasPendingReward());
    }
    w.rt.StepFrames(20, kFrame);
    EXPECT_EQ(TiliManager::tili(), 0);
  }
}

TEST(TiliBar, ShownForThreeGameSecondsAfterEachChange) {
  DataFolder folder;
  World w(folder.path());
  Meter m = MakeMeter();
  w.rt.Step(kFrame);
  EXPECT_FALSE(m.bar().activeSelf()) << "hidden as authored until a change";
  m.tili->AddTili(-1);
  EXPECT_TRUE(m.bar().activeSelf());
  EXPECT_FLOAT_EQ(m.fill().fillAmount(), 49.0f / 50.0f);
  StepGameSeconds(w.rt, 2.0);
  m.tili->AddTili(-1);  // a new change starts the 3 s again
  StepGameSeconds(w.rt, 2.9);
  EXPECT_TRUE(m.bar().activeSelf());
  StepGameSeconds(w.rt, 0.2);
  EXPECT_FALSE(m.bar().activeSelf());
  EXPECT_FALSE(m.tili->startTimer);
  EXPECT_FLOAT_EQ(m.fill().fillAmount(), 48.0f / 50.0f);
  // Regeneration alone does not show the bar.
  w.platform->preferences().SetFloat("tempTime", 0);
  m.tili->tempTime = 1799.99f;
  w.rt.Step(kFrame);
  EXPECT_EQ(TiliManager::tili(), 49);
  EXPECT_FALSE(m.bar().activeSelf());
}

TEST(TiliPreferences, WrittenAtOnceAndReadAfterARestart) {
  DataFolder folder;
  {
    World w(folder.path());
    Meter m = MakeMeter();
    w.rt.Step(kFrame);
    m.tili->AddTili(-3);
    EXPECT_EQ(PrefsFile(folder)["tili"]["int"], 47) << "the file holds the change before any frame";
    // "tempTime" is first written after 1 s of game time, then every 10 s.
    StepGameSeconds(w.rt, 0.5);
    EXPECT_FALSE(PrefsFile(folder).contains("tempTime"));
    StepGameSeconds(w.rt, 0.6);
    const float first = PrefsFile(folder)["tempTime"]["float"].get<float>();
    EXPECT_NEAR(first, 1.0f, 0.05f);
    StepGameSeconds(w.rt, 9.0);
    EXPECT_EQ(PrefsFile(folder)["tempTime"]["float"].get<float>(), first) << "not before the next 10 s";
    StepGameSeconds(w.rt, 1.0);
    EXPECT_NEAR(PrefsFile(folder)["tempTime"]["float"].get<float>(), 11.0f, 0.05f);
  }
  {
    World w(folder.path());
    EXPECT_EQ(TiliManager::tili(), 47);
    Meter m = MakeMeter();
    w.rt.Step(0);
    EXPECT_NEAR(m.tili->tempTime, 11.0f, 0.05f) << "the counted seconds come back on the first frame";
    EXPECT_EQ(m.text().text(), TiliManager::CountdownText(47, m.tili->tempTime));
  }
}

TEST(TiliPreferences, WithoutThePlatformStaminaLastsAsLongAsTheRuntime) {
  ASSERT_FALSE(engine::Platform::Started());
  {
    engine::Runtime rt;
    EXPECT_EQ(TiliManager::tili(), 50);
    TiliManager::SetTili(3);
    rt.StepFrames(2);
    EXPECT_EQ(TiliManager::tili(), 3);
  }
  engine::Runtime next;
  EXPECT_EQ(TiliManager::tili(), 50) << "a new world starts full, as a fresh install does";
}
