// The gun tuning asset and what the guns make of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundation/GunPropertyData.h"
#include "shooting/play/WaveTarget.h"
#include "tests/foundation/DataAssets.h"

// Checks the shipped tuning and gun table together, since a gun's interval and damage come from
// both.
TEST(DataWaveTarget, TuningGivesEveryGunAUsableIntervalAndDamage) {
  WaveTarget tuning;
  std::string error;
  ASSERT_TRUE(WaveTarget::FromJson(data_test::AssetText(WaveTarget::kAsset), tuning, error)) << error;
  EXPECT_GT(tuning.fastInternal, 0.0f);
  EXPECT_GT(tuning.lowInternal, tuning.fastInternal);
  EXPECT_GT(tuning.atkRate, 0.0f);
  std::vector<GunPropertyData> guns;
  ASSERT_TRUE(GunPropertyData::ReadTable(data_test::AssetText("Data/GunsProperty"), guns, error)) << error;
  double maxPower = 0;
  for (const auto& g : guns) {
    double power = *data_test::WholeDouble(g.power);
    maxPower = std::max(maxPower, power);
    EXPECT_GT(power * tuning.atkRate, 0.0) << g.name << " would do no damage";
    // Clamping comes before the squaring because the curve turns up again past 100: speed 250
    // would give a factor of 2.25 instead of 0.
    double speed = static_cast<double>(std::clamp<long long>(*data_test::WholeInt(g.speed), 0, 100));
    // The interval falls with the square of the missing speed and never below the floor. With a
    // slowest interval of 0.6 s, speed 20 gives 0.6 * 0.64 = 0.384 s.
    double interval = std::max<double>(tuning.fastInternal, tuning.lowInternal * std::pow(1 - 0.01 * speed, 2));
    EXPECT_TRUE(interval >= tuning.fastInternal && interval <= tuning.lowInternal) << g.name;
  }
  EXPECT_GE(tuning.maxPower, maxPower) << "the strongest gun must fit the display's power bar";
}

TEST(DataWaveTarget, ReaderNamesTheBadField) {
  WaveTarget tuning;
  std::string error;
  // The number 1 is not accepted as a boolean. The message must lead to the exact entry through
  // both nested arrays, with rows counted from 0.
  EXPECT_FALSE(WaveTarget::FromJson(
      R"({"lowInternal":0.6,"fastInternal":0.1,"atkRate":1,"maxPower":9,"Waves":[{"waveRange":1,"targets":[{"isBoss":1,"MaxHP":2}]}]})",
      tuning, error));
  EXPECT_EQ(error,
            "AssetsBundle/WaveTarget Waves row 0 targets row 0: field \"isBoss\" must be true or false, found 1");
}
