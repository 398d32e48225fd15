#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DateTime.h"
#include "foundation/SaveMember.h"

// The player's whole state: one record, shared by every part of the game, written to disk only
// by the save manager. A new SaveDataCom holds every member at its zero value (false, 0, null,
// the minimum date), as a record read from JSON without any keys; GetDefaultSaveData() builds
// the first-run record.
class SaveDataCom {
 public:
  using IntList = std::optional<std::vector<int>>;
  using DoubleList = std::optional<std::vector<double>>;
  using NullableString = std::optional<std::string>;

  // Settings
  bool MuteBgm = false;
  bool MuteEffect = false;
  bool VibrateState = false;
  float BgmVolume = 0;
  float EffectVolume = 0;
  bool OpenMobleDebug = false;
  bool OpenAuto = false;

  // Currencies and player progress
  double CoinsNum = 0;
  int DiamondNum = 0;
  int PlayerLevel = 0;
  int PlayerExp = 0;
  int MaxGunLevel = 0;
  int VIPLevel = 0;
  int RewardAdTimes = 0;

  // Board, guns and boosts
  IntList SpaceUseList;
  DoubleList BeiList;
  IntList ExtraGuns;
  int NeedSendGunNum = 0;
  int NowRandomGun = 0;
  int SelectGun = 0;
  int Card1Level = 0;
  int Card2Level = 0;
  float speed = 0;
  float LastSpeedTime = 0;
  float income = 0;
  float LastIncomeTime = 0;
  bool isInWheelIncome = false;

  // Days, weeks and timed offers
  engine::DateTime LastOpenGameTime = MinDate();
  engine::DateTime LastQuitGameTime = MinDate();
  int RallyTimes = 0;
  int ArenaTimes = 0;
  int AdGiftIndex = 0;
  engine::DateTime LastSignInDay = MinDate();
  int SignInTimes = 0;
  engine::DateTime LastGetVideoRewardDay = MinDate();
  bool HaveGetWatchAdReward = false;
  int WatchAdTimes = 0;
  engine::DateTime LastGetMergeRewardDay = MinDate();
  bool HaveGetMergeReward = false;
  int MergeTimes = 0;
  int CurDayLastRotateWheelTimes = 0;
  engine::DateTime LastRotateWheelTime = MinDate();
  int CurDayLastLimitCoinTimes = 0;
  engine::DateTime LastShouLimitCoinTime = MinDate();
  int CurDayGetDianmondCount = 0;
  engine::DateTime LastClickGetDiamondTime = MinDate();
  engine::DateTime LastWatchAdTime = MinDate();
  engine::DateTime LastWatchAdGiveGubTime = MinDate();

  // Tutorial and one-time flags
  int NowStep = 0;
  bool HaveComputeEnterGame = false;
  bool HaveFirstFireInSelectPanel = false;
  bool HaveFirstOpenRotatePanel = false;
  int ShootingNowStep = 0;
  bool ShootingPassLoseBlend = false;
  bool HaveShowGoodComment = false;

  // Shooting progress and scores
  int shootingLevel = 0;
  int ArenaLevel = 0;
  int ShootingBullet = 0;
  float shootingScore = 0;
  int TotalScore = 0;
  int RallyBestScore = 0;
  int ArenaBestScore = 0;

  // Leaderboard profile
  NullableString PlayerName;
  int HeadIcon = 0;

  // Achievement lists
  IntList AchievementNumList;
  IntList AchievementGetList;

  // Server A/B settings
  bool isPlayFightBgm = false;
  NullableString GunProp;
  bool isOpenRally = false;
  int OpenTryGunLv = 0;
  int TryGunLv = 0;
  int TryGunInterval = 0;
  int ArenaOpenGunLevel = 0;

  // Stored without further use
  int Strength = 0;
  engine::DateTime LastEnterTime = MinDate();
  engine::DateTime LastLessFiveStrengthTime = MinDate();
  engine::DateTime ArenaOpenTime = MinDate();
  bool IsGetDeepLink = false;
  NullableString DeepLinkValue;

  static constexpr int kMemberCount = 79;

  // The shared record, read on first use through the loader. When the loader has nothing (no
  // save file, or one it could not read) or its text is not a record, the default record serves
  // and the latter is logged as an error. Every later call returns the same object.
  static SaveDataCom& Instance();
  static bool HasInstance();
  // Forgets the shared record; the next Instance() loads again.
  static void DropInstance();

  // Gives the save file's JSON text, or nothing. The default has no file.
  using Loader = std::function<std::optional<std::string>()>;
  static void SetLoader(Loader loader);
  // The zero value of a date member: 0001-01-01 00:00, without zone.
  static engine::DateTime MinDate() { return engine::DateTime::FromParts(1, 1, 1); }

  // The first-run record: the designed starting values; lists stay null, and the dates given
  // as the minimum date stay unset. `now` (the wall clock's by default) only moves
  // ArenaOpenTime.
  static SaveDataCom GetDefaultSaveData();
  static SaveDataCom GetDefaultSaveData(const engine::DateTime& now);

  // Calls visit(name, member) for every stored member, in the order above, with the member by
  // reference; the JSON reader and writers go through this, so no member can be missed.
  template <class Visitor>
  void ForEachMember(Visitor&& visit) {
    VisitMembers(*this, visit);
  }
  template <class Visitor>
  void ForEachMember(Visitor&& visit) const {
    VisitMembers(*this, visit);
  }
  // The members as (name, kind, value), in the same order.
  std::vector<SaveMember> Members() const;

  bool operator==(const SaveDataCom&) const = default;

 private:
  template <class Self, class Visitor>
  static void VisitMembers(Self& s, Visitor& v);
};

template <class Self, class Visitor>
void SaveDataCom::VisitMembers(Self& s, Visitor& v) {
  v(std::string_view("MuteBgm"), s.MuteBgm);
  v(std::string_view("MuteEffect"), s.MuteEffect);
  v(std::string_view("VibrateState"), s.VibrateState);
  v(std::string_view("BgmVolume"), s.BgmVolume);
  v(std::string_view("EffectVolume"), s.EffectVolume);
  v(std::string_view("OpenMobleDebug"), s.OpenMobleDebug);
  v(std::string_view("OpenAuto"), s.OpenAuto);
  v(std::string_view("CoinsNum"), s.CoinsNum);
  v(std::string_view("DiamondNum"), s.DiamondNum);
  v(std::string_view("PlayerLevel"), s.PlayerLevel);
  v(std::string_view("PlayerExp"), s.PlayerExp);
  v(std::string_view("MaxGunLevel"), s.MaxGunLevel);
  v(std::string_view("VIPLevel"), s.VIPLevel);
  v(std::string_view("RewardAdTimes"), s.RewardAdTimes);
  v(std::string_view("SpaceUseList"), s.SpaceUseList);
  v(std::string_view("BeiList"), s.BeiList);
  v(std::string_view("ExtraGuns"), s.ExtraGuns);
  v(std::string_view("NeedSendGunNum"), s.NeedSendGunNum);
  v(std::string_view("NowRandomGun"), s.NowRandomGun);
  v(std::string_view("SelectGun"), s.SelectGun);
  v(std::string_view("Card1Level"), s.Card1Level);
  v(std::string_view("Card2Level"), s.Card2Level);
  v(std::string_view("speed"), s.speed);
  v(std::string_view("LastSpeedTime"), s.LastSpeedTime);
  v(std::string_view("income"), s.income);
  v(std::string_view("LastIncomeTime"), s.LastIncomeTime);
  v(std::string_view("isInWheelIncome"), s.isInWheelIncome);
  v(std::string_view("LastOpenGameTime"), s.LastOpenGameTime);
  v(std::string_view("LastQuitGameTime"), s.LastQuitGameTime);
  v(std::string_view("RallyTimes"), s.RallyTimes);
  v(std::string_view("ArenaTimes"), s.ArenaTimes);
  v(std::string_view("AdGiftIndex"), s.AdGiftIndex);
  v(std::string_view("LastSignInDay"), s.LastSignInDay);
  v(std::string_view("SignInTimes"), s.SignInTimes);
  v(std::string_view("LastGetVideoRewardDay"), s.LastGetVideoRewardDay);
  v(std::string_view("HaveGetWatchAdReward"), s.HaveGetWatchAdReward);
  v(std::string_view("WatchAdTimes"), s.WatchAdTimes);
  v(std::string_view("LastGetMergeRewardDay"), s.LastGetMergeRewardDay);
  v(std::string_view("HaveGetMergeReward"), s.HaveGetMergeReward);
  v(std::string_view("MergeTimes"), s.MergeTimes);
  v(std::string_view("CurDayLastRotateWheelTimes"), s.CurDayLastRotateWheelTimes);
  v(std::string_view("LastRotateWheelTime"), s.LastRotateWheelTime);
  v(std::string_view("CurDayLastLimitCoinTimes"), s.CurDayLastLimitCoinTimes);
  v(std::string_view("LastShouLimitCoinTime"), s.LastShouLimitCoinTime);
  v(std::string_view("CurDayGetDianmondCount"), s.CurDayGetDianmondCount);
  v(std::string_view("LastClickGetDiamondTime"), s.LastClickGetDiamondTime);
  v(std::string_view("LastWatchAdTime"), s.LastWatchAdTime);
  v(std::string_view("LastWatchAdGiveGubTime"), s.LastWatchAdGiveGubTime);
  v(std::string_view("NowStep"), s.NowStep);
  v(std::string_view("HaveComputeEnterGame"), s.HaveComputeEnterGame);
  v(std::string_view("HaveFirstFireInSelectPanel"), s.HaveFirstFireInSelectPanel);
  v(std::string_view("HaveFirstOpenRotatePanel"), s.HaveFirstOpenRotatePanel);
  v(std::string_view("ShootingNowStep"), s.ShootingNowStep);
  v(std::string_view("ShootingPassLoseBlend"), s.ShootingPassLoseBlend);
  v(std::string_view("HaveShowGoodComment"), s.HaveShowGoodComment);
  v(std::string_view("shootingLevel"), s.shootingLevel);
  v(std::string_view("ArenaLevel"), s.ArenaLevel);
  v(std::string_view("ShootingBullet"), s.ShootingBullet);
  v(std::string_view("shootingScore"), s.shootingScore);
  v(std::string_view("TotalScore"), s.TotalScore);
  v(std::string_view("RallyBestScore"), s.RallyBestScore);
  v(std::string_view("ArenaBestScore"), s.ArenaBestScore);
  v(std::string_view("PlayerName"), s.PlayerName);
  v(std::string_view("HeadIcon"), s.HeadIcon);
  v(std::string_view("AchievementNumList"), s.AchievementNumList);
  v(std::string_view("AchievementGetList"), s.AchievementGetList);
  v(std::string_view("isPlayFightBgm"), s.isPlayFightBgm);
  v(std::string_view("GunProp"), s.GunProp);
  v(std::string_view("isOpenRally"), s.isOpenRally);
  v(std::string_view("OpenTryGunLv"), s.OpenTryGunLv);
  v(std::string_view("TryGunLv"), s.TryGunLv);
  v(std::string_view("TryGunInterval"), s.TryGunInterval);
  v(std::string_view("ArenaOpenGunLevel"), s.ArenaOpenGunLevel);
  v(std::string_view("Strength"), s.Strength);
  v(std::string_view("LastEnterTime"), s.LastEnterTime);
  v(std::string_view("LastLessFiveStrengthTime"), s.LastLessFiveStrengthTime);
  v(std::string_view("ArenaOpenTime"), s.ArenaOpenTime);
  v(std::string_view("IsGetDeepLink"), s.IsGetDeepLink);
  v(std::string_view("DeepLinkValue"), s.DeepLinkValue);
}
