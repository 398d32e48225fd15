/*
 * Runs the screen shown during a fight: level and score texts, wave progress, the trial-gun offer,
 * super-gun charges and the sound and vibration switches. OPenPnael prepares what is shown and
 * follows the player's runs, while OnFirstFrame resets the counters, registers the event handlers
 * and hands the screen to the player. After that the screen is driven by events and button
 * presses, which mostly change SaveDataCom or GameManager and then redraw from them. ClosePanel
 * ends the run subscription and the routines; the other listeners stay until OnDestroyed.
 */
#include "shooting/play/ShootingUI.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Canvas.h"
#include "foundation/ADMgr.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/Configuration.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SelectDropDown.h"
#include "foundation/UIEventListener.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/WaveDataAwared.h"
#include "shooting/play/Player.h"

namespace {
// Upper limit for topGun in OfferTrialGun, and its value when no positive maximum is configured.
constexpr int kGunLevels = 40;
constexpr const char* kTrialOffer = "ComPanels/SamplePanel";
constexpr const char* kSelectorParent = "Popup/PopUpWindows";

GamEnum::eLevelType LevelType() {
  const GameManager* manager = GameManager::instance.Get();
  // Without a manager the screen behaves as for a normal level.
  return manager ? manager->LevelType : GamEnum::eLevelType::Normal;
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

void Show(const engine::Ref<engine::Entity>& e, bool on) {
  if (engine::Entity* x = e.Get()) x->SetActive(on);
}

void ShowText(const engine::Ref<engine::ui::Text>& text, bool on) {
  if (engine::ui::Text* t = text.Get()) t->entity().SetActive(on);
}

// Accepts null, so callers can pass an unresolved reference straight in and test only the result.
engine::ui::Image* FirstImageUnder(engine::Component* c) {
  return c ? c->entity().GetInChildren<engine::ui::Image>(true) : nullptr;
}

// The player's super guns are the templates named by their numbers.
bool HasSuperGun(const Player& player, int index) {
  const std::string name = std::to_string(index);
  for (const auto& gun : player.allSuperGuns)
    if (gun && gun->name() == name) return true;
  return false;
}
}  // namespace

// Takes over references and tuning values. listening_ and following_ are not in this list, because
// a subscription belongs to the object that made it and a copy has to register itself.
ShootingUI::ShootingUI(const ShootingUI& other)
    : UIbBasicHelp(other),
      scoreText(other.scoreText),
      currentLevelText(other.currentLevelText),
      nextLevelText(other.nextLevelText),
      bestScoreText(other.bestScoreText),
      diamondCountText(other.diamondCountText),
      _DiamondParent(other._DiamondParent),
      title_Normal(other.title_Normal),
      title_Rally(other.title_Rally),
      fresherGuidanceText(other.fresherGuidanceText),
      HasPassedSlider(other.HasPassedSlider),
      NotTooSlider(other.NotTooSlider),
      LevelPassed(other.LevelPassed),
      LevelNext(other.LevelNext),
      _ArenaTip(other._ArenaTip),
      _RallyTip(other._RallyTip),
      _btnStartArena(other._btnStartArena),
      _btnStartRally(other._btnStartRally),
      _CoutDownParent(other._CoutDownParent),
      StartCountDown(other.StartCountDown),
      ArenaCountDownText(other.ArenaCountDownText),
      _textTotalArenaTime(other._textTotalArenaTime),
      _TargetHpBG(other._TargetHpBG),
      _TopHp(other._TopHp),
      _MidHp(other._MidHp),
      _midHpSlideSpeed(other._midHpSlideSpeed),
      _lerpValue(other._lerpValue),
      _PlayerHpGrid(other._PlayerHpGrid),
      PlayerBloodImage(other.PlayerBloodImage),
      _PlayerHp(other._PlayerHp),
      _PlayerHpRed(other._PlayerHpRed),
      _ImageAim(other._ImageAim),
      _ImageFire(other._ImageFire),
      _ImageScope(other._ImageScope),
      _ScopeAmount(other._ScopeAmount),
      doubleEncourage(other.doubleEncourage),
      threbleEncourage(other.threbleEncourage),
      ChangeGun(other.ChangeGun),
      SkillButton(other.SkillButton),
      selectSuperGuns(other.selectSuperGuns),
      bullets(other.bullets),
      settingButton(other.settingButton),
      volumeOn(other.volumeOn),
      volumeOff(other.volumeOff),
      vibrateOn(other.vibrateOn),
      vibrateOff(other.vibrateOff) {
  CopyFeverAndArena(other);
}

// One list serves both callers: ListWiring passes a const screen and BindFields a mutable one, so
// the wiring that is reported and the wiring that is bound cannot drift apart. A new reference
// field needs its line here and, to survive copying, one in the copy constructor.
template <class Self>
void ShootingUI::Fields(Self& s, engine::Wiring& w) {
  w.Need("scoreText", s.scoreText, "scoreText");
  w.Need("currentLevelText", s.currentLevelText, "LevelPassed/currentLevelText");
  w.Need("nextLevelText", s.nextLevelText, "LevelNext/nextLevelText");
  w.Need("bestScoreText", s.bestScoreText, "bestScoreText");
  w.Need("diamondCountText", s.diamondCountText, "DiamondParent/Count");
  w.Need("_DiamondParent", s._DiamondParent, "DiamondParent");
  w.Need("title_Normal", s.title_Normal, "title_Normal");
  w.Need("title_Rally", s.title_Rally, "title_Rally");
  w.Need("fresherGuidanceText", s.fresherGuidanceText, "fresherGuidanceText");
  w.Need("HasPassedSlider", s.HasPassedSlider, "NotTooSlider/HasPassedSlider");
  w.Need("NotTooSlider", s.NotTooSlider, "NotTooSlider/Track");
  w.Need("LevelPassed", s.LevelPassed, "LevelPassed");
  w.Need("LevelNext", s.LevelNext, "LevelNext");
  w.Need("_ArenaTip", s._ArenaTip, "ArenaTip");
  w.Need("_RallyTip", s._RallyTip, "RallyTip");
  w.Need("_btnStartArena", s._btnStartArena, "ArenaTip/Start");
  w.Need("_btnStartRally", s._btnStartRally, "RallyTip/Start");
  w.Need("_CoutDownParent", s._CoutDownParent, "CountDown");
  w.Need("StartCountDown", s.StartCountDown, "CountDown/Number");
  w.Need("ArenaCountDownText", s.ArenaCountDownText, "ArenaClock");
  w.Need("_textTotalArenaTime", s._textTotalArenaTime, "ArenaTotal");
  w.Need("_TargetHpBG", s._TargetHpBG, "TargetHpBG");
  w.Need("_TopHp", s._TopHp, "TargetHpBG/TopHp");
  w.Need("_MidHp", s._MidHp, "TargetHpBG/MidHp");
  w.Need("_PlayerHpGrid", s._PlayerHpGrid, "PlayerHpGrid");
  w.Need("PlayerBloodImage", s.PlayerBloodImage, "PlayerBlood");
  w.Need("_PlayerHp", s._PlayerHp, "PlayerHpBar/Fill");
  w.Need("_PlayerHpRed", s._PlayerHpRed, "PlayerHpBar/Red");
  w.Need("_ImageAim", s._ImageAim, "ImageAim");
  w.Need("_ImageFire", s._ImageFire, "ImageFire");
  w.Need("_ImageScope", s._ImageScope, "ImageScope");
  w.Need("_ScopeAmount", s._ScopeAmount, "ScopeAmount");
  w.Need("_TextBossCombo", s._TextBossCombo, "BossCombo");
  w.Need("_TextTotalCombo", s._TextTotalCombo, "TotalCombo/Text");
  w.Need("_TrTotalCombo", s._TrTotalCombo, "TotalCombo");
  w.Need("FeverGuide", s.FeverGuide, "FeverGuide");
  w.Need("ImageWhiteScreen", s.ImageWhiteScreen, "ImageWhiteScreen");
  w.Need("ImageRedScreen", s.ImageRedScreen, "ImageRedScreen");
  w.Need("bossText", s.bossText, "BossText");
  w.Need("bossBg", s.bossBg, "BossBg");
  w.Need("ChangeGun", s.ChangeGun, "ChangeGun");
  w.Need("SkillButton", s.SkillButton, "SkillButton");
  // Shares its path with SkillButton, so moving or renaming that node affects both fields.
  w.Need("selectSuperGuns", s.selectSuperGuns, "SkillButton");
  w.Need("bullets", s.bullets, "Bullets/Bullet");
  w.Need("settingButton", s.settingButton, "settingButton");
  w.Need("volumeOn", s.volumeOn, "Switches/Volume/On");
  w.Need("volumeOff", s.volumeOff, "Switches/Volume/Off");
  w.Need("vibrateOn", s.vibrateOn, "Switches/Vibrate/On");
  w.Need("vibrateOff", s.vibrateOff, "Switches/Vibrate/Off");
}

void ShootingUI::ListWiring(engine::Wiring& wiring) const { Fields(*this, wiring); }

void ShootingUI::BindFields() {
  engine::Wiring wiring(entity());
  Fields(*this, wiring);
}

// ---- Life of the screen ----

void ShootingUI::OnCreate() {
  MatPropBlock.Clear();
  // Registered here and not in Listen, so popups are heard from creation on. OPenPnael may itself
  // push the trial offer, whose OnEnter sends this event.
  EventCenter::AddListener(EventTypeEnum::WhenFightPopup, CallBack<bool>(this, &ShootingUI::SampleShowed));
}

void ShootingUI::OPenPnael() {
  UIbBasicHelp::OPenPnael();
  PlayFightMusic();
  // The offer comes only in normal levels. It also settles TrailGunId before the rest of the
  // screen is filled in.
  if (LevelType() == GamEnum::eLevelType::Normal) OfferTrialGun();
  UIUpdate();
  // Must come before ShowScore: in the arena this call clears isArenaNewBest, and ShowScore may
  // set it. The other way round, a new best found here would be wiped.
  SetScoreText();
  ShowScore();
  FollowRuns(true);
  OpenArenaAndRallyStart();
  if (engine::ui::Toggle* toggle = settingButton.Get()) toggle->SetIsOn(false);
}

void ShootingUI::OnFirstFrame() {
  _Combo = 0;
  // These tallies live in GameManager, which this screen does not own, so they are set back here
  // for the new fight.
  if (GameManager* manager = GameManager::instance.Get()) {
    manager->HitBossTime = 0;
    manager->DoubleHitTime = 0;
    manager->isCanClick = true;
    manager->KillNum = 0;
  }
  Listen(true);
  // The callback holds a Ref instead of this, so a choice that arrives after the screen is gone
  // does nothing.
  if (SelectDropDown* choice = selectSuperGuns.Get())
    choice->OnSelectItem = [self = engine::Ref<ShootingUI>(this)](int index) {
      if (ShootingUI* s = self.Get()) s->SelectSuperGuns(index);
    };
  tempResource = engine::Templates::Get(kEncourageTemplate);
  if (engine::ui::Text* hint = fresherGuidanceText.Get()) {
    hint->entity().SetActive(false);
    hint->SetHitTestable(false);
  }
  ChangeGuide(false, false);
  Player* player = Player::_instance.Get();
  // StartRunning and RunNext use this reference to hide and show the aim and the target's health,
  // and to call InitHp after a run.
  if (player) player->ShootUI = this;
  InitHp();
  ShowTargetHp(true);
  if (player) player->SetHp(true, 1);
  BindButtons();
  // The cast drops the fraction: 12.9 seconds is kept as 12.
  EnterTime = static_cast<int>(engine::Time::time());
  RememberBannerStart();
  ListenFeverAndArena(true);
}

void ShootingUI::OnPress(engine::Entity* button, void (ShootingUI::*action)()) {
  // The handler captures a Ref and looks the screen up at each press, so the button may outlive
  // the screen.
  UIEventListener::OnPress(button, [self = engine::Ref<ShootingUI>(this), action] {
    if (ShootingUI* s = self.Get()) (s->*action)();
  });
}

void ShootingUI::BindButtons() {
  OnPress(ChangeGun.Get(), &ShootingUI::ClickChange);
  // Each switch button carries its on and off icons.
  engine::Transform* volume = volumeOn ? volumeOn->transform().parent() : nullptr;
  // The icons are children of the button, so the press is bound to their parent. It goes on
  // working whichever icon is hidden.
  engine::Transform* vibrate = vibrateOn ? vibrateOn->transform().parent() : nullptr;
  if (volume) OnPress(&volume->entity(), &ShootingUI::VolumeSwitch);
  if (vibrate) OnPress(&vibrate->entity(), &ShootingUI::VibrageSwitch);
  // The settings switch shows the panel the switch buttons stand on.
  engine::Transform* switches = volume ? volume->parent() : nullptr;
  if (engine::ui::Toggle* toggle = settingButton.Get(); toggle && switches)
    toggle->onValueChanged().Add([shown = engine::Ref<engine::Entity>(&switches->entity())](bool on) {
      if (engine::Entity* e = shown.Get()) e->SetActive(on);
    });
}

void ShootingUI::ClosePanel() {
  UIbBasicHelp::ClosePanel();
  // Only the run subscription and the routines end here. The EventCenter handlers keep working on
  // a closed screen until OnDestroyed removes them.
  FollowRuns(false);
  StopAllRoutines();
}

void ShootingUI::OnDestroyed() {
  // Undoes the registration from OnCreate, which Listen(false) does not cover.
  EventCenter::RemoveListener(EventTypeEnum::WhenFightPopup, CallBack<bool>(this, &ShootingUI::SampleShowed));
  Listen(false);
  FollowRuns(false);
  ListenFeverAndArena(false);
}

void ShootingUI::Listen(bool on) {
  // Repeating the current state returns at once, so a second Listen(true) cannot register the
  // handlers twice and have each event handled twice.
  if (on == listening_) return;
  listening_ = on;
  using E = EventTypeEnum;
  // The template arguments of each CallBack have to match what the event is broadcast with, as
  // with bool for WhenFightPopup. The same list serves both directions, so a handler added here is
  // also removed.
  EventCenter::SetListening(on, E::LevelAweradShowReset, CallBack<>(this, &ShootingUI::UIUpdate));
  EventCenter::SetListening(on, E::CloseWave, CallBack<>(this, &ShootingUI::SmallWavePassed));
  EventCenter::SetListening(on, E::SkillGas, CallBack<>(this, &ShootingUI::SkillGasToZero));
  EventCenter::SetListening(on, E::ScereReset, CallBack<>(this, &ShootingUI::ShowScore));
  EventCenter::SetListening(on, E::Double, CallBack<>(this, &ShootingUI::DoubleScore));
  EventCenter::SetListening(on, E::Threble, CallBack<>(this, &ShootingUI::ThrebleScore));
  EventCenter::SetListening(on, E::ComboKill, CallBack<int>(this, &ShootingUI::KillCombo));
  EventCenter::SetListening(on, E::HurtTarget, CallBack<float, BossTarget*>(this, &ShootingUI::HurtTarget));
  EventCenter::SetListening(on, E::EncourageDestroy, CallBack<>(this, &ShootingUI::EncourageDestroy));
  EventCenter::SetListening(on, E::RallyCombo, CallBack<>(this, &ShootingUI::ShowCombo));
  EventCenter::SetListening(on, E::ShootSmallLevel, CallBack<bool, bool>(this, &ShootingUI::ChangeGuide));
  ComEventCenter::SetListening(on, ComEventTypeEnum::WatchADToChargeSkillCallBack,
                               CallBack<>(this, &ShootingUI::ReleaseSkillCallBack));
}

void ShootingUI::FollowRuns(bool follow) {
  Player* player = Player::_instance.Get();
  // Without a player, following_ stays as it is, so a later call can still subscribe. The flag
  // also keeps a repeated call from adding the handlers twice.
  if (!player || follow == following_) return;
  following_ = follow;
  if (follow) {
    player->StartRunningEvent.Add(CallBack<>(this, &ShootingUI::HideElementsForRunNext));
    player->StopRunningEvent.Add(CallBack<>(this, &ShootingUI::UnhideElementsForRunNext));
  } else {
    // Removal has to name the same object and methods as the Add calls above, since a fresh
    // CallBack is built each time.
    player->StartRunningEvent.Remove(CallBack<>(this, &ShootingUI::HideElementsForRunNext));
    player->StopRunningEvent.Remove(CallBack<>(this, &ShootingUI::UnhideElementsForRunNext));
  }
}

void ShootingUI::HideElementsForRunNext() {
  // Blocks SelectSuperGuns for the length of the run, until StopRunningEvent sets it back.
  canClickSkill = false;
  BannerBeforeLastWave();
}

void ShootingUI::UnhideElementsForRunNext() { canClickSkill = true; }

void ShootingUI::PlayFightMusic() {
  // With fight music turned off, both the current track and FightBGM stay as they are.
  if (!SaveDataCom::Instance().isPlayFightBgm) return;
  const AudioType music = engine::Random::Range(0, 2) == 0 ? AudioType::FightBGM2 : AudioType::FightBGM3;
  if (ComAudio* audio = ComAudio::Instance()) audio->ChangeBgm(music, true);
  // The choice is recorded even when there is no ComAudio to play it.
  if (GameManager* manager = GameManager::instance.Get()) manager->FightBGM = music;
}

// ---- The trial gun ----

int ShootingUI::TrialGunAt(int& openTryGunLv, int shootingLevel, int interval, int tryGunLv, int bestGun, int topGun) {
  // A server interval of 0 or less could never reach the level: the schedule is off.
  if (openTryGunLv == 0 || interval <= 0) return -1;
  // Moves the schedule to its first point at or after the current level. With the point at 5,
  // level 12 and interval 3, the gap is 7, steps is 3 and the new point is 14, so level 12 gets no
  // offer and level 14 does.
  if (openTryGunLv < shootingLevel) {
    const int64_t gap = static_cast<int64_t>(shootingLevel) - openTryGunLv;
    // Adding interval - 1 rounds the division up, so the point never falls short of the level. The
    // sums are 64-bit because large saved or server values could overflow int.
    const int64_t steps = (gap + interval - 1) / interval;
    const int64_t point = openTryGunLv + steps * interval;
    // A point beyond the number range lies past every level.
    openTryGunLv = static_cast<int>(std::min<int64_t>(point, INT_MAX));
    if (point > INT_MAX) return -1;
  }
  // A point equal to the level is left in place, so the offer is due again if the same level is
  // opened again; the point moves on once the level has passed it.
  if (openTryGunLv != shootingLevel) return -1;
  // The id counts from zero. Best gun 5 with tryGunLv 2 gives 6, the seventh gun. Best gun 40 of
  // 40 gives 41 and is cut to 39 below, and two zeros give -1, meaning no offer.
  const int64_t gun = static_cast<int64_t>(std::clamp(bestGun, 0, topGun)) + std::max(tryGunLv, 0) - 1;
  const int64_t id = std::min<int64_t>(gun, topGun - 1);
  return id < 0 ? -1 : static_cast<int>(id);
}

void ShootingUI::OfferTrialGun() {
  SaveDataCom& save = SaveDataCom::Instance();
  GameManager* manager = GameManager::instance.Get();
  // A saved value of 0 switches the offers off, and TrailGunId is then left untouched.
  if (!manager || save.OpenTryGunLv == 0) return;
  const int configured = manager->Config ? manager->Config->MaxGunLevel : 0;
  // A configured 30 gives 30, 60 is cut to 40, and 0 or a missing Config gives 40.
  const int topGun = configured > 0 ? std::min(configured, kGunLevels) : kGunLevels;
  // OpenTryGunLv goes in by reference, so the advanced point lands in the save data even when no
  // offer results. TrailGunId must be set before PushPanel because SamplePanel reads it to choose
  // the gun.
  manager->TrailGunId =
      TrialGunAt(save.OpenTryGunLv, save.shootingLevel, save.TryGunInterval, save.TryGunLv, save.MaxGunLevel, topGun);
  if (manager->TrailGunId == -1) return;
  PanelManager* panels = PanelManager::Instance();
  engine::Entity* offer = engine::Templates::Get(kTrialOffer);
  if (!panels || !offer) {
    engine::Log::Error("ShootingUI: no trial-gun offer to open");
    return;
  }
  engine::Transform* parent = panels->PanelParent();
  // The pop-up layer lies under the screen on the level's canvas; the offer must stand over it.
  if (parent && parent->parent()) parent->parent()->SetAsLastSibling();
  panels->PushPanel(ComPanelType::SamplePanel, parent, offer);
}

// ---- Texts and scores ----

void ShootingUI::UIUpdate() {
  GameManager* manager = GameManager::instance.Get();
  const SaveDataCom& save = SaveDataCom::Instance();
  const GamEnum::eLevelType type = LevelType();
  if (type == GamEnum::eLevelType::Normal) {
    // The loaded level data decides the number; the saved level stands in until that data exists.
    const int level = manager && manager->WaveLevelData ? manager->WaveLevelData->Level : save.shootingLevel;
    SetText(currentLevelText, std::to_string(level));
    SetText(nextLevelText, std::to_string(level + 1));
    // With 2 charges, icons 0 and 1 show. The signed 64-bit comparison matters at 0 charges: the
    // right side is then -1 and every icon is hidden, where an unsigned comparison would wrap and
    // show them all.
    for (size_t i = 0; i < bullets.size(); ++i)
      Show(bullets[i], static_cast<int64_t>(i) <= static_cast<int64_t>(save.ShootingBullet) - 1);
  } else if (type == GamEnum::eLevelType::Rally) {
    const int distance = manager ? manager->WaveDataAwared.RallyDistance : 0;
    SetText(currentLevelText, std::to_string(distance));
    SetText(nextLevelText, std::to_string(distance + 1));
  }
  SetText(diamondCountText, std::to_string(manager ? manager->WaveDataAwared.Diamond : 0));
  // The on and off icons are set from the saved flags each time, so exactly one of each pair is
  // meant to be visible.
  Show(volumeOn, !save.MuteEffect);
  Show(volumeOff, save.MuteEffect);
  Show(vibrateOn, save.VibrateState);
  Show(vibrateOff, !save.VibrateState);
}

void ShootingUI::SetScoreText() {
  const GamEnum::eLevelType type = LevelType();
  const bool normal = type == GamEnum::eLevelType::Normal, rally = type == GamEnum::eLevelType::Rally;
  const bool arena = type == GamEnum::eLevelType::Arena;
  ShowText(scoreText, rally || arena);
  // The best score belongs to the modes that keep one; a normal level never sets it.
  ShowText(bestScoreText, rally || arena);
  // In FreeMove only the two score texts are hidden; the tips, titles and countdown keep their
  // state.
  if (!normal && !rally && !arena) return;
  Show(_ArenaTip, arena);
  Show(_RallyTip, rally);
  Show(_DiamondParent, !arena);
  Show(title_Rally, !normal);
  Show(title_Normal, normal);
  Show(_CoutDownParent, false);
  if (!arena) ShowText(StartCountDown, false);
  if (!arena) return;
  GameManager* manager = GameManager::instance.Get();
  // Cleared for the new arena fight; ShowScore sets it again once the saved best is beaten.
  if (manager) manager->isArenaNewBest = false;
  const int seconds = manager && manager->Config ? manager->Config->ArenaTime : 0;
  // An ArenaTime of 60 shows "60:0" here and "60" as the total. A missing manager or Config shows
  // zero in both.
  SetText(ArenaCountDownText, std::to_string(seconds) + ":0");
  SetText(_textTotalArenaTime, std::to_string(seconds));
}

// More than a redraw: in rally and arena it also raises the saved best score, so it has to run
// after the results change.
void ShootingUI::ShowScore() {
  GameManager* manager = GameManager::instance.Get();
  if (!manager) return;
  SaveDataCom& save = SaveDataCom::Instance();
  const WaveDataAwared& r = manager->WaveDataAwared;
  switch (manager->LevelType) {
    case GamEnum::eLevelType::Normal:
      SetText(scoreText, std::to_string(r.Score));
      break;
    case GamEnum::eLevelType::Rally:
      // The best is raised before it is printed, so the text cannot show a best below the current
      // distance.
      if (r.RallyDistance > save.RallyBestScore) save.RallyBestScore = r.RallyDistance;
      SetText(bestScoreText, std::to_string(save.RallyBestScore));
      SetText(scoreText, std::to_string(r.RallyDistance));
      break;
    case GamEnum::eLevelType::Arena: {
      // Only a strictly higher score counts; equalling the saved best does not set isArenaNewBest.
      if (r.ArenaScore > save.ArenaBestScore) {
        save.ArenaBestScore = r.ArenaScore;
        manager->isArenaNewBest = true;
      }
      SetText(bestScoreText, std::to_string(save.ArenaBestScore));
      // The mark grows with the arena level: a basic score of 100, 20 added per level and level 3
      // give 160. Both factors are widened before the sum, so the product cannot overflow int.
      const int64_t mark = manager->Config ? static_cast<int64_t>(manager->Config->ArenaBasicScore) +
                                                 static_cast<int64_t>(manager->Config->ArenaAddScore) * save.ArenaLevel
                                           : 0;
      SetText(scoreText, std::to_string(r.ArenaScore) + "/" + std::to_string(mark));
      // Green or red follows isArenaPassed, not the two numbers printed above, so a change to the
      // mark's formula must keep that method in step.
      if (engine::ui::Text* t = scoreText.Get())
        t->SetColor(manager->isArenaPassed() ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1));
      break;
    }
    case GamEnum::eLevelType::FreeMove:
      break;
  }
}

// ---- Wave progress and level colour ----

void ShootingUI::SetLevelBg_Color(const engine::Color& colour) {
  levelBgColor = colour;
  for (engine::ui::Image* image : {LevelPassed.Get(), LevelNext.Get(), FirstImageUnder(_TopHp.Get())})
    if (image) image->SetColor(colour);
  // The lagging bar takes the same colour at 0.35 opacity, which sets it apart from the health bar
  // proper.
  if (engine::ui::Image* lag = FirstImageUnder(_MidHp.Get()))
    lag->SetColor(engine::Color(colour.r, colour.g, colour.b, 0.35f));
  // Wave progress is filled in only for normal levels. It runs as a routine because the colour can
  // arrive before the level data.
  if (LevelType() == GamEnum::eLevelType::Normal) StartRoutine("Progress", SetProgressWhenLevelKnown(colour));
}

engine::Routine ShootingUI::SetProgressWhenLevelKnown(engine::Color colour) {
  // The code below dereferences WaveLevelData without a test, so it must not run until both the
  // manager and the data exist.
  co_await engine::Wait::Until([] {
    const GameManager* manager = GameManager::instance.Get();
    return manager && manager->WaveLevelData.has_value();
  });
  // One slider unit stands for one wave: with 5 waves the maximum is 5, and each SmallWavePassed
  // adds 1.
  const float waves = static_cast<float>(GameManager::instance->WaveLevelData->waveDatas.size());
  for (engine::ui::Slider* bar : {NotTooSlider.Get(), HasPassedSlider.Get()})
    if (bar) bar->SetMaxValue(waves);
  if (engine::ui::Slider* passed = HasPassedSlider.Get()) {
    // Progress restarts from zero whenever the level colour is set in a normal level.
    passed->SetValue(0);
    if (engine::ui::Image* fill = FirstImageUnder(passed)) fill->SetColor(colour);
  }
}

void ShootingUI::SmallWavePassed() {
  if (engine::ui::Slider* passed = HasPassedSlider.Get()) passed->SetValue(passed->value() + 1);
}

// ---- Buttons and switches ----

void ShootingUI::SampleShowed(bool isShow) {
  // SamplePanel sends true from OnEnter and false from Close. While true, the target's health and
  // the aim are hidden and the touch image takes no hits, so taps meant for the popup do not reach
  // the player's touch area.
  isBlocked = isShow;
  ShowTargetHp(!isShow);
  ShowAim(!isShow);
  if (Player* player = Player::_instance.Get())
    if (engine::ui::Image* touch = player->_TouchImage.Get()) touch->SetHitTestable(!isShow);
}

void ShootingUI::ClickChange() {
  // Presses are ignored until the save data sets this flag.
  if (!SaveDataCom::Instance().HaveComputeEnterGame) return;
  Player* player = Player::_instance.Get();
  if (!player) return;
  player->IsBehindSelectPabel(false);
  engine::ui::Canvas* canvas = player->uiCanvas.Get();
  engine::Transform* parent = canvas ? canvas->transform().Child(kSelectorParent) : nullptr;
  if (PanelManager* panels = PanelManager::Instance())
    panels->PushPanel(ComPanelType::SelectPanel_InFight, parent, player->select_InFightPrefab.Get());
  if (ComAudio* audio = ComAudio::Instance()) audio->PlaySound(AudioType::Click);
}

void ShootingUI::SelectSuperGuns(int index) {
  // False while the player runs, so a super gun can be chosen only between runs.
  if (!canClickSkill) return;
  Player* player = Player::_instance.Get();
  // A charge spent on a number with no gun would leave an empty hand for the next tap.
  if (!player || !HasSuperGun(*player, index)) {
    engine::Log::Error("ShootingUI: no super gun " + std::to_string(index) + " to choose");
    return;
  }
  // Changing one's mind before the shot keeps the charge already paid for it.
  if (player->isUsingSuperGun) {
    player->ChangeToSuperGuns(index);
    return;
  }
  SaveDataCom& save = SaveDataCom::Instance();
  if (save.ShootingBullet > 0) {
    // The gun is changed before the charge is taken, and UIUpdate then hides the spent icon: with
    // 1 charge, the count drops to 0 and no icon is left.
    player->ChangeToSuperGuns(index);
    --save.ShootingBullet;
    UIUpdate();
    return;
  }
  engine::GameLog::Error("看广告");
  // With no charges left, the reward adds one through ReleaseSkillCallBack but does not equip the
  // gun; the player has to choose again to spend it.
  if (ADMgr* ads = ADMgr::instance.Get())
    ads->ShowRewardedVideo(this, [self = engine::Ref<ShootingUI>(this)] {
      if (ShootingUI* s = self.Get()) s->ReleaseSkillCallBack();
    });
}

void ShootingUI::ReleaseSkillCallBack() {
  SaveDataCom& save = SaveDataCom::Instance();
  // The test stops at INT_MAX because a further increment would be signed overflow.
  if (save.ShootingBullet < INT_MAX) ++save.ShootingBullet;
  UIUpdate();
  ShowScore();
}

void ShootingUI::VolumeSwitch() {
  SaveDataCom& save = SaveDataCom::Instance();
  // The flag stores muting, so it is the reverse of the icons: true shows volumeOff.
  save.MuteEffect = !save.MuteEffect;
  Show(volumeOn, !save.MuteEffect);
  Show(volumeOff, save.MuteEffect);
}

void ShootingUI::VibrageSwitch() {
  SaveDataCom& save = SaveDataCom::Instance();
  // Unlike MuteEffect, this flag is true when the feature is on, so the icons follow it directly.
  save.VibrateState = !save.VibrateState;
  Show(vibrateOn, save.VibrateState);
  Show(vibrateOff, !save.VibrateState);
}
