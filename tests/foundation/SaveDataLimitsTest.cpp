// The ranges a record read from a file is brought into.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "foundation/SaveDataCom.h"
#include "foundation/SaveDataLimits.h"

namespace {

// The check runs both ways: a number member with no range fails, and so does a bool, text or date
// member that has one.
TEST(SaveDataLimitsTest, EveryNumberMemberHasARangeThatHoldsItsFirstRunValue) {
  const SaveDataCom defaults = SaveDataCom::GetDefaultSaveData();
  for (const SaveMember& m : defaults.Members()) {
    const bool number = m.kind == SaveMemberKind::Int || m.kind == SaveMemberKind::Float ||
                        m.kind == SaveMemberKind::Double || m.kind == SaveMemberKind::IntList ||
                        m.kind == SaveMemberKind::DoubleList;
    EXPECT_EQ(SaveDataLimits::For(m.name).has_value(), number) << m.name;
  }
  SaveDataCom copy = defaults;
  // An empty list of changes means the first-run values all lie within their ranges already, and
  // that lists which are still null are not reported.
  EXPECT_TRUE(SaveDataLimits::Clamp(copy).empty());
  EXPECT_EQ(copy, defaults);
}

TEST(SaveDataLimitsTest, ValuesOutsideTheirRangeAreHeldAtTheNearerBoundOrReadAsTheirNeutralValue) {
  SaveDataCom s = SaveDataCom::GetDefaultSaveData();
  s.DiamondNum = INT_MIN;
  s.PlayerLevel = INT_MAX;
  s.MaxGunLevel = -1;
  s.SelectGun = 99;
  s.AdGiftIndex = INT_MIN;
  s.CoinsNum = -5;
  s.speed = -3.4e38f;
  s.LastSpeedTime = 3.4e38f;
  // Here -1 stands in for an entry out of range, so the list keeps its length: 40, -2 and INT_MIN
  // become -1 while 0 and 39 stay.
  s.SpaceUseList = std::vector<int>{0, 39, 40, -2, INT_MIN, -1};
  // This list drops bad entries instead, so four entries shrink to {3, 39}.
  s.ExtraGuns = std::vector<int>{3, 40, -1, 39};
  s.BeiList = std::vector<double>{1.5, 0.0, -1.0, DBL_MAX};
  s.AchievementGetList = std::vector<int>{0, 1, 7};
  const std::vector<std::string> changed = SaveDataLimits::Clamp(s);
  // A list counts once however many of its entries changed: eight single values and four lists
  // make 12.
  EXPECT_EQ(changed.size(), 12u);
  EXPECT_EQ(s.DiamondNum, 0);
  EXPECT_EQ(s.PlayerLevel, SaveDataLimits::kCountMax);
  EXPECT_EQ(s.MaxGunLevel, 1);
  EXPECT_EQ(s.SelectGun, 1);  // an index that names no gun reads as the first gun, not the last
  EXPECT_EQ(s.AdGiftIndex, 1);
  EXPECT_EQ(s.CoinsNum, 0.0);
  EXPECT_EQ(s.speed, 1.0f);
  EXPECT_EQ(s.LastSpeedTime, static_cast<float>(SaveDataLimits::kSecondsMax));
  EXPECT_EQ(*s.SpaceUseList, (std::vector<int>{0, 39, -1, -1, -1, -1}));
  EXPECT_EQ(*s.ExtraGuns, (std::vector<int>{3, 39}));
  EXPECT_EQ(*s.BeiList, (std::vector<double>{1.5, 1.0, 1.0, 1e300}));
  EXPECT_EQ(*s.AchievementGetList, (std::vector<int>{0, 1, 1}));
}

// NaN compares false with both bounds, so plain comparisons alone would let it through.
TEST(SaveDataLimitsTest, NotANumberInMemoryReadsAsTheLowerBound) {
  SaveDataCom s = SaveDataCom::GetDefaultSaveData();
  s.income = std::nanf("");
  s.CoinsNum = std::nan("");
  SaveDataLimits::Clamp(s);
  EXPECT_EQ(s.income, 0.0f);
  EXPECT_EQ(s.CoinsNum, 0.0);
}

}  // namespace
