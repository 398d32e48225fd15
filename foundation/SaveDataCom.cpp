/*
 * Owns the one shared save record and builds the first-run record. Instance() asks the loader for
 * text, parses it, brings its values into range and keeps the result; when there is no text or it
 * cannot be read, the default record takes its place. SetLoader must therefore run before the
 * first Instance() call to have a say in it. Nothing here writes to disk.
 */
#include "foundation/SaveDataCom.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/SaveDataJson.h"
#include "foundation/SaveDataLimits.h"

namespace {

struct Shared {
  std::unique_ptr<SaveDataCom> instance;
  SaveDataCom::Loader loader;
};

Shared& State() {
  // Built on the first call, so a loader can be set even while other static objects are still
  // being initialized.
  static Shared shared;
  return shared;
}

}  // namespace

SaveDataCom& SaveDataCom::Instance() {
  Shared& shared = State();
  if (shared.instance) return *shared.instance;
  // This stays empty both when no loader is set and when the loader gives nothing; either case
  // leads to the default record without an error being logged.
  std::optional<std::string> text;
  if (shared.loader) text = shared.loader();
  if (text) {
    std::string error;
    if (auto record = SaveDataJson::Read(*text, &error)) {
      // Clamping changes the record in place before it is shared, so callers of Instance() get the
      // adjusted values.
      const std::vector<std::string> changed = SaveDataLimits::Clamp(*record);
      if (!changed.empty()) {
        std::string names;
        for (const std::string& name : changed) names += (names.empty() ? "" : ", ") + name;
        engine::Log::Error("SaveDataCom: values out of range were brought into range: " + names);
      }
      shared.instance = std::make_unique<SaveDataCom>(std::move(*record));
      return *shared.instance;
    }
    engine::Log::User(engine::LogLevel::Error,
                      "SaveDataCom: the saved record is unreadable (" + error + "); starting from the default record");
  }
  shared.instance = std::make_unique<SaveDataCom>(GetDefaultSaveData());
  return *shared.instance;
}

// Looks without loading, unlike Instance().
bool SaveDataCom::HasInstance() { return State().instance != nullptr; }

// References taken from Instance() earlier dangle after this. The loader is kept for the next
// load.
void SaveDataCom::DropInstance() { State().instance.reset(); }

// A record already loaded stays as it is; the new loader is used only once that record is dropped.
void SaveDataCom::SetLoader(Loader loader) { State().loader = std::move(loader); }

SaveDataCom SaveDataCom::GetDefaultSaveData() {
  // The wall clock lives in the runtime; without one (tools) the machine's clock serves.
  return GetDefaultSaveData(engine::Runtime::Exists() ? engine::DateTime::Now() : engine::DateTime::LocalNow());
}

SaveDataCom SaveDataCom::GetDefaultSaveData(const engine::DateTime& now) {
  const engine::DateTime start = engine::DateTime::FromParts(2019, 1, 1);
  // Members not set below keep their zero values: the five lists stay null, and
  // LastWatchAdGiveGubTime and LastEnterTime stay at the minimum date.
  SaveDataCom s;
  s.MuteBgm = false;
  s.MuteEffect = false;
  s.VibrateState = true;
  s.BgmVolume = 1;
  s.EffectVolume = 1;
  s.OpenMobleDebug = false;
  s.OpenAuto = false;

  s.CoinsNum = 20000;
  s.DiamondNum = 0;
  s.PlayerLevel = 1;
  s.PlayerExp = 0;
  s.MaxGunLevel = 1;
  s.VIPLevel = 0;
  s.RewardAdTimes = 0;

  s.NeedSendGunNum = 0;
  s.NowRandomGun = 1;
  s.SelectGun = 1;
  s.Card1Level = 0;
  s.Card2Level = 0;
  s.speed = 1;
  s.LastSpeedTime = 0;
  s.income = 1;
  s.LastIncomeTime = 0;
  s.isInWheelIncome = false;

  s.LastOpenGameTime = start;
  s.LastQuitGameTime = start;
  s.RallyTimes = 3;
  s.ArenaTimes = 3;
  s.AdGiftIndex = 1;
  s.LastSignInDay = start;
  s.SignInTimes = 0;
  s.LastGetVideoRewardDay = start;
  s.HaveGetWatchAdReward = false;
  s.WatchAdTimes = 0;
  s.LastGetMergeRewardDay = start;
  s.HaveGetMergeReward = false;
  s.MergeTimes = 0;
  s.CurDayLastRotateWheelTimes = 3;
  s.LastRotateWheelTime = start;
  s.CurDayLastLimitCoinTimes = 10;
  s.LastShouLimitCoinTime = start;
  s.CurDayGetDianmondCount = 10;
  s.LastClickGetDiamondTime = start;
  s.LastWatchAdTime = start;

  s.NowStep = 0;
  s.HaveComputeEnterGame = false;
  s.HaveFirstFireInSelectPanel = false;
  s.HaveFirstOpenRotatePanel = false;
  s.ShootingNowStep = 0;
  s.ShootingPassLoseBlend = false;
  s.HaveShowGoodComment = false;

  s.shootingLevel = 1;
  s.ArenaLevel = 0;
  s.ShootingBullet = 3;
  s.shootingScore = 0;
  s.TotalScore = 0;
  s.RallyBestScore = 0;
  s.ArenaBestScore = 0;

  s.PlayerName = "";
  s.HeadIcon = 1;

  s.isPlayFightBgm = false;
  s.GunProp = "";
  s.isOpenRally = false;
  s.OpenTryGunLv = 0;
  s.TryGunLv = 0;
  s.TryGunInterval = 0;
  s.ArenaOpenGunLevel = 0;

  s.Strength = 5;
  s.LastLessFiveStrengthTime = start;
  // A first run on 10 March at 14:00 gives 12 March at 14:00.
  s.ArenaOpenTime = now.AddDays(2);
  s.IsGetDeepLink = false;
  s.DeepLinkValue = "";
  return s;
}

std::vector<SaveMember> SaveDataCom::Members() const {
  std::vector<SaveMember> members;
  // This only saves reallocations; the number of entries comes from the visit itself.
  members.reserve(kMemberCount);
  ForEachMember([&](std::string_view name, const auto& member) {
    using T = std::decay_t<decltype(member)>;
    // T is the member's type without const or reference, and naming it picks exactly that
    // alternative with no conversion between number types. The value is a copy, so later changes
    // to the record do not show in it.
    members.push_back(SaveMember{name, SaveMemberKindOf<T>(), SaveMemberValue(std::in_place_type<T>, member)});
  });
  return members;
}
