/*
 * Checks how the SDK keys travel from the platform settings into the analytics and ad components.
 * The platform is started with keys given on the command line, both components are created, and a
 * few frames let them start themselves. The second test reads the keys that the components hold
 * before any settings apply.
 */
#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "foundation/ADMgr.h"
#include "foundation/AfController.h"
#include "tests/engine/platform/TestFiles.h"

namespace {

// The SDK keys come from the settings, and neither reaches a log line.
TEST(SdkStartUp, KeysComeFromTheSettingsAndAreNeverLogged) {
  // Opened before the settings are parsed, so the search for leaked keys covers that step as well.
  engine::LogCapture log;
  engine::Runtime rt;
  platform_test::TempFolder temp;
  auto settings = engine::PlatformSettings::FromCommandLine(
      {"--data-dir", temp.path().string(), "--set", "http=scripted", "--set", "appId=com.test.tips", "--set",
       "anokqoxllYebIlc=Dd0Wz1Ai8Dy3Rz3Zl1Fo2M", "--set", "adSalQdl=9y8q3y4v"},
      "");
  ASSERT_TRUE(settings.has_value());
  // The platform has to be running before the components become active, because they take their
  // keys and services from it.
  engine::Platform& platform = engine::Platform::Start(rt, *settings, engine::AdSimulatorOptions{1, 0, 0, 0});

  engine::Entity* sdkObject = engine::Entity::Create("AppsFlyerObject");
  AfController* af = sdkObject->Add<AfController>();
  ADMgr* ads = engine::Entity::Create("ADMgr")->Add<ADMgr>();
  EXPECT_FALSE(platform.analytics().started());  // it acts when it first becomes active
  rt.StepFrames(3);

  const engine::AnalyticsStub& analytics = platform.analytics();
  EXPECT_TRUE(analytics.started());
  EXPECT_TRUE(analytics.startedWithSetKey());
  EXPECT_EQ(analytics.appId(), "com.test.tips");
  EXPECT_EQ(analytics.callbackObject(), "AppsFlyerObject");
  EXPECT_EQ(af->devKey.reveal(), "Zz9Yy8Xx7Ww6Vv5Uu4Tt3S");

  // Nobody called UseSdk here: the wrapper found the platform's ad service by itself.
  EXPECT_EQ(ads->sdk(), &platform.ads());
  EXPECT_TRUE(platform.ads().initialized());
  EXPECT_EQ(ads->appKey.reveal(), "0a1b2c3d");
  EXPECT_TRUE(ads->GetVideo);
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find("Zz9Yy8Xx7Ww6Vv5Uu4Tt3S"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("0a1b2c3d"), std::string::npos) << line.text;
  }
  // Quit comes before Stop, so the components shut down while the platform's services still exist.
  rt.Quit();
  engine::Platform::Stop();
}

TEST(SdkStartUp, DefaultsAreTheDesignedKeys) {
  // Built bare, without an entity or a runtime, so nothing can have replaced the built-in keys.
  AfController af;
  ADMgr ads;
  EXPECT_EQ(af.devKey.reveal(), "Hn7TqLp2ZrXv9KdMb4YcFs");
  EXPECT_EQ(ads.appKey.reveal(), "e3f9014c");
}

}  // namespace
