/*
 * Starts the whole Platform in a temporary data folder and checks that its services, settings,
 * folder lock and background writes work together. There is one Platform at a time, reached
 * through Get between Start and Stop, so the tests stop it at their end. The services move on as
 * the Runtime steps frames, and the tests count 60 frames as a second. HTTP replies come from a
 * script and videos from a simulator, which makes the results repeatable.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/ScriptedHttpClient.h"
#include "tests/ExpectFaults.h"
#include "tests/engine/platform/TestFiles.h"

namespace engine {
namespace {

// Follows the settings from the command line into the services, then checks that Stop takes
// everything down again.
TEST(Platform, StartsTheServicesFromTheSettings) {
  Runtime rt;
  platform_test::TempFolder temp;
  auto settings = PlatformSettings::FromCommandLine(
      {"--data-dir", (temp.path() / "data").string(), "--set", "http=scripted", "--set", "httpTotalTimeoutMs=1234",
       "--set", "device.cpuCount=2", "--set", "appId=com.test.app"},
      "");
  ASSERT_TRUE(settings.has_value());
  Platform& p = Platform::Start(rt, *settings, AdSimulatorOptions{1, 0, 0, 0});
  EXPECT_TRUE(Platform::Started());
  EXPECT_EQ(&Platform::Get(), &p);
  EXPECT_EQ(p.dataFolder(), temp.path() / "data");
  EXPECT_TRUE(std::filesystem::is_directory(p.dataFolder()));
  EXPECT_EQ(p.device().cpuCount(), 2);
  EXPECT_EQ(p.http().defaultTimeouts.totalMs, 1234);
  // Setting the total time limit must leave the connection limit at its default.
  EXPECT_EQ(p.http().defaultTimeouts.connectMs, 10000);
  ASSERT_NE(p.scriptedHttp(), nullptr);
  EXPECT_EQ(p.analytics().appId(), "com.test.app");

  p.preferences().SetInt("tili", 12);
  // No background writer has been asked for here, so SetInt has written the file by the time it
  // returns.
  EXPECT_TRUE(std::filesystem::exists(p.dataFolder() / "Preferences.json"));

  // The services run in the frame loop.
  p.scriptedHttp()->Script("/x", 200, "ok", 2);
  int status = -1;
  p.http().PostRaw("http://a.example/x", "", {}, [&](const HttpResponse& r) { status = r.status; });
  p.ads().Init(p.settings().adAppKey);
  // The reply was scripted to take 2 frames, so two steps are just enough.
  rt.StepFrames(2);
  EXPECT_EQ(status, 200);
  EXPECT_TRUE(p.ads().IsRewardedVideoAvailable());

  Platform::Stop();
  EXPECT_FALSE(Platform::Started());
  // After Stop, Get throws instead of handing out a platform that is gone.
  EXPECT_THROW(Platform::Get(), std::logic_error);
  rt.StepFrames(2);  // the stopped services' systems are gone
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Platform, ScriptedHttpRepliesFromAFile) {
  // Declares in advance the error that the missing script file below brings about.
  const ExpectFaults declared{"Platform: HTTP script "};
  Runtime rt;
  platform_test::TempFolder temp;
  const auto script = temp.path() / "replies.json";
  ASSERT_TRUE(FileIO::WriteAll(script, R"([{"url":"/event/game_configure/","body":"{}","frames":1}])"));
  PlatformSettings s;
  s.dataDir = temp.path().string();
  s.http = "scripted";
  s.httpScriptFile = script.string();
  Platform& p = Platform::Start(rt, s);
  int status = -1;
  // The script names just the path, yet a request with a scheme and a host in front of it must
  // match.
  p.http().PostRaw("https://c.example/event/game_configure/", "", {},
                   [&](const HttpResponse& r) { status = r.status; });
  rt.StepFrames(1);
  EXPECT_EQ(status, 200);
  // Begins after the good start, so the error found below belongs to the second one.
  LogCapture log;
  s.httpScriptFile = (temp.path() / "missing.json").string();
  // A script file that cannot be read is logged and does not throw. This start comes without a
  // Stop in between, and one Stop afterwards is enough.
  Platform::Start(rt, s);
  EXPECT_TRUE(log.ContainsError("missing.json"));
  Platform::Stop();
}

TEST(Platform, StartFromCommandLineForTheApp) {
  const ExpectFaults declared{"Platform: the settings cannot be used: unknown setting \"bogus\""};
  Runtime rt;
  platform_test::TempFolder temp;
  // The settings file the game ships with, so a change to its defaults can make these tests fail.
  const std::string shipped = std::string(ZARNOK_SOURCE_DIR) + "/assets/settings.json";
  LogCapture log;
  // An unknown setting must refuse the whole start and leave no platform behind.
  EXPECT_EQ(Platform::StartFromCommandLine(rt, {"--set", "bogus=1"}, shipped), nullptr);
  EXPECT_FALSE(Platform::Started());
  Platform* p = Platform::StartFromCommandLine(
      rt, {"--headless", "--data-dir", temp.path().string(), "--set", "http=scripted"}, shipped);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->settings().saveKey.reveal(), "Rk5Tq9Wz3Lm7Pv2Hc8Nd4Fb6Gs1Jy0Xa");
  // By default every video is ready and rewarded once its 3 s have run, headless too.
  p->ads().Init(p->settings().adAppKey);
  rt.StepFrames(40);
  ASSERT_TRUE(p->ads().IsRewardedVideoAvailable());
  bool rewarded = false;
  // Uses |= so that an event after the reward, such as the close, does not clear the flag.
  p->ads().Subscribe([&](const AdNotification& n) { rewarded |= n.event == AdEvent::RewardedVideoRewarded; });
  p->ads().ShowRewardedVideo();
  rt.StepFrames(150);  // 2.5 s
  EXPECT_FALSE(rewarded);
  // Makes 210 frames in all, or 3.5 s, which is past the video's 3 s.
  rt.StepFrames(60);
  EXPECT_TRUE(rewarded);
  Platform::Stop();
}

// The app's start locks its data folder until Stop: another start on it is refused, and a
// stopped run leaves nothing that keeps the next one out.
TEST(Platform, OneRunPerDataFolder) {
  Runtime rt;
  platform_test::TempFolder temp;
  const std::string shipped = std::string(ZARNOK_SOURCE_DIR) + "/assets/settings.json";
  const std::vector<std::string> args = {"--data-dir", temp.path().string(), "--set", "http=scripted"};
  ASSERT_NE(Platform::StartFromCommandLine(rt, args, shipped), nullptr);
  std::string why;
  // The lock is refused even to the process that already holds it, so the test needs no second
  // process.
  EXPECT_EQ(InstanceLock::Take(temp.path(), &why), nullptr);
  EXPECT_EQ(why, "the game is already running on the data folder " + temp.path().string() +
                     "; only one run at a time may use it");
  Platform::Stop();
  {
    // The other way round: the test holds the lock, so the start has to fail and give the reason
    // in error. The end of the block lets go of the lock, and the start after it succeeds.
    std::unique_ptr<InstanceLock> other = InstanceLock::Take(temp.path(), &why);
    ASSERT_NE(other, nullptr) << why;
    LogCapture log;
    std::string error;
    EXPECT_EQ(Platform::StartFromCommandLine(rt, args, shipped, &error), nullptr);
    EXPECT_NE(error.find("already running"), std::string::npos) << error;
    EXPECT_FALSE(Platform::Started());
  }
  ASSERT_NE(Platform::StartFromCommandLine(rt, args, shipped), nullptr);
  Platform::Stop();
  // The lock file stays behind after Stop, so its mere presence must not count as a running game.
  EXPECT_TRUE(std::filesystem::is_regular_file(temp.path() / InstanceLock::kFileName));
}

TEST(Platform, TheSettingsScriptTheVideos) {
  Runtime rt;
  platform_test::TempFolder temp;
  const std::string shipped = std::string(ZARNOK_SOURCE_DIR) + "/assets/settings.json";
  // One entry per video. The flags are separate because one video can be both rewarded and closed.
  struct Shown {
    bool rewarded = false, closed = false, failed = false;
  };
  // Each video is shown once it is ready and given 2 s to finish.
  auto play = [&](Platform& p, int videos) {
    std::vector<Shown> shown(static_cast<size_t>(videos));
    // Shared with the callback, which books events under the current video. A video must therefore
    // finish within its own frames, or its events would count for the next one.
    size_t at = 0;
    const int id = p.ads().Subscribe([&](const AdNotification& n) {
      if (n.event == AdEvent::RewardedVideoRewarded) shown[at].rewarded = true;
      if (n.event == AdEvent::RewardedVideoClosed) shown[at].closed = true;
      if (n.event == AdEvent::RewardedVideoShowFailed) shown[at].failed = true;
    });
    p.ads().Init(p.settings().adAppKey);
    for (at = 0; at < shown.size(); ++at) {
      rt.StepFrames(40);
      // The flags stay false when no video is ready, which is what the run with videoFill=off
      // relies on.
      if (!p.ads().IsRewardedVideoAvailable()) continue;
      p.ads().ShowRewardedVideo();
      rt.StepFrames(120);
    }
    // The callback refers to locals of this lambda, so it has to be removed before they go out of
    // scope.
    p.ads().Unsubscribe(id);
    return shown;
  };
  Platform* p = Platform::StartFromCommandLine(rt,
                                               {"--data-dir", temp.path().string(), "--set", "ads.videoSeconds=0.5",
                                                "--set", "ads.videoOutcomes=closed,showFailed,rewardAfterClose"},
                                               shipped);
  ASSERT_NE(p, nullptr);
  // Four videos against three scripted outcomes, so the last one shows what happens when the
  // script has run out.
  std::vector<Shown> shown = play(*p, 4);
  EXPECT_FALSE(shown[0].rewarded);
  EXPECT_TRUE(shown[0].closed);
  EXPECT_TRUE(shown[1].failed);
  EXPECT_TRUE(shown[2].rewarded);
  EXPECT_TRUE(shown[2].closed);
  EXPECT_TRUE(shown[3].rewarded);  // past the script: rewarded

  // Starts on the same data folder without a Stop, which works only if the earlier run's lock has
  // been given up by then.
  p = Platform::StartFromCommandLine(rt, {"--data-dir", temp.path().string(), "--set", "ads.videoFill=off"}, shipped);
  ASSERT_NE(p, nullptr);
  shown = play(*p, 1);
  EXPECT_FALSE(p->ads().IsRewardedVideoAvailable());
  EXPECT_FALSE(shown[0].rewarded);
  Platform::Stop();
}

TEST(Platform, BackgroundWritesAreReadBackAtOnceFailuresToldAndStopFinishesThem) {
  const ExpectFaults declared{"FileIO: "};
  Runtime rt;
  platform_test::TempFolder temp;
  PlatformSettings settings;
  settings.http = "scripted";
  settings.dataDir = (temp.path() / "data").string();
  Platform& p = Platform::Start(rt, settings);
  // From here on, preference writes go to the queue of the installed FileWriter instead of
  // straight to the disk.
  p.WriteInBackground(rt);
  ASSERT_NE(FileWriter::Installed(), nullptr);
  const auto file = p.dataFolder() / "Preferences.json";
  for (int i = 0; i <= 20; ++i) p.preferences().SetInt("tili", i);
  // Reading the file gives the newest values, written or not.
  const std::optional<std::string> text = FileIO::ReadAll(file);
  ASSERT_TRUE(text);
  EXPECT_EQ(nlohmann::json::parse(*text)["tili"]["int"], 20);
  // A failing write is told (logged by default) when it is delivered; a flush says so too.
  LogCapture log;
  // The folder does not exist, so the write fails later on the writer's thread. No callback is
  // given, which leaves the failure to the log.
  FileIO::WriteDurable(temp.path() / "no-such-folder" / "x", "bytes");
  EXPECT_FALSE(Platform::FlushWrites());
  EXPECT_TRUE(log.ContainsError("was not written"));
  // The failure was reported by the flush before, so a second one has nothing to tell and
  // succeeds.
  EXPECT_TRUE(Platform::FlushWrites());
  // Not flushed on purpose: Stop alone has to bring this value to the disk.
  p.preferences().SetInt("tili", 21);
  Platform::Stop();
  EXPECT_EQ(FileWriter::Installed(), nullptr);
  // A new Preferences reads the file after the writer has been removed, so 21 can come only from
  // the disk.
  EXPECT_EQ(Preferences(file).GetInt("tili"), 21);
  EXPECT_TRUE(FileIO::Leftovers(file).empty());
}

}  // namespace
}  // namespace engine
