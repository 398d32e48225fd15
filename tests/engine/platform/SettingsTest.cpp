#include "engine/platform/PlatformSettings.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "tests/engine/platform/TestFiles.h"

namespace engine {
namespace {

const std::string kShipped = std::string(ZARNOK_SOURCE_DIR) + "/assets/settings.json";

TEST(Settings, ShippedFileHoldsTheDefaults) {
  auto s = PlatformSettings::FromCommandLine({}, kShipped);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->saveKey.reveal(), "Rk5Tq9Wz3Lm7Pv2Hc8Nd4Fb6Gs1Jy0Xa");
  EXPECT_EQ(s->adAppKey.reveal(), "e3f9014c");
  EXPECT_EQ(s->analyticsDevKey.reveal(), "Hn7TqLp2ZrXv9KdMb4YcFs");
  EXPECT_EQ(s->developerPassword.reveal(), "QZ8640975586");
  EXPECT_TRUE(s->configServerUrl.empty());
  EXPECT_TRUE(s->rankServerUrl.empty());
  EXPECT_TRUE(s->eventServerUrl.empty());
  EXPECT_EQ(s->httpConnectTimeoutMs, 10000);
  EXPECT_EQ(s->httpTotalTimeoutMs, 30000);
  EXPECT_EQ(s->http, "real");
  // Every key of the shipped file is one the loader knows (an unknown key would fail above).
  EXPECT_FALSE(PlatformSettings::Keys().empty());
}

TEST(Settings, LaterSourcesOverrideEarlierOnes) {
  platform_test::TempFolder temp;
  const auto file = temp.path() / "weak-phone.json";
  ASSERT_TRUE(FileIO::WriteAll(file, R"({"rankServerUrl":"https://rank.example","httpTotalTimeoutMs":500,
      "device":{"platform":"Android","memoryMB":2048,"cpuCount":3,"language":"ChineseSimplified"}})"));
  auto s = PlatformSettings::FromCommandLine(
      {"--headless", "--settings", file.string(), "--set", "device.memoryMB=4096", "--set",
       "developerPassword=AB0000000000", "--data-dir", "/tmp/x", "--frames", "10"},
      kShipped);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->rankServerUrl, "https://rank.example");
  EXPECT_EQ(s->httpTotalTimeoutMs, 500);
  EXPECT_EQ(s->device.platform, "Android");
  EXPECT_EQ(s->device.memoryMB, 4096);
  EXPECT_EQ(s->device.cpuCount, 3);
  EXPECT_EQ(s->device.language, "ChineseSimplified");
  EXPECT_FALSE(s->device.cpuFrequencyMHz.has_value());
  EXPECT_EQ(s->developerPassword.reveal(), "AB0000000000");
  EXPECT_EQ(s->dataDir, "/tmp/x");
  EXPECT_EQ(DataFolder::Resolve(*s), std::filesystem::path("/tmp/x"));
  // A value containing '=' keeps everything after the first one.
  ASSERT_TRUE(s->Set("configServerUrl", "https://c.example/?a=b"));
  EXPECT_EQ(s->configServerUrl, "https://c.example/?a=b");
}

TEST(Settings, BadInputFailsWithoutShowingSecrets) {
  const std::vector<std::vector<std::string>> bad = {
      {"--set", "noSuchKey=1"},
      {"--set", "httpConnectTimeoutMs=fast"},
      {"--set", "device.cpuCount=3.5"},
      {"--set", "http=carrier-pigeon"},
      {"--set", "log=loud"},
      {"--set", "ads.videoFill=2"},
      {"--set", "ads.videoOutcomes=rewarded,won"},
      {"--set", "ads.videoOutcomes=closed,"},
      {"--set", "ads.videoSeconds=-1"},
      {"--set", "ads.videoSeconds=3s"},
      {"--set", "novalue"},
      {"--set"},
      {"--settings", "/nonexistent/settings.json"},
  };
  for (const auto& args : bad) {
    LogCapture log;
    std::string error;
    EXPECT_FALSE(PlatformSettings::FromCommandLine(args, kShipped, &error).has_value()) << args[0];
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(log.CountErrors(), 1u);
  }
  PlatformSettings s;
  std::string error;
  EXPECT_FALSE(s.ApplyJson(R"({"saveKey": 1.5})", &error));
  EXPECT_FALSE(s.ApplyJson("[1]", &error));
  EXPECT_FALSE(s.ApplyJson("{broken", &error));
  // The error names the key but never the value, which may be a secret.
  EXPECT_FALSE(s.Set("developerPasswrd", "QZ8640975586", &error));
  EXPECT_EQ(error.find("QZ8640975586"), std::string::npos);
}

TEST(Settings, LogSwitchAndAdScript) {
  auto defaults = PlatformSettings::FromCommandLine({}, kShipped);
  ASSERT_TRUE(defaults.has_value());
  EXPECT_FALSE(defaults->log);  // a player's run prints none of the game's lines
  EXPECT_TRUE(defaults->ads.videoFill);
  EXPECT_TRUE(defaults->ads.videoOutcomes.empty());  // every video rewarded
  EXPECT_EQ(defaults->ads.videoSeconds, 3.0);

  platform_test::TempFolder temp;
  const auto file = temp.path() / "ads.json";
  ASSERT_TRUE(FileIO::WriteAll(file, R"({"log": true, "ads": {"videoFill": false, "videoSeconds": "0.5"}})"));
  auto s = PlatformSettings::FromCommandLine(
      {"--settings", file.string(), "--set", "ads.videoOutcomes=closed,rewardAfterClose,showFailed,rewarded"},
      kShipped);
  ASSERT_TRUE(s.has_value());
  EXPECT_TRUE(s->log);
  EXPECT_FALSE(s->ads.videoFill);
  EXPECT_EQ(s->ads.videoSeconds, 0.5);
  EXPECT_EQ(s->ads.videoOutcomes, (std::vector<std::string>{"closed", "rewardAfterClose", "showFailed", "rewarded"}));
  ASSERT_TRUE(s->Set("log", "off"));
  EXPECT_FALSE(s->log);
  ASSERT_TRUE(s->Set("ads.videoOutcomes", ""));
  EXPECT_TRUE(s->ads.videoOutcomes.empty());
}

TEST(Settings, SecretsPrintMasked) {
  PlatformSettings s;
  std::ostringstream out;
  out << s.saveKey << ' ' << s.developerPassword << ' ' << s.adAppKey << ' ' << s.analyticsDevKey;
  EXPECT_EQ(out.str().find("Rk5Tq9"), std::string::npos);
  EXPECT_EQ(out.str().find("QZ86"), std::string::npos);
  EXPECT_EQ(out.str().find("e3f9"), std::string::npos);
  EXPECT_EQ(s.saveKey.masked(), Secret::kMask);
}

TEST(Settings, PasswordMatchesOnlyExactly) {
  const Secret password("QZ8640975586");
  EXPECT_TRUE(password.Matches("QZ8640975586"));
  for (const char* typed : {"", "QZ864097558", "QZ86409755866", "qz8640975586", "QZ8640975587", " QZ8640975586"})
    EXPECT_FALSE(password.Matches(typed)) << typed;
}

}  // namespace
}  // namespace engine
