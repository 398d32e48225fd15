// The last log lines are kept for a crash report whatever the log switch says.
#include "engine/core/LogRing.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/ExpectFaults.h"

namespace engine {
namespace {

TEST(LogRingTest, KeepsTheLastLinesWhateverTheSwitchSaysAndCutsLongOnes) {
  const ExpectFaults declared{"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"};
  LogRing::Clear();
  Log::SetEnabled(false);
  for (int i = 0; i < 1000; ++i) Log::Info("line " + std::to_string(i));
  Log::Error(std::string(1000, 'x'));
  Log::SetEnabled(true);
  const std::vector<std::string> lines = LogRing::Lines();
  ASSERT_EQ(lines.size(), LogRing::kLines);
  EXPECT_EQ(lines.front(), "[info] line 701");
  EXPECT_EQ(lines[lines.size() - 2], "[info] line 999");
  // The "[error] " prefix takes 8 bytes, so the limit covers prefix and text together.
  EXPECT_EQ(lines.back(), "[error] " + std::string(LogRing::kLineBytes - 8, 'x'));
}

TEST(LogRingTest, FewerLinesThanTheRingHoldsComeBackInOrder) {
  // The ring is static, and lines left by an earlier test would come back too.
  LogRing::Clear();
  Log::Warning("first");
  Log::Info("second");
  EXPECT_EQ(LogRing::Lines(), (std::vector<std::string>{"[warn] first", "[info] second"}));
}

}  // namespace
}  // namespace engine
