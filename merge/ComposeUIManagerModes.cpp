// The home screen's mode buttons with their tickets, the level starts, the red points and the
// limited gift's daily counter.
#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/ComAudio.h"
#include "foundation/Configuration.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveManagerCom.h"
#include "foundation/SwitchScene.h"
#include "foundation/TipsManager.h"
#include "merge/ComposeGameController.h"
#include "merge/ComposeUIManager.h"

namespace {
const engine::Color kLocked(0.7f, 0.7f, 0.7f, 1);

// Points into the game manager's own configuration, or is null while there is no manager or it
// holds none, so callers test the result before use.
const Configuration* Config() {
  GameManager* gm = GameManager::instance.Get();
  return gm && gm->Config ? &*gm->Config : nullptr;
}

std::string Localised(const std::string& key) {
  PanelManager* panels = PanelManager::Instance();
  return panels ? panels->GetStrLanguage(key) : key;
}

// The button's "Lock" child shown exactly when locked; its picture and the best text greyed.
void ShowLocked(engine::Entity* button, engine::ui::Text* best, bool locked) {
  const engine::Color tint = locked ? kLocked : engine::Color::White();
  if (button) {
    if (engine::Transform* lock = button->transform().Child("Lock")) lock->entity().SetActive(locked);
    if (auto* image = button->Get<engine::ui::Image>()) image->SetColor(tint);
  }
  if (best) best->SetColor(tint);
}

// The two dates' calendar days.
int CalendarKey(const engine::DateTime& d) { return (d.year() * 100 + d.month()) * 100 + d.day(); }
}  // namespace

// Each date becomes one number: 9 March 2024 gives (2024 * 100 + 3) * 100 + 9 = 20240309. The time
// of day drops out, so 00:01 counts as a later day than 23:59 two minutes before, while a clock
// set back to an earlier day does not.
bool ComposeUIManager::IsLaterDay(const engine::DateTime& now, const engine::DateTime& stored) {
  return CalendarKey(now) > CalendarKey(stored);
}

void ComposeUIManager::RevealModeButtons() {
  const SaveDataCom& save = SaveDataCom::Instance();
  if (!save.HaveComputeEnterGame) return;
  // Only ever shown here: the scene places both hidden.
  if (save.isOpenRally) Show(btn_Rally, true);
  const Configuration* config = Config();
  // An ArenaOpenGunLevel of 0 or less keeps the arena hidden, as does one above the configured
  // MaxGunLevel. The player's own gun level is not tested: a revealed button may still be locked,
  // which SetArenaBtnText shows.
  if (save.ArenaOpenGunLevel > 0 && config && config->MaxGunLevel >= save.ArenaOpenGunLevel) Show(btn_Arena, true);
}

void ComposeUIManager::SetRallyBtnText() {
  const SaveDataCom& save = SaveDataCom::Instance();
  const Configuration* config = Config();
  if (!config) return;
  // The level equal to RallyOpenLevel is already open: with 5, level 4 is locked and 5 is not.
  // RallayClick makes the same comparison, so change both together or the button's look and its
  // click will disagree.
  const bool locked = save.shootingLevel < config->RallyOpenLevel;
  SetText(text_RallyBest, locked ? Localised("RallyOpen") : Localised("BEST") + std::to_string(save.RallyBestScore));
  ShowLocked(btn_Rally.Get(), text_RallyBest.Get(), locked);
  SetText(text_RallyTickts, std::to_string(save.RallyTimes) + "/" + std::to_string(config->RallyMaxTickets));
}

void ComposeUIManager::SetArenaBtnText() {
  const SaveDataCom& save = SaveDataCom::Instance();
  const Configuration* config = Config();
  if (!config) return;
  // The arena goes by gun level, and its threshold comes from the save, not the configuration.
  // ArenaClick repeats this test.
  const bool locked = save.MaxGunLevel < save.ArenaOpenGunLevel;
  std::string best = Localised("BEST") + std::to_string(save.ArenaBestScore);
  if (locked) {
    best = Localised("ArenaOpen");
    // The localised text may carry the placeholder {0}, whose three characters give way to the
    // needed gun level. A text without it, such as the bare key from Localised, is shown as it is.
    if (size_t at = best.find("{0}"); at != std::string::npos)
      best.replace(at, 3, std::to_string(save.ArenaOpenGunLevel));
  }
  SetText(text_ArenaBest, best);
  ShowLocked(btn_Arena.Get(), text_ArenaBest.Get(), locked);
  SetText(text_ArenaTickts, std::to_string(save.ArenaTimes) + "/" + std::to_string(config->ArenaMaxTickets));
}

// Fills the tickets up to the maximum instead of adding one: 1 of 5 becomes 5 of 5. Without a
// configuration the count stays.
void ComposeUIManager::AddRallyTimes() {
  if (const Configuration* config = Config()) SaveDataCom::Instance().RallyTimes = config->RallyMaxTickets;
  SetRallyBtnText();
}

void ComposeUIManager::AddArenaTimes() {
  SaveDataCom& save = SaveDataCom::Instance();
  // Adds a single ticket, unlike the rally refill. The INT_MAX test stops the signed addition from
  // overflowing.
  if (save.ArenaTimes < INT_MAX) save.ArenaTimes += 1;
  SetArenaBtnText();
}

bool ComposeUIManager::CheckTaskPoint() {
  const SaveDataCom& save = SaveDataCom::Instance();
  // Cleared first, so a missing controller, pool or save list means no achievement is waiting
  // instead of keeping the last answer.
  haveAchievementNoGet = false;
  const ComposeGameController* controller = ComposeGameController::Instance();
  if (controller && controller->AchievementPool && save.AchievementGetList && save.AchievementNumList) {
    const CompoundInterface::AchievementPool& pool = *controller->AchievementPool;
    for (size_t i = 0; i < pool.achievementDatas.size() && !haveAchievementNoGet; ++i)
      haveAchievementNoGet = pool.Claimable(i, *save.AchievementNumList, *save.AchievementGetList);
  }
  haveDailyMissionNoGet = DailyMissionWaiting(save);
  return haveAchievementNoGet || haveDailyMissionNoGet;
}

// Both counts are compared strictly, so the merge reward waits from the fifth merge and the video
// reward from the third watched ad, each until it is claimed.
bool ComposeUIManager::DailyMissionWaiting(const SaveDataCom& save) {
  return (save.MergeTimes > 4 && !save.HaveGetMergeReward) || (save.WatchAdTimes > 2 && !save.HaveGetWatchAdReward);
}

bool ComposeUIManager::CheckVIPRed() const {
  const SaveDataCom& save = SaveDataCom::Instance();
  const Configuration* config = Config();
  // Level 0 needs 2 reward ads, level 3 needs 5, and at MaxVIP the point stays off. The sum is
  // made in long long so that a huge saved level cannot overflow.
  return config && save.VIPLevel < config->MaxVIP && static_cast<long long>(save.RewardAdTimes) >= save.VIPLevel + 2LL;
}

// The day resets must come before CheckTaskPoint, which reads the counters and claim flags they
// clear.
void ComposeUIManager::CheckAllRedPoint() {
  SaveDataCom& save = SaveDataCom::Instance();
  const engine::DateTime now = engine::DateTime::Now();
  // A counter starts over only if its reward was claimed on an earlier day. Unclaimed progress is
  // carried on: 3 ads watched yesterday without claiming still light the point today.
  if (save.HaveGetWatchAdReward && IsLaterDay(now, save.LastGetVideoRewardDay)) {
    save.WatchAdTimes = 0;
    save.HaveGetWatchAdReward = false;
  }
  if (save.HaveGetMergeReward && IsLaterDay(now, save.LastGetMergeRewardDay)) {
    save.MergeTimes = 0;
    save.HaveGetMergeReward = false;
  }
  const bool task = CheckTaskPoint();
  const bool checkIn = IsLaterDay(now, save.LastSignInDay);
  auto show = [](const engine::Ref<engine::ui::Image>& point, bool on) {
    if (engine::ui::Image* image = point.Get()) image->entity().SetActive(on);
  };
  show(redPointTask, task);
  Show(VIP_RedPoint, CheckVIPRed());
  show(redPointCheckIn, checkIn);
  // On when either the task or the check-in point is on; the VIP and store points do not count
  // towards it.
  show(redPoint1, task || checkIn);
  const bool store = save.MaxGunLevel > 6;
  Show(Store_RedPoint, store);
  // The sequence handle doubles as the running flag. Without that test each refresh would start
  // another endless pulse on the same point, so the branch that kills the pulse also empties the
  // handle.
  if (store && !_StoreRedTween) {
    if (engine::Entity* point = Store_RedPoint.Get()) {
      _StoreRedTween = engine::tween::NewSequence(this);
      _StoreRedTween.Append(engine::tween::Scale(point->transform(), 1.1f, 0.2f).Loop(2, engine::LoopType::Yoyo));
      _StoreRedTween.AppendInterval(1);
      _StoreRedTween.Loop(-1);
    }
  } else if (!store && _StoreRedTween) {
    _StoreRedTween.Kill();
    _StoreRedTween = engine::Sequence();
  }
}

void ComposeUIManager::CheckTimes() {
  SaveDataCom& save = SaveDataCom::Instance();
  const engine::DateTime now = engine::DateTime::Now();
  // As written: the day of the limited coin gift, but the month and year of the wheel's last turn.
  const bool overLimit = now.day() - save.LastShouLimitCoinTime.day() > 1 ||
                         save.LastRotateWheelTime.month() < now.month() || save.LastRotateWheelTime.year() < now.year();
  if (overLimit) save.CurDayLastLimitCoinTimes = 10;
}

// ---- Starting a level ----

bool ComposeUIManager::GuideHoldsStarts() {
  const SaveDataCom& save = SaveDataCom::Instance();
  // Past the guide's first step the guide starts its own levels.
  return !save.HaveComputeEnterGame && save.NowStep != 0;
}

void ComposeUIManager::ClickStartGame() {
  if (GuideHoldsStarts()) return;
  SaveDataCom& save = SaveDataCom::Instance();
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->isBossLevel = false;
  // The first start moves the guide to step 1, and from then on GuideHoldsStarts turns presses
  // away while the guide runs. EnterLevel saves the new step.
  if (save.NowStep == 0 && !save.HaveComputeEnterGame) save.NowStep = 1;
  Show(noMoneyGuideObj, false);
  const int n = gm->GteSceneIndx();
  gm->LevelType = GamEnum::eLevelType::Normal;
  EnterLevel(n);
}

// The lock is tested before the tickets, so a locked mode gives the level hint even at zero
// tickets. A refused press returns before anything is spent, with or without a tips manager to
// explain it.
void ComposeUIManager::RallayClick() {
  if (GuideHoldsStarts()) return;
  SaveDataCom& save = SaveDataCom::Instance();
  GameManager* gm = GameManager::Instance();
  const Configuration* config = Config();
  if (!gm || !config) return;
  TipsManager* tips = TipsManager::Instance();
  if (save.shootingLevel < config->RallyOpenLevel) {
    if (tips) tips->TipsString(TipsType::NotRallyLevel, engine::Color::White());
    return;
  }
  if (save.RallyTimes <= 0) {
    if (tips) tips->TipsAd(TipsType::NotEnoughRallyTimes);
    return;
  }
  save.RallyTimes -= 1;
  const int n = RandomMap(config->RallyMap, config->RallyMapCount);
  gm->RallyWave = 1;
  gm->LevelType = GamEnum::eLevelType::Rally;
  EnterLevel(n);
}

// Follows the order of RallayClick, with the gun level as its lock and no wave to set.
void ComposeUIManager::ArenaClick() {
  if (GuideHoldsStarts()) return;
  SaveDataCom& save = SaveDataCom::Instance();
  GameManager* gm = GameManager::Instance();
  const Configuration* config = Config();
  if (!gm || !config) return;
  TipsManager* tips = TipsManager::Instance();
  if (save.MaxGunLevel < save.ArenaOpenGunLevel) {
    if (tips) tips->TipsString(TipsType::NotArenaLevel, engine::Color::White());
    return;
  }
  if (save.ArenaTimes <= 0) {
    if (tips) tips->TipsAd(TipsType::NotEnoughArenaTimes);
    return;
  }
  save.ArenaTimes -= 1;
  const int n = RandomMap(config->ArenaMap, config->ArenaMapCount);
  gm->LevelType = GamEnum::eLevelType::Arena;
  EnterLevel(n);
}

int ComposeUIManager::RandomMap(int first, int count) {
  // A map count below 1 (a bad configuration) always gives the first map.
  if (count <= 1) return first;
  // Added in long long and clamped, so a first map number near INT_MAX cannot overflow. A first
  // map of 20 and an offset of 3 give 23, which EnterLevel turns into SimpleMain23.
  const long long n = static_cast<long long>(first) + engine::Random::Range(0, count);
  return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

void ComposeUIManager::EnterLevel(int sceneNumber) {
  // Static, so the name outlives this screen; the scene loaded below is the loading scene, not the
  // level itself.
  GameManager::sceneName = "SimpleMain" + std::to_string(sceneNumber);
  // The loading scene waits on game time: a paused home screen would never leave it.
  engine::Time::SetTimeScale(1);
  engine::Scenes::Load(SwitchScene::kLoadingScene, engine::LoadMode::Replace);
  engine::GameLog::Error("加载场景" + GameManager::sceneName);
  if (GameManager* gm = GameManager::Instance()) gm->isEnterGame = true;
  // The ticket spent and the guide's step are on disk before the scene changes.
  SaveManagerCom::Save();
  if (ComAudio* audio = ComAudio::Instance()) {
    audio->PlaySound(AudioType::Click);
    audio->ChangeBgm(AudioType::NullBGM, true);
  }
}
