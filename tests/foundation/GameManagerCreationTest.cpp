/*
 * Runs the game manager's creation inside a scripted startup world and checks its visible effects:
 * the order of asset loads and requests, the state at each load, the listeners, the console log
 * switch and the weak-device flag. A process-wide recorder serves the text assets and merges loads
 * and HTTP requests into one list, adding the requests sent since the last event before each new
 * load. Recording is on only around the manager's creation in the first test; the others set up a
 * world, let the manager be created and look at the results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/RegexTable.h"
#include "foundation/ComEventCenter.h"
#include "foundation/Configuration.h"
#include "foundation/DailyAdGift.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/GunItemsCollection.h"
#include "merge/ComposeGameController.h"
#include "shooting/levels/LevelData.h"
#include "tests/ExpectFaults.h"
#include "tests/foundation/StartupHarness.h"

namespace {

using startup_test::World;

// What the manager does while it is created, as one sequence: every text asset it loads (read
// from the assets folder as the engine's own provider does) and every request it sends.
struct Recorder {
  static Recorder& Get() {
    static Recorder r;
    return r;
  }
  void Install() {
    // Registration happens once per process. The lambdas capture nothing and reach the recorder
    // through Get(), so a later test only changes its fields.
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::Assets::RegisterProvider<engine::TextAsset>(
        [](const std::string& path) { return Get().Load(path); },
        [](const std::string& folder) {
          // Names are returned as folder plus stem, without ".json", because Load appends that
          // extension itself.
          std::vector<std::string> out;
          // With an error code the iterator reports a folder that cannot be opened as an empty
          // listing instead of throwing.
          std::error_code ec;
          for (const auto& e : std::filesystem::directory_iterator(engine::Assets::Root() / folder, ec))
            if (e.path().extension() == ".json")
              out.push_back((std::filesystem::path(folder) / e.path().stem()).string());
          // Directory iteration has no defined order, so sorting makes the list the same on every
          // machine.
          std::sort(out.begin(), out.end());
          return out;
        });
  }
  std::shared_ptr<engine::TextAsset> Load(const std::string& path) {
    // Refused before anything is noted, so such a path reads no file and leaves no event.
    if (path.find("..") != std::string::npos) return nullptr;
    if (on) {
      // Must come before the load is added, or requests sent earlier would appear after it.
      Note();
      events.push_back("load " + path);
      // Called before the file is read, so the callback sees the manager as it was when it asked,
      // without the asset.
      if (onLoad) onLoad(path);
    }
    std::ifstream in(engine::Assets::Root() / (path + ".json"), std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    auto asset = std::make_shared<engine::TextAsset>();
    asset->path = path;
    asset->name = std::filesystem::path(path).filename().string();
    asset->text = text.str();
    return asset;
  }
  // Requests sent since the last event come before it.
  void Note() {
    if (!http) return;
    // requestsSeen is a cursor into the client's growing list: with 1 seen and 3 sent, the loop
    // adds entries 1 and 2 and stops at 3.
    for (; requestsSeen < http->requests().size(); ++requestsSeen)
      events.push_back("request " + http->requests()[requestsSeen].url);
  }
  bool on = false;
  // Borrowed from the running test's World, so it has to be null again before that World ends.
  engine::ScriptedHttpClient* http = nullptr;
  size_t requestsSeen = 0;
  std::vector<std::string> events;
  std::function<void(const std::string&)> onLoad;
};

TEST(GameManagerCreation, RunsItsStepsInOrder) {
  const PartialWorldFaults partialWorld;
  World w;
  Recorder& rec = Recorder::Get();
  rec.Install();
  rec.events.clear();
  rec.http = &w.http();
  // The cursor counts within the client set just above, so a new client needs it back at 0.
  rec.requestsSeen = 0;
  // A start value other than 60 makes the moment visible at which creation sets the frame rate.
  engine::Time::SetTargetFrameRate(-1);
  // What the manager holds when each asset is asked for.
  std::vector<std::string> states;
  rec.onLoad = [&states](const std::string& path) {
    // Reads the static pointer, since these loads run while Instance() is still creating the
    // manager and has not returned.
    GameManager* m = GameManager::instance.Get();
    if (!m) return states.push_back(path + ": no manager");
    states.push_back(path + ": config " + std::to_string(m->Config.has_value()) + ", gifts " +
                     std::to_string(!m->DailyAdGift.empty()) + ", table " + std::to_string(m->LevelData.has_value()) +
                     ", init " + std::to_string(m->isInit) + ", fps " +
                     std::to_string(engine::Time::targetFrameRate()) + ", listeners " +
                     std::to_string(EventCenter::ListenerCount(EventTypeEnum::GameOver)) + ", reward gun " +
                     std::to_string(m->RewardGunInArena));
  };
  rec.on = true;
  GameManager* m = GameManager::Instance();
  // Collects requests sent after the last load, which no further load would bring into the list.
  rec.Note();
  rec.on = false;
  // The recorder outlives this test, while the callback refers to the local states and http to
  // this World's client. Both are dropped before the first ASSERT, which may leave the test early.
  rec.onLoad = nullptr;
  rec.http = nullptr;
  ASSERT_NE(m, nullptr);

  EXPECT_EQ(rec.events,
            (std::vector<std::string>{
                "load Config/Config", "load Data/DailyAdGift", "load Data/MaskWord", "load AssetsBundle/LevelInfo",
                "request https://config.test/event/game_configure/", "load AssetsBundle/WaveTarget"}));
  // Each line shows the state before that asset arrives, so config turns 1 only at the second
  // load. The table, the init flag, the frame rate and the listener all change between LevelInfo
  // and WaveTarget.
  EXPECT_EQ(states,
            (std::vector<std::string>{
                "Config/Config: config 0, gifts 0, table 0, init 0, fps -1, listeners 0, reward gun -1",
                "Data/DailyAdGift: config 1, gifts 0, table 0, init 0, fps -1, listeners 0, reward gun -1",
                "Data/MaskWord: config 1, gifts 1, table 0, init 0, fps -1, listeners 0, reward gun -1",
                "AssetsBundle/LevelInfo: config 1, gifts 1, table 0, init 0, fps -1, listeners 0, reward gun -1",
                "AssetsBundle/WaveTarget: config 1, gifts 1, table 1, init 1, fps 60, listeners 1, reward gun -1",
            }));
  // After the last steps: the tuning asset and the device check.
  EXPECT_NE(m->WaveTargetInfo, nullptr);
  EXPECT_FALSE(m->isLowEffect);
  EXPECT_TRUE(m->entity().scene()->isPersistent());
  // The banned words come one frame later; the gun assets and the daily reset at the first frame.
  EXPECT_EQ(m->Regex_List.size(), 0u);
  EXPECT_FALSE(m->gunItemsCollection.has_value());
  w.rt.Step(1 / 60.0f);
  EXPECT_GT(m->Regex_List.size(), 0u);
  EXPECT_TRUE(m->gunItemsCollection.has_value());
  EXPECT_GT(SaveDataCom::Instance().LastOpenGameTime, SaveDataCom::MinDate());
}

TEST(GameManagerCreation, ListensForTheLevelEndAndTheTwoVideoRewards) {
  World w;
  // The tip reward pays this saved count in diamonds; a value other than 0 sets it apart from the
  // gold reward, which pays none.
  SaveDataCom::Instance().CurDayGetDianmondCount = 35;
  GameManager* m = GameManager::Instance();
  EXPECT_EQ(EventCenter::ListenerCount(EventTypeEnum::GameOver), 1u);
  EXPECT_EQ(ComEventCenter::ListenerCount(ComEventTypeEnum::WatchAdToGetGole), 1u);
  EXPECT_EQ(ComEventCenter::ListenerCount(ComEventTypeEnum::WatchADToGetDiamond_Tips), 1u);

  struct Reward {
    int diamonds;
    double coins;
  };
  // Static because the listener below is a captureless lambda turned into a plain function
  // pointer, which cannot reach a local variable.
  static std::vector<Reward> rewards;
  rewards.clear();
  ComEventCenter::AddListener(ComEventTypeEnum::addRewardParPanel, EventCallBack<int, double>(+[](int d, double c) {
                                rewards.push_back({d, c});
                              }));
  ComEventCenter::Broadcast(ComEventTypeEnum::WatchADToGetDiamond_Tips);
  ComEventCenter::Broadcast(ComEventTypeEnum::WatchAdToGetGole);  // no controller: no income
  ComposeGameController* controller = engine::Entity::Create("Controller")->Add<ComposeGameController>();
  controller->TotalMoney = 2.5;
  // The gold reward finds its income through this pointer: unset it paid 0 coins, set it pays 2.5
  // * 3600 = 9000.
  ComposeGameController::instance = controller;
  ComEventCenter::Broadcast(ComEventTypeEnum::WatchAdToGetGole);
  ASSERT_EQ(rewards.size(), 3u);
  EXPECT_EQ(rewards[0].diamonds, 35);
  EXPECT_EQ(rewards[0].coins, 0.0);
  EXPECT_EQ(SaveDataCom::Instance().CurDayGetDianmondCount, 35);  // the count itself stays
  EXPECT_EQ(rewards[1].coins, 0.0);
  EXPECT_EQ(rewards[2].diamonds, 0);
  EXPECT_DOUBLE_EQ(rewards[2].coins, 9000.0);  // an hour of 2.5 coins a second

  EventCenter::Broadcast(EventTypeEnum::GameOver, true);
  EXPECT_TRUE(m->IsVictory);
  EventCenter::Broadcast(EventTypeEnum::GameOver, false);
  EXPECT_FALSE(m->IsVictory);

  // The manager has to take its listeners with it, or a later broadcast would call into a
  // destroyed object.
  engine::DestroyNow(&m->entity());
  EXPECT_EQ(EventCenter::ListenerCount(EventTypeEnum::GameOver), 0u);
  EXPECT_EQ(ComEventCenter::ListenerCount(ComEventTypeEnum::WatchAdToGetGole), 0u);
  EXPECT_EQ(ComEventCenter::ListenerCount(ComEventTypeEnum::WatchADToGetDiamond_Tips), 0u);
}

TEST(GameManagerCreation, TheConsoleLogFollowsTheDebugSwitchOrTheSettingFromCreationOn) {
  struct Case {
    const char* what;
    bool debug, setting, on;
  };
  for (const Case& c : {Case{"a player's run", false, false, false}, Case{"the save's debug switch", true, false, true},
                        Case{"the developers' setting", false, true, true}}) {
    SCOPED_TRACE(c.what);
    // Starts from the opposite of the expected state, so a match can only come from the manager's
    // creation.
    engine::Log::SetEnabled(!c.on);
    engine::PlatformSettings settings = World::Settings();
    settings.log = c.setting;
    World w(settings);
    SaveDataCom::Instance().OpenMobleDebug = c.debug;
    GameManager* m = GameManager::Instance();
    EXPECT_EQ(engine::Log::Enabled(), c.on);  // applied while the manager is created
    // The switch only keeps lines off the console: a capture (a crash report, a test) gets them.
    engine::LogCapture capture;
    engine::Log::Info("still recorded");
    EXPECT_TRUE(capture.Contains("still recorded"));
    SaveDataCom::Instance().OpenMobleDebug = !c.debug;
    m->ChangeDebugState();  // as the developer panel does
    // The setting alone keeps the log on, whatever the switch says; without it the log follows the
    // inverted switch.
    EXPECT_EQ(engine::Log::Enabled(), c.setting || !c.debug);
    SaveDataCom::Instance().OpenMobleDebug = c.debug;
    m->ChangeDebugState();
    engine::DestroyNow(&m->entity());
    EXPECT_EQ(engine::Log::Enabled(), c.on);  // the manager's end changes nothing
  }
  // The switch is process-wide, so it is put back on for the tests that follow.
  engine::Log::SetEnabled(true);
}

TEST(GameManagerLowEffect, OnlyWeakAndroidDevices) {
  using engine::PlatformKind;
  struct Case {
    PlatformKind platform;
    int memory, frequency, cores;
    bool low;
  };
  // The limits are 2100 MB, 1550 MHz and 4 cores. A value equal to its limit still passes, and on
  // Android one value below is enough for low effects.
  const Case cases[] = {
      {PlatformKind::Android, 4000, 2000, 8, false},  // a strong phone
      {PlatformKind::Android, 2100, 1550, 4, false},  // exactly at every limit
      {PlatformKind::Android, 2099, 2000, 8, true},   // memory
      {PlatformKind::Android, 4000, 1549, 8, true},   // frequency
      {PlatformKind::Android, 4000, 2000, 3, true},   // cores
      {PlatformKind::Android, 1000, 1000, 1, true},
      {PlatformKind::Linux, 1000, 1000, 1, false},  // never on another platform
      {PlatformKind::Windows, 1000, 1000, 1, false},
      {PlatformKind::OSX, 2099, 1549, 3, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameManager::IsLowEffectDevice(c.platform, c.memory, c.frequency, c.cores), c.low)
        << static_cast<int>(c.platform) << " " << c.memory << " MB " << c.frequency << " MHz " << c.cores << " cores";
}

TEST(GameManagerLowEffect, TheManagerAsksTheDeviceAtCreation) {
  struct Case {
    const char* platform;
    int memory, frequency, cores;
    bool low;
  };
  // In both Android cases memory and cores pass, so the frequency alone decides; the Linux case is
  // below all three limits and still gets full effects.
  for (const Case& c : {Case{"Android", 3000, 1500, 8, true}, Case{"Android", 3000, 2000, 8, false},
                        Case{"Linux", 1000, 1000, 2, false}}) {
    engine::PlatformSettings s = World::Settings();
    s.device.platform = c.platform;
    s.device.memoryMB = c.memory;
    s.device.cpuFrequencyMHz = c.frequency;
    s.device.cpuCount = c.cores;
    World w(s);
    EXPECT_EQ(GameManager::Instance()->isLowEffect, c.low) << c.platform << " " << c.frequency;
  }
}

}  // namespace
