/*
 * Pins down the saved record: its members, their first-run and zero values, its JSON form and the
 * one shared instance. A table lists the members in stored order and is compared by position with
 * what the record reports of itself. Data goes from a record through the JSON writer to text and
 * back through the reader, which gives nothing and an error text for input it refuses. The shared
 * instance is filled on first use from a loader and falls back to the first-run record. The clock
 * is fixed before each test, because one first-run value is counted from it.
 */
#include "foundation/SaveDataCom.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/SaveDataJson.h"
#include "foundation/SaveDataLimits.h"
#include "tests/ExpectFaults.h"

namespace {

using Kind = SaveMemberKind;
using IntList = std::optional<std::vector<int>>;
using DoubleList = std::optional<std::vector<double>>;
using Text = std::optional<std::string>;

using engine::DateTime;

const DateTime kStart = DateTime::FromParts(2019, 1, 1);
const DateTime kMin = SaveDataCom::MinDate();
// 1234567 is in ticks of 100 ns and 60 is the zone in minutes, so this reads
// 2026-12-18T11:43:40.1234567+01:00. The odd fraction and the zone make a lost digit or offset
// show up in the written text.
const DateTime kNow = DateTime::FromParts(2026, 12, 18, 11, 43, 40, 1234567, 60);

struct MemberRow {
  const char* name;
  Kind kind;
  SaveMemberValue firstRun;
};

// Every stored member, its kind and its first-run value (with the clock at kNow).
const std::vector<MemberRow>& Table() {
  // The order is part of the check: the tests compare row i with member i. A new member needs a
  // row at its own place here and a higher count in the tests that name 79. IntList{} and
  // DoubleList{} mean no list at all, not an empty one.
  static const std::vector<MemberRow> rows = {
      {"MuteBgm", Kind::Bool, false},
      {"MuteEffect", Kind::Bool, false},
      {"VibrateState", Kind::Bool, true},
      {"BgmVolume", Kind::Float, 1.0f},
      {"EffectVolume", Kind::Float, 1.0f},
      {"OpenMobleDebug", Kind::Bool, false},
      {"OpenAuto", Kind::Bool, false},
      {"CoinsNum", Kind::Double, 20000.0},
      {"DiamondNum", Kind::Int, 0},
      {"PlayerLevel", Kind::Int, 1},
      {"PlayerExp", Kind::Int, 0},
      {"MaxGunLevel", Kind::Int, 1},
      {"VIPLevel", Kind::Int, 0},
      {"RewardAdTimes", Kind::Int, 0},
      {"SpaceUseList", Kind::IntList, IntList{}},
      {"BeiList", Kind::DoubleList, DoubleList{}},
      {"ExtraGuns", Kind::IntList, IntList{}},
      {"NeedSendGunNum", Kind::Int, 0},
      {"NowRandomGun", Kind::Int, 1},
      {"SelectGun", Kind::Int, 1},
      {"Card1Level", Kind::Int, 0},
      {"Card2Level", Kind::Int, 0},
      {"speed", Kind::Float, 1.0f},
      {"LastSpeedTime", Kind::Float, 0.0f},
      {"income", Kind::Float, 1.0f},
      {"LastIncomeTime", Kind::Float, 0.0f},
      {"isInWheelIncome", Kind::Bool, false},
      {"LastOpenGameTime", Kind::DateTime, kStart},
      {"LastQuitGameTime", Kind::DateTime, kStart},
      {"RallyTimes", Kind::Int, 3},
      {"ArenaTimes", Kind::Int, 3},
      {"AdGiftIndex", Kind::Int, 1},
      {"LastSignInDay", Kind::DateTime, kStart},
      {"SignInTimes", Kind::Int, 0},
      {"LastGetVideoRewardDay", Kind::DateTime, kStart},
      {"HaveGetWatchAdReward", Kind::Bool, false},
      {"WatchAdTimes", Kind::Int, 0},
      {"LastGetMergeRewardDay", Kind::DateTime, kStart},
      {"HaveGetMergeReward", Kind::Bool, false},
      {"MergeTimes", Kind::Int, 0},
      {"CurDayLastRotateWheelTimes", Kind::Int, 3},
      {"LastRotateWheelTime", Kind::DateTime, kStart},
      {"CurDayLastLimitCoinTimes", Kind::Int, 10},
      {"LastShouLimitCoinTime", Kind::DateTime, kStart},
      {"CurDayGetDianmondCount", Kind::Int, 10},
      {"LastClickGetDiamondTime", Kind::DateTime, kStart},
      {"LastWatchAdTime", Kind::DateTime, kStart},
      {"LastWatchAdGiveGubTime", Kind::DateTime, kMin},
      {"NowStep", Kind::Int, 0},
      {"HaveComputeEnterGame", Kind::Bool, false},
      {"HaveFirstFireInSelectPanel", Kind::Bool, false},
      {"HaveFirstOpenRotatePanel", Kind::Bool, false},
      {"ShootingNowStep", Kind::Int, 0},
      {"ShootingPassLoseBlend", Kind::Bool, false},
      {"HaveShowGoodComment", Kind::Bool, false},
      {"shootingLevel", Kind::Int, 1},
      {"ArenaLevel", Kind::Int, 0},
      {"ShootingBullet", Kind::Int, 3},
      {"shootingScore", Kind::Float, 0.0f},
      {"TotalScore", Kind::Int, 0},
      {"RallyBestScore", Kind::Int, 0},
      {"ArenaBestScore", Kind::Int, 0},
      {"PlayerName", Kind::String, Text{""}},
      {"HeadIcon", Kind::Int, 1},
      {"AchievementNumList", Kind::IntList, IntList{}},
      {"AchievementGetList", Kind::IntList, IntList{}},
      {"isPlayFightBgm", Kind::Bool, false},
      {"GunProp", Kind::String, Text{""}},
      {"isOpenRally", Kind::Bool, false},
      {"OpenTryGunLv", Kind::Int, 0},
      {"TryGunLv", Kind::Int, 0},
      {"TryGunInterval", Kind::Int, 0},
      {"ArenaOpenGunLevel", Kind::Int, 0},
      {"Strength", Kind::Int, 5},
      {"LastEnterTime", Kind::DateTime, kMin},
      {"LastLessFiveStrengthTime", Kind::DateTime, kStart},
      {"ArenaOpenTime", Kind::DateTime, DateTime::FromParts(2026, 12, 20, 11, 43, 40, 1234567, 60)},
      {"IsGetDeepLink", Kind::Bool, false},
      {"DeepLinkValue", Kind::String, Text{""}},
  };
  return rows;
}

// Equal, and for dates also the same reading and zone (== alone compares instants).
bool Same(const SaveMemberValue& a, const SaveMemberValue& b) {
  // The values must hold the same type to be equal, so an Int 0 does not match a Float 0. It also
  // means that b holds a date when a does, and the std::get below cannot throw.
  if (!(a == b)) return false;
  if (const auto* date = std::get_if<DateTime>(&a)) return date->ToIso() == std::get<DateTime>(b).ToIso();
  return true;
}

// Each return is typed to pick the matching alternative: 0.0f is a Float, 0.0 a Double, and Text{}
// is absent text. The last return is reached only by a value outside the enum.
SaveMemberValue ZeroOf(Kind kind) {
  switch (kind) {
    case Kind::Bool:
      return false;
    case Kind::Int:
      return 0;
    case Kind::Float:
      return 0.0f;
    case Kind::Double:
      return 0.0;
    case Kind::String:
      return Text{};
    case Kind::IntList:
      return IntList{};
    case Kind::DoubleList:
      return DoubleList{};
    case Kind::DateTime:
      return SaveDataCom::MinDate();
  }
  return false;
}

// A record whose every member differs from its zero value and from its neighbours.
SaveDataCom Distinct() {
  SaveDataCom r;
  int n = 0;
  r.ForEachMember([&](std::string_view, auto& m) {
    using T = std::decay_t<decltype(m)>;
    ++n;
    if constexpr (std::is_same_v<T, bool>) {
      m = true;
    } else if constexpr (std::is_same_v<T, int>) {
      // n is the 1-based position in the record. Members 9 and 10, DiamondNum and PlayerLevel,
      // take the two ends of the int range. Of the other positions every third is negative: 11
      // gives 11007 and 12 gives -12000.
      m = n == 9 ? INT_MIN : n == 10 ? INT_MAX : (n % 3 == 0 ? -n * 1000 : n * 1000 + 7);
    } else if constexpr (std::is_same_v<T, float>) {
      m = static_cast<float>(n) + 0.1f;
    } else if constexpr (std::is_same_v<T, double>) {
      // Member 8 becomes 80000000000.3, which a 32-bit float cannot hold, so a loss of precision
      // on the way would show.
      m = n * 1e10 + 0.3;
    } else if constexpr (std::is_same_v<T, Text>) {
      m = "名字 \"q\" \\ \n " + std::to_string(n);
    } else if constexpr (std::is_same_v<T, IntList>) {
      m = std::vector<int>{n, -1, 0, INT_MAX};
    } else if constexpr (std::is_same_v<T, DoubleList>) {
      // 5e-324 is the smallest positive double and 1e300 lies far beyond float, so the text must
      // carry the full double range.
      m = std::vector<double>{1.0, 0.1, 1e300, -2.5, 5e-324};
    } else {
      const std::optional<int> offsets[] = {std::nullopt, -(5 * 60 + 30), 5 * 60 + 45, 0};
      // Each part stays valid for any n: days end at 28, which every month has. Member 27 becomes
      // 28 April 2027, 03:27:59, with offset 0; the date members between them use all four
      // offsets, including none.
      m = DateTime::FromParts(2000 + n, 1 + n % 12, 1 + n % 28, n % 24, n % 60, 59, n * 12345, offsets[n % 4]);
    }
  });
  return r;
}

class SaveDataComTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Clock::Set(kNow.utcTicks(), kNow.offsetMinutes()); }
  engine::Runtime rt;  // holds the wall clock
};

TEST_F(SaveDataComTest, EveryMemberHasItsNameKindAndFirstRunValue) {
  const auto& table = Table();
  ASSERT_EQ(table.size(), 79u);
  ASSERT_EQ(SaveDataCom::kMemberCount, 79);
  const std::vector<SaveMember> defaults = SaveDataCom::GetDefaultSaveData().Members();
  const std::vector<SaveMember> zeros = SaveDataCom{}.Members();
  ASSERT_EQ(defaults.size(), table.size());
  ASSERT_EQ(zeros.size(), table.size());
  std::set<std::string> names;
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(table[i].name);
    EXPECT_TRUE(names.insert(table[i].name).second) << "listed twice";
    EXPECT_EQ(defaults[i].name, table[i].name);
    EXPECT_EQ(defaults[i].kind, table[i].kind);
    EXPECT_TRUE(Same(defaults[i].value, table[i].firstRun));
    // A new record (what a reader starts from) holds the zero value of every kind.
    EXPECT_EQ(zeros[i].name, table[i].name);
    EXPECT_TRUE(Same(zeros[i].value, ZeroOf(table[i].kind)));
  }
}

TEST_F(SaveDataComTest, TheFirstRunRecordDependsOnTheClockOnlyThroughArenaOpenTime) {
  const DateTime later = kNow.AddDays(400);
  SaveDataCom a = SaveDataCom::GetDefaultSaveData(kNow);
  SaveDataCom b = SaveDataCom::GetDefaultSaveData(later);
  EXPECT_EQ(b.ArenaOpenTime, later.AddDays(2));
  // ArenaOpenTime lies two days after the given time. Once it is copied over, the two records must
  // be equal in all else, though 400 days lie between them.
  b.ArenaOpenTime = a.ArenaOpenTime;
  EXPECT_EQ(a, b);
  // SelectGun is a 1-based level, NowRandomGun a gun id: 1 and 1 are different guns.
  EXPECT_EQ(a.SelectGun, 1);
  EXPECT_EQ(a.NowRandomGun, 1);
}

TEST_F(SaveDataComTest, ARecordWrittenAndReadBackIsEqualInEveryMember) {
  const SaveDataCom records[] = {Distinct(), SaveDataCom::GetDefaultSaveData(), SaveDataCom{}};
  const std::vector<SaveMember> zeros = SaveDataCom{}.Members();
  const std::vector<SaveMember> distinct = records[0].Members();
  // If a distinct value equalled the zero value, a member lost in writing would read back as equal
  // and go unnoticed.
  for (size_t i = 0; i < zeros.size(); ++i) EXPECT_FALSE(Same(distinct[i].value, zeros[i].value)) << distinct[i].name;
  for (const SaveDataCom& original : records) {
    std::string error;
    const std::string text = SaveDataJson::Write(original);
    const auto read = SaveDataJson::Read(text, &error);
    ASSERT_TRUE(read) << error;
    const std::vector<SaveMember> expected = original.Members();
    const std::vector<SaveMember> actual = read->Members();
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_TRUE(Same(actual[i].value, expected[i].value)) << expected[i].name;
    EXPECT_EQ(*read, original);
    EXPECT_EQ(SaveDataJson::Write(*read), text);
  }
}

TEST_F(SaveDataComTest, TheWrittenObjectHasOneKeyPerMemberWithNulls) {
  const auto document = nlohmann::json::parse(SaveDataJson::Write(SaveDataCom::GetDefaultSaveData()));
  ASSERT_TRUE(document.is_object());
  EXPECT_EQ(document.size(), 79u);
  for (const MemberRow& row : Table()) EXPECT_TRUE(document.contains(row.name)) << row.name;
  EXPECT_TRUE(document["SpaceUseList"].is_null());
  EXPECT_EQ(document["PlayerName"], "");
  // A date without a zone is written without a suffix, and a whole second without a fraction;
  // ArenaOpenTime below has both.
  EXPECT_EQ(document["LastOpenGameTime"], "2019-01-01T00:00:00");
  EXPECT_EQ(document["LastEnterTime"], "0001-01-01T00:00:00");
  EXPECT_EQ(document["ArenaOpenTime"], "2026-12-20T11:43:40.1234567+01:00");
  EXPECT_TRUE(nlohmann::json::parse(SaveDataJson::Write(SaveDataCom{}))["PlayerName"].is_null());
}

TEST_F(SaveDataComTest, AMissingKeyReadsAsTheZeroValueNotTheFirstRunValue) {
  // For every member in turn: drop its key from a full record; only that member reads as zero.
  const SaveDataCom full = Distinct();
  const auto document = nlohmann::json::parse(SaveDataJson::Write(full));
  const std::vector<SaveMember> fullMembers = full.Members();
  const std::vector<SaveMember> zeros = SaveDataCom{}.Members();
  for (size_t i = 0; i < fullMembers.size(); ++i) {
    const std::string name(fullMembers[i].name);
    SCOPED_TRACE(name);
    auto without = document;
    without.erase(name);
    const auto read = SaveDataJson::Read(without.dump());
    ASSERT_TRUE(read);
    const std::vector<SaveMember> members = read->Members();
    // Member i must read as zero and the other 78 as written, which also catches a reader that
    // shifts values to a neighbour.
    for (size_t j = 0; j < members.size(); ++j)
      EXPECT_TRUE(Same(members[j].value, i == j ? zeros[j].value : fullMembers[j].value)) << members[j].name;
  }
  const auto empty = SaveDataJson::Read("{}");
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, SaveDataCom{});
  // The first-run record has 1 here and true for VibrateState, so a save that lacks a key does not
  // gain the first-run value.
  EXPECT_EQ(empty->PlayerLevel, 0);
  EXPECT_FALSE(empty->VibrateState);
  EXPECT_FALSE(empty->PlayerName.has_value());
  EXPECT_EQ(empty->LastQuitGameTime.ToIso(), "0001-01-01T00:00:00");
}

TEST_F(SaveDataComTest, KeysThatNameNothingAreIgnoredAndNumbersReadAcrossForms) {
  // Keys match by exact case, so coinsnum does not reach CoinsNum. Whole numbers fit Float and
  // Double members, 3.0 fits an Int because it has no fraction, and a date without a time means
  // midnight.
  const auto read =
      SaveDataJson::Read(R"({"coinsnum":5,"Unknown":[1,{"x":null}],"CoinsNum":20000,"BgmVolume":1,"DiamondNum":3.0,)"
                         R"("BeiList":[1,2.5],"SpaceUseList":[],"PlayerName":null,"LastSignInDay":"2020-02-29"})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->CoinsNum, 20000.0);
  EXPECT_EQ(read->BgmVolume, 1.0f);
  EXPECT_EQ(read->DiamondNum, 3);
  EXPECT_EQ(read->BeiList, (std::vector<double>{1.0, 2.5}));
  EXPECT_EQ(read->SpaceUseList, std::vector<int>{});  // empty, not null
  EXPECT_FALSE(read->PlayerName);
  EXPECT_EQ(read->LastSignInDay.ToIso(), "2020-02-29T00:00:00");
}

TEST_F(SaveDataComTest, NumbersBeyondTheirTypeAreHeldAtItsEndsNotRefused) {
  // -2147483649 is one below the int range. 18446744073709551615 is 2 to the 64th minus 1, which
  // plain truncation to 32 bits would turn into -1. List elements are held one by one.
  const auto read = SaveDataJson::Read(
      R"({"DiamondNum":3000000000,"PlayerLevel":-2147483649,"MaxGunLevel":18446744073709551615,)"
      R"("HeadIcon":1e12,"BgmVolume":1e300,"speed":-1e300,"SpaceUseList":[5000000000,-5000000000]})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->DiamondNum, INT_MAX);
  EXPECT_EQ(read->PlayerLevel, INT_MIN);
  EXPECT_EQ(read->MaxGunLevel, INT_MAX);
  EXPECT_EQ(read->HeadIcon, INT_MAX);
  EXPECT_EQ(read->BgmVolume, FLT_MAX);
  EXPECT_EQ(read->speed, -FLT_MAX);
  EXPECT_EQ(read->SpaceUseList, (std::vector<int>{INT_MAX, INT_MIN}));
}

TEST_F(SaveDataComTest, TextThatIsNoRecordGivesNothingAndNeverCrashes) {
  // A parser that recursed once per bracket could exhaust the stack on this.
  const std::string deep(200000, '[');
  // The texts go from broken JSON and broken UTF-8 over roots that are no object to members of the
  // wrong kind. Some sit close to accepted ones: 1.5 is refused for an Int although 3.0 is taken,
  // null is refused for an Int or a date but not for text, and 1e400 is beyond a double while
  // 1e300 is held at the float's end.
  const std::string cases[] = {
      "",
      "   ",
      "not json",
      "\xff\xfe{}",
      "{\"PlayerName\":\"\xc3\x28\"}",
      "{\"CoinsNum\":",
      SaveDataJson::Write(Distinct()).substr(0, 200),
      "[1,2]",
      "42",
      "null",
      "\"text\"",
      deep,
      "{\"CoinsNum\":\"many\"}",
      "{\"CoinsNum\":1e400}",
      "{\"MuteBgm\":1}",
      "{\"MuteBgm\":\"true\"}",
      "{\"DiamondNum\":1.5}",
      "{\"DiamondNum\":null}",
      "{\"DiamondNum\":[1]}",
      "{\"SpaceUseList\":[1,\"x\"]}",
      "{\"SpaceUseList\":[1,null]}",
      "{\"SpaceUseList\":{}}",
      "{\"SpaceUseList\":5}",
      "{\"BeiList\":[true]}",
      "{\"PlayerName\":5}",
      "{\"PlayerName\":[\"a\"]}",
      "{\"LastOpenGameTime\":\"yesterday\"}",
      "{\"LastOpenGameTime\":\"2019-02-29T00:00:00\"}",
      "{\"LastOpenGameTime\":12}",
      "{\"LastOpenGameTime\":null}",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 60));
    std::string error;
    EXPECT_FALSE(SaveDataJson::Read(text, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(SaveDataComTest, WithoutASaveTheSharedRecordIsTheFirstRunRecord) {
  // Asking whether there is a record does not create one; the first Instance() call does.
  EXPECT_FALSE(SaveDataCom::HasInstance());
  SaveDataCom& record = SaveDataCom::Instance();
  EXPECT_EQ(record, SaveDataCom::GetDefaultSaveData(kNow));
  record.CoinsNum = 7;
  EXPECT_EQ(&SaveDataCom::Instance(), &record);
  EXPECT_EQ(SaveDataCom::Instance().CoinsNum, 7);
}

TEST_F(SaveDataComTest, TheSharedRecordIsReadOnceThroughTheLoader) {
  int loads = 0;
  SaveDataCom saved = Distinct();
  // The lambda sees saved by reference and runs at the first Instance() call, after the clamp
  // below, so the text it returns is of the clamped record. The read must leave such a record
  // unchanged.
  SaveDataCom::SetLoader([&]() -> std::optional<std::string> {
    ++loads;
    return SaveDataJson::Write(saved);
  });
  // The game's own read brings the record's numbers into their ranges.
  SaveDataLimits::Clamp(saved);
  EXPECT_EQ(SaveDataCom::Instance(), saved);
  SaveDataCom::Instance().DiamondNum = 12;
  EXPECT_EQ(SaveDataCom::Instance().DiamondNum, 12);
  EXPECT_EQ(loads, 1);
  // Forgets the record in memory, so the next call runs the loader again and the 12 is gone.
  SaveDataCom::DropInstance();
  EXPECT_EQ(SaveDataCom::Instance(), saved);  // the change in memory was never written
  EXPECT_EQ(loads, 2);
}

TEST_F(SaveDataComTest, AnUnreadableSaveGivesTheFirstRunRecordAndAnError) {
  const ExpectFaults declared{"SaveDataCom: the saved record is unreadable (member MuteBgm has a valu",
                              "SaveDataCom: the saved record is unreadable (not JSON); starting from ",
                              "SaveDataCom: the saved record is unreadable (not a JSON object); start"};
  struct Case {
    std::optional<std::string> text;
    bool logs;
  };
  // No text at all means no save yet and is no error; each of the other three logs exactly one.
  const Case cases[] = {{std::nullopt, false}, {"garbage", true}, {"{\"MuteBgm\":1}", true}, {"[]", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.value_or("(nothing)"));
    SaveDataCom::DropInstance();
    SaveDataCom::SetLoader([&] { return c.text; });
    engine::LogCapture capture;
    // The load happens inside this call, so the capture has to exist before it and the loader must
    // already be set.
    EXPECT_EQ(SaveDataCom::Instance(), SaveDataCom::GetDefaultSaveData(kNow));
    EXPECT_EQ(capture.CountErrors(), c.logs ? 1u : 0u);
    if (c.logs) {
      EXPECT_TRUE(capture.ContainsError("unreadable"));
    }
  }
}

TEST_F(SaveDataComTest, MembersListsEveryMemberWithItsKindInOrder) {
  const SaveDataCom record = Distinct();
  std::vector<std::string> visited;
  record.ForEachMember([&](std::string_view name, const auto&) { visited.emplace_back(name); });
  const std::vector<SaveMember> members = record.Members();
  ASSERT_EQ(members.size(), visited.size());
  for (size_t i = 0; i < members.size(); ++i) {
    EXPECT_EQ(members[i].name, visited[i]);
    EXPECT_EQ(members[i].kind, Table()[i].kind);
    // The enum and the variant list their types in the same order, and the kind doubles as the
    // variant's index. A new kind must go to the same place in both.
    EXPECT_EQ(static_cast<size_t>(members[i].value.index()), static_cast<size_t>(members[i].kind));
  }
}

}  // namespace
