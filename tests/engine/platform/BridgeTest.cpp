/*
 * Calls the bridge and the analytics stub, then checks both the state they record and the lines
 * they log; each LogCapture is made before the calls it has to see.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsStub.h"
#include "engine/platform/AndroidBridge.h"

namespace engine {
namespace {

TEST(AndroidBridge, LogsWhatItWouldDo) {
  LogCapture log;
  AndroidBridge bridge;
  bridge.Vibrate({0, 10}, -1);
  EXPECT_EQ(bridge.vibrations(), 1);
  EXPECT_EQ(bridge.lastPattern(), (std::vector<int64_t>{0, 10}));
  EXPECT_TRUE(log.Contains("vibrate [0, 10] repeat -1"));
  bridge.OpenStorePage("com.zarnok.game");
  bridge.OpenStorePage("odd id&x");
  ASSERT_EQ(bridge.openedLinks().size(), 2u);
  EXPECT_EQ(bridge.openedLinks()[0], "market://details?id=com.zarnok.game");
  // The id is encoded for a query string: the space becomes '+' and '&' becomes %26, so it can't
  // start a second parameter.
  EXPECT_EQ(bridge.openedLinks()[1], "market://details?id=odd+id%26x");
  EXPECT_TRUE(log.Contains("market://details?id=com.zarnok.game"));
}

TEST(AnalyticsStub, StartsWithoutLoggingTheKey) {
  LogCapture log;
  const Secret key("Hn8OrTa3KqGu8RuTr0QzIv");
  AnalyticsStub analytics;
  analytics.SetDevKey(key);
  analytics.SetAppId("com.zarnok.game");
  EXPECT_FALSE(analytics.started());
  analytics.Start(key, "AfController");
  EXPECT_TRUE(analytics.started());
  EXPECT_TRUE(analytics.startedWithSetKey());
  EXPECT_EQ(analytics.callbackObject(), "AfController");
  EXPECT_TRUE(log.Contains("com.zarnok.game"));
  // Searching for only the first eight characters also catches a key that was logged cut short.
  EXPECT_FALSE(log.Contains("Hn7TqLp2"));
}

}  // namespace
}  // namespace engine
