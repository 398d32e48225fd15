/*
 * Settles a finished level: shows the coins and diamonds earned, pays them once, either plainly or
 * multiplied by the ad rate, and leads back to the home scene. OPenPnael resets the state and
 * fills the arena or the normal layout. ClickGet pays the plain claim; the double button leads to
 * CallBack, directly or through a rewarded video, for the multiplied one. Both set settled_ before
 * paying and end in Close, so the first to arrive wins. Until then AddUnpaid can add the plain
 * claim to a save record.
 */
#include "shooting/play/LevelUpGiveCoinPanel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Wiring.h"
#include "engine/tween/Tweens.h"
#include "foundation/ADMgr.h"
#include "foundation/CallBack.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/Configuration.h"
#include "foundation/GameManager.h"
#include "foundation/Help.h"
#include "foundation/PanelManager.h"
#include "foundation/PassToReward.h"
#include "foundation/PropertyManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveDataLimits.h"
#include "foundation/SaveManagerCom.h"
#include "foundation/SwitchScene.h"
#include "merge/ComposeGameController.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/WaveDataAwared.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/Player.h"
#include "shooting/play/UIManager.h"

namespace {
// The bonus steps are single precision, as the amounts were always counted.
constexpr float kGunStep = 0.02f;
constexpr float kHurtStep = 0.01f;
constexpr float kNormalHeight = 1000;
constexpr float kOtherHeight = 1380;
constexpr float kNormalY = 60;
constexpr float kScaleInSeconds = 0.3f;
constexpr float kButtonInSeconds = 0.2f;

// Null without a game manager or without a loaded configuration; the amounts then fall back to
// zero and AdRate to 1.
const Configuration* Config() {
  const GameManager* gm = GameManager::instance.Get();
  return gm && gm->Config ? &*gm->Config : nullptr;
}

// Without a panel manager the key itself is shown.
std::string Localised(const std::string& key) {
  const PanelManager* panels = PanelManager::Instance();
  return panels ? panels->GetStrLanguage(key) : key;
}

// Every amount on the panel, coins and diamonds alike, in the one short number format.
std::string Amount(double amount) { return ComposeGameController::GetString(amount); }

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

void Show(engine::Entity* e, bool on) {
  if (e) e->SetActive(on);
}
template <class T>
void Show(const engine::Ref<T>& ref, bool on) {
  if (T* c = ref.Get()) c->entity().SetActive(on);
}
void Show(const engine::Ref<engine::Entity>& ref, bool on) { Show(ref.Get(), on); }

float TimeMoney(float seconds) {
  const ComposeGameController* controller = ComposeGameController::Instance();
  if (!controller) {
    engine::Log::Error("LevelUpGiveCoinPanel: no economy controller; the level pays no coins");
    return 0;
  }
  return controller->GetTimeMoney(seconds);
}

// Each step of SelectGun adds 2 percent, so 5 gives 1.10. LevelFactor does the same with
// shootingLevel, so 10 gives 1.20, and together they multiply to 1.32.
float GunFactor() { return 1 + kGunStep * static_cast<float>(SaveDataCom::Instance().SelectGun); }
float LevelFactor() { return 1 + kGunStep * static_cast<float>(SaveDataCom::Instance().shootingLevel); }
float AdRate() {
  const Configuration* config = Config();
  return config ? config->LevelPassReward_AdRate : 1.0f;
}

std::string CanGet(double coins) { return Help::Format(Localised("CanGet"), Amount(coins)); }

void PlaySound(AudioType type) {
  if (ComAudio* audio = ComAudio::instance.Get()) audio->PlaySound(type);
}
}  // namespace

// A copy takes the wired references and sprites. The running state, such as listening_, settled_,
// reveal_ and videoWait_, is not carried over from the original, since a subscription or a tween
// belongs to one panel. A new wired field has to be added to this list by hand.
LevelUpGiveCoinPanel::LevelUpGiveCoinPanel(const LevelUpGiveCoinPanel& other)
    : UIbBasicHelp(other),
      Free(other.Free),
      Ad(other.Ad),
      AdImage(other.AdImage),
      BG(other.BG),
      btn_Get(other.btn_Get),
      btn_Double(other.btn_Double),
      btn_Gray(other.btn_Gray),
      OtherLevelReward(other.OtherLevelReward),
      ArenaReward(other.ArenaReward),
      ArenaGun(other.ArenaGun),
      gunLvName(other.gunLvName),
      coinCount(other.coinCount),
      Eff_CoinCount(other.Eff_CoinCount),
      raseCoin_Gun(other.raseCoin_Gun),
      raseCoin_Level(other.raseCoin_Level),
      BossCoin(other.BossCoin),
      doubleCount(other.doubleCount),
      diamondCount(other.diamondCount),
      coinCount_Arena(other.coinCount_Arena),
      raseCoin_Gun_Arena(other.raseCoin_Gun_Arena),
      raseCoin_Score(other.raseCoin_Score),
      newRecordText(other.newRecordText),
      reward(other.reward),
      adRate(other.adRate) {}

void LevelUpGiveCoinPanel::ListWiring(engine::Wiring& w) const {
  w.Need("AdImage", AdImage);
  w.Need("BG", BG);
  w.Need("btn_Get", btn_Get);
  w.Need("btn_Double", btn_Double);
  w.Need("btn_Gray", btn_Gray);
  w.Need("OtherLevelReward", OtherLevelReward);
  w.Need("ArenaReward", ArenaReward);
  w.Need("coinCount", coinCount);
  w.Need("reward", reward);
  w.Need("adRate", adRate);
}

bool LevelUpGiveCoinPanel::IsArena() {
  const GameManager* gm = GameManager::instance.Get();
  return gm && gm->LevelType == GamEnum::eLevelType::Arena;
}

void LevelUpGiveCoinPanel::OnFirstFrame() {
  Listen(true);
  // No game manager counts as a normal level, matching IsArena. A type that is neither Normal nor
  // Arena gets the tall background here but the non-arena layout in OPenPnael.
  const bool normal = !GameManager::instance || GameManager::instance->LevelType == GamEnum::eLevelType::Normal;
  if (engine::ui::UiTransform* bg = BG.Get()) {
    bg->SetSizeDelta({bg->sizeDelta().x, normal ? kNormalHeight : kOtherHeight});
    if (normal && ADMgr::instance) {
      bg->SetAnchoredPosition({bg->anchoredPosition().x, kNormalY});
      engine::GameLog::Error("原生Show结算False");
    }
  }
  if (!normal) LoadGunData();
  // The click handlers hold a Ref, so a click that outlives the panel does nothing.
  engine::Ref<LevelUpGiveCoinPanel> self(this);
  if (engine::ui::Button* get = btn_Get.Get())
    get->onClick().Add([self] {
      if (LevelUpGiveCoinPanel* p = self.Get()) p->ClickGet();
    });
  bool free = false;
  if (normal) {
    const Configuration* config = Config();
    // Decided once and captured by value below, so the button keeps doing what its face shows.
    // With FreeDoubleRewardLevel at 3, shootingLevel 2 is free and 3 needs the video.
    free = config && SaveDataCom::Instance().shootingLevel < config->FreeDoubleRewardLevel;
    if (engine::ui::Image* face = AdImage.Get()) {
      face->SetSprite(free ? Free : Ad);
      face->SetNativeSize();
    }
  }
  if (engine::ui::Button* twice = btn_Double.Get())
    twice->onClick().Add([self, free] {
      LevelUpGiveCoinPanel* p = self.Get();
      if (!p) return;
      if (free)
        p->CallBack();
      else
        p->ClickAd();
    });
}

void LevelUpGiveCoinPanel::OnDestroyed() { Listen(false); }

void LevelUpGiveCoinPanel::Listen(bool on) {
  // Keeps subscribing and unsubscribing paired: a repeated call with the same value changes
  // nothing.
  if (on == listening_) return;
  listening_ = on;
  ComEventCenter::SetListening(on, ComEventTypeEnum::WatchADToGetDoubleCoin,
                               ::CallBack<>(this, &LevelUpGiveCoinPanel::CallBack));
}

// If loading throws before the assignment, gunData stays as it was; OpenArena tries again when it
// finds the list empty.
void LevelUpGiveCoinPanel::LoadGunData() {
  PropertyManager* property = PropertyManager::Instance();
  if (!property) return;
  try {
    property->InitGunProp();
    gunData = property->GunPropList;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("LevelUpGiveCoinPanel: ") + e.what());
  }
}

void LevelUpGiveCoinPanel::OPenPnael() {
  UIbBasicHelp::OPenPnael();
  _isRewardPlayed = false;
  // Cleared for each opening; left set, it would block every claim on a reused panel.
  settled_ = false;
  Show(btn_Get, true);
  PlaySound(AudioType::EndingCheer);
  if (engine::ui::UiTransform* bg = BG.Get()) {
    bg->SetLocalScale({0, 0, 0});
    engine::tween::Scale(*bg, 1, kScaleInSeconds);
  }
  // The layout has to be filled before the save below, because it sets the diamond count and the
  // boss and double-hit coins that the plain claim is made of.
  if (IsArena())
    OpenArena();
  else
    OpenNormal();
  // The win is on disk from now on, as its plain claim, even if the run is killed on this panel.
  if (SaveManagerCom::Saving()) SaveManagerCom::Save();
}

// Below 600 points each full hundred missing costs one gun level, and from 500 up the cost stays
// at one. With maxGunLevel 10, a score of 250 gives 2 - 6 = -4, so level 6 and index 5; a score of
// 700 gives level 9 and index 8. The result is capped at kGunLevels and never falls below index 0,
// and the sum is done in long long so that it cannot overflow.
int LevelUpGiveCoinPanel::ArenaRewardGunIndex(int score, int maxGunLevel) {
  const int adjust = score < 600 ? score / 100 - 6 : -1;
  const long long level = std::min<long long>(static_cast<long long>(maxGunLevel) + adjust, kGunLevels);
  return static_cast<int>(std::max<long long>(level - 1, 0));
}

// The configured reward counts minutes of income: a value of 5 asks TimeMoney for 300 seconds.
// Without a configuration the level pays nothing.
float LevelUpGiveCoinPanel::PassCoins(bool arena) {
  const Configuration* config = Config();
  if (!config) return 0;
  return TimeMoney((arena ? config->LevelPassReward_Arena : config->LevelPassReward) * 60);
}

void LevelUpGiveCoinPanel::OpenArena() {
  GameManager* gm = GameManager::instance.Get();
  const Configuration* config = Config();
  if (!gm) return;
  SaveDataCom& save = SaveDataCom::Instance();
  Show(ArenaReward, true);
  Show(OtherLevelReward, false);
  const int index = ArenaRewardGunIndex(gm->WaveDataAwared.ArenaScore, save.MaxGunLevel);
  gm->RewardGunInArena = index;
  // Covers an opening before OnFirstFrame as well as an earlier load that failed.
  if (gunData.empty()) LoadGunData();
  if (index < static_cast<int>(gunData.size())) {
    const GunPropertyData& row = gunData[static_cast<size_t>(index)];
    try {
      // stoi throws on text that is not a number or does not fit; catching it here costs only the
      // picture, and the caption is still set.
      const int picture = std::stoi(row.resourceID);
      const ComposeGameController* controller = ComposeGameController::Instance();
      if (controller && picture >= 0 && picture < static_cast<int>(controller->Sprite_Gun.size()))
        if (engine::ui::Image* image = ArenaGun.Get()) image->SetSprite(controller->Sprite_Gun[picture]);
    } catch (const std::exception&) {
      engine::Log::Error("LevelUpGiveCoinPanel: no picture number for gun " + std::to_string(index + 1));
    }
    // The row's name is a key, as every gun name the game shows.
    const std::string name = Localised(row.name);
    std::string caption = Help::Format(Localised("gunLvName"), std::to_string(index + 1));
    // Format receives only the level, so {1} is filled in here. The search resumes behind the
    // inserted name, so a name that itself contains {1} cannot loop forever.
    for (size_t at = caption.find("{1}"); at != std::string::npos; at = caption.find("{1}", at + name.size()))
      caption.replace(at, 3, name);
    SetText(gunLvName, caption);
  } else {
    SetText(gunLvName, "x 1");
  }
  const float m = PassCoins(true);
  SetText(coinCount_Arena, Amount(m));
  // The part that GunFactor adds: with 1000 coins and SelectGun 5 this line shows 100, and
  // LabelCoins gives 1100.
  SetText(raseCoin_Gun_Arena, Amount(static_cast<double>(m) * kGunStep * save.SelectGun));
  // Both claims read WaveDataAwared.Diamond later, so the amount shown and the amount paid come
  // from the value set here.
  if (gm->isArenaNewBest) {
    gm->WaveDataAwared.Diamond = config ? config->ArenaNewScoreDiamond : 0;
    SetText(newRecordText, Localised("newRecord"));
    SetText(raseCoin_Score, Amount(gm->WaveDataAwared.Diamond));
  } else {
    gm->WaveDataAwared.Diamond = 0;  // what was picked up in an arena is not paid
    SetText(raseCoin_Score, Amount(0));
    SetText(newRecordText, Localised("rewards"));
  }
  Help::SetBtnState(true, btn_Double ? &btn_Double->entity() : nullptr, btn_Gray.Get());
  SetText(reward, CanGet(LabelCoins()));
  SetText(adRate, CanGet(LabelCoins() * AdRate()));
}

void LevelUpGiveCoinPanel::OpenNormal() {
  GameManager* gm = GameManager::instance.Get();
  const Configuration* config = Config();
  Show(OtherLevelReward, true);
  Show(ArenaReward, false);
  // Both buttons stay hidden until ShowButtons, at the end of the reveal; this undoes the Show in
  // OPenPnael.
  Show(btn_Get, false);
  Show(btn_Double, false);
  const Player* player = Player::_instance.Get();
  const float hurt = player && player->GunUsing ? player->GunUsing->hurtValue : 0.0f;
  // Each point of gun damage adds 1 percent: hurtValue 50 gives 1.5.
  const float bonus = hurt * kHurtStep + 1;
  const int combo = config ? config->BossComboReward : 0;
  const int rate = config ? config->DoubleCoinRate : 0;
  const long long bossHits = gm ? gm->HitBossTime : 0;
  const long long doubleHits = gm ? gm->DoubleHitTime : 0;
  // Hits are turned into seconds of income. With a bonus of 1.5 and a combo of 10, 2 boss hits pay
  // 1.5 * 20 = 30 seconds; 3 double hits at a rate of 2 pay 1.5 * 60 = 90 seconds. The long long
  // counts keep the products from overflowing int.
  _BossCoin = TimeMoney(bonus * static_cast<float>(bossHits * combo));
  _DoubleCoin = TimeMoney(bonus * static_cast<float>(doubleHits * rate * combo));
  SetText(BossCoin, Amount(_BossCoin));
  SetText(doubleCount, Amount(_DoubleCoin));
  SetText(diamondCount, Amount(gm ? gm->WaveDataAwared.Diamond : 0));
  const SaveDataCom& save = SaveDataCom::Instance();
  const double m = PassCoins(false);
  SetText(raseCoin_Gun, Amount(m * kGunStep * save.SelectGun));
  // The level bonus is taken on top of the gun bonus, so the lines add up to LabelCoins: 1000
  // coins with SelectGun 5 and level 10 show 1000, 100 and 220, together 1320.
  SetText(raseCoin_Level, Amount(m * GunFactor() * kGunStep * save.shootingLevel));
  SetText(coinCount, Amount(m));
  SetText(reward, CanGet(LabelCoins()));
  SetText(adRate, CanGet(LabelCoins() * AdRate()));

  // A reveal still running from an earlier opening would otherwise go on beside the new one.
  reveal_.Kill();
  reveal_ = engine::tween::NewSequence(this);
  reveal_.AppendInterval(kRevealDelay);
  reveal_.AppendCallback([this] {
    if (engine::ui::Text* t = coinCount.Get()) t->SetColor(engine::Color::Black());
    Show(Eff_CoinCount, true);
  });
  // The callbacks copy `line`, which points at a member of the panel and so stays usable after the
  // loop. The five lines appear kRevealStep apart, the last at kRevealDelay plus five steps.
  for (engine::Ref<engine::ui::Text>* line : {&raseCoin_Gun, &raseCoin_Level, &diamondCount, &BossCoin, &doubleCount}) {
    reveal_.AppendInterval(kRevealStep);
    reveal_.AppendCallback([line] { Show(*line, true); });
  }
  reveal_.WhenDone([this] { ShowButtons(); });
}

// Scales are set to zero before the buttons are activated, so neither flashes at full size before
// growing in.
void LevelUpGiveCoinPanel::ShowButtons() {
  if (engine::ui::Button* get = btn_Get.Get()) {
    get->transform().SetLocalScale({0, 0, 0});
    get->entity().SetActive(true);
    engine::tween::Scale(get->transform(), 1, kButtonInSeconds);
  }
  if (engine::ui::Button* twice = btn_Double.Get()) {
    twice->transform().SetLocalScale({0, 0, 0});
    Help::SetBtnState(true, &twice->entity(), btn_Gray.Get());
    engine::tween::Scale(twice->transform(), 1, kButtonInSeconds);
  }
}

// Covers the pass reward and its bonuses; the boss and double-hit coins have lines of their own
// and enter in ClaimCoins.
double LevelUpGiveCoinPanel::LabelCoins() const {
  const double m = PassCoins(IsArena());
  if (IsArena()) return m * GunFactor();
  return m * GunFactor() * LevelFactor();
}

// Relies on OpenNormal having set _BossCoin and _DoubleCoin. With 1000 pass, 200 boss and 300
// double-hit coins, SelectGun 5 and level 10, the claim is 1500 * 1.32 = 1980. An arena pays the
// pass reward with the gun bonus alone.
double LevelUpGiveCoinPanel::ClaimCoins() const {
  if (IsArena()) return static_cast<double>(PassCoins(true)) * GunFactor();
  return (_BossCoin + PassCoins(false) + _DoubleCoin) * GunFactor() * LevelFactor();
}

// The plain claim times AdRate, which need not be two: 1980 becomes 3960 at a rate of 2 and stays
// 1980 without a configuration.
double LevelUpGiveCoinPanel::DoubledCoins() const {
  const double r = AdRate();
  if (IsArena()) return r * PassCoins(true) * GunFactor();
  return (_DoubleCoin + _BossCoin + PassCoins(false)) * r * GunFactor() * LevelFactor();
}

// Leaves the record unchanged when there is no UI manager or it has no such panel. The panel is
// only read, so the claim stays open.
void LevelUpGiveCoinPanel::AddUnpaid(SaveDataCom& record) {
  const UIManager* ui = UIManager::_instance.Get();
  const auto* panel =
      ui ? dynamic_cast<const LevelUpGiveCoinPanel*>(ui->PanelOf(GamEnum::PanelType::LevelUpGiveCoinPanel)) : nullptr;
  if (panel) panel->AddPlainClaim(record);
}

void LevelUpGiveCoinPanel::AddPlainClaim(SaveDataCom& record) const {
  const GameManager* gm = GameManager::instance.Get();
  // After settling, the amounts have already been handed to the game manager, and adding them
  // again would count them twice. A hidden panel has no open claim.
  if (settled_ || !gm || !entity().activeInHierarchy()) return;
  // What ClickGet records and the settlement then does, applied to the record.
  record.CoinsNum = SaveDataLimits::AddCoins(record.CoinsNum, ClaimCoins());
  record.DiamondNum = SaveDataLimits::AddDiamonds(record.DiamondNum, gm->WaveDataAwared.Diamond);
  // Only a victory moves the level count on, and only for the Normal and Arena types.
  if (!gm->IsVictory) return;
  if (gm->LevelType == GamEnum::eLevelType::Normal) record.shootingLevel = SaveDataLimits::AddCount(record.shootingLevel, 1);
  if (gm->LevelType == GamEnum::eLevelType::Arena) record.ArenaLevel = SaveDataLimits::AddCount(record.ArenaLevel, 1);
}

void LevelUpGiveCoinPanel::ClickGet() {
  GameManager* gm = GameManager::instance.Get();
  if (settled_ || !gm) return;
  settled_ = true;
  const int diamonds = gm->WaveDataAwared.Diamond;
  // Zeroed before the payment calls, so the diamonds are no longer in WaveDataAwared while the
  // game manager is paid through the local copy.
  gm->WaveDataAwared.Diamond = 0;
  gm->GetGoldInLevel(ClaimCoins());
  gm->GetDiamondInLevet(diamonds);
  Close();
}

void LevelUpGiveCoinPanel::ClickAd() {
  if (settled_) return;
  ADMgr* ads = ADMgr::instance.Get();
  if (!ads) return;
  // With no video ready, the button turns gray and WaitEnd decides what follows. The old wait is
  // stopped first, so one wait runs at a time.
  if (!ads->GetVideo) {
    Help::SetBtnState(false, btn_Double ? &btn_Double->entity() : nullptr, btn_Gray.Get());
    StopRoutine(videoWait_);
    engine::Ref<LevelUpGiveCoinPanel> self(this);
    videoWait_ = StartRoutine("WaitToShowVideo", Help::WaitToShowVideo([self] {
                                if (LevelUpGiveCoinPanel* p = self.Get()) p->WaitEnd();
                              }));
    return;
  }
  engine::Ref<LevelUpGiveCoinPanel> self(this);
  ads->ShowRewardedVideo(this, [self] {
    if (LevelUpGiveCoinPanel* p = self.Get()) p->CallBack();
  });
  // Set when the video is requested, not when it is finished; it keeps WaitOneMinutes from adding
  // an interstitial on the way home.
  _isRewardPlayed = true;
}

// Tries again only if a video has arrived in the meantime; otherwise the button is usable again
// and the next wait needs another press.
void LevelUpGiveCoinPanel::WaitEnd() {
  Help::SetBtnState(true, btn_Double ? &btn_Double->entity() : nullptr, btn_Gray.Get());
  const ADMgr* ads = ADMgr::instance.Get();
  if (ads && ads->GetVideo) ClickAd();
}

// Reached from the free button, the rewarded video and the WatchADToGetDoubleCoin event, so one
// video may report more than once; settled_ lets only the first call pay.
void LevelUpGiveCoinPanel::CallBack() {
  GameManager* gm = GameManager::instance.Get();
  // A reward for an opening already settled, or for a closed panel, pays nothing.
  if (settled_ || !gm || !entity().activeSelf()) {
    engine::Log::Info("LevelUpGiveCoinPanel: a reward after the level was settled is dropped");
    return;
  }
  settled_ = true;
  const float doubled = AdRate() * static_cast<float>(gm->WaveDataAwared.Diamond);
  // 2147483520 is the largest float below 2^31, so the cast stays within int. Fractions are cut
  // off: 3 diamonds at a rate of 1.5 pay 4. A product that is not finite pays none.
  const int diamonds = std::isfinite(doubled) ? static_cast<int>(std::clamp(doubled, 0.0f, 2147483520.0f)) : 0;
  gm->WaveDataAwared.Diamond = diamonds;
  gm->GetDiamondInLevet(diamonds);
  gm->WaveDataAwared.Diamond = 0;
  gm->GetGoldInLevel(DoubledCoins());
  Close();
}

// Stops whatever could still act on the panel, namely the video wait, the reveal and a pending ad
// reward, before closing it and leaving the scene.
void LevelUpGiveCoinPanel::Close() {
  PlaySound(AudioType::Click);
  StopRoutine(videoWait_);
  videoWait_ = {};
  reveal_.Kill();
  if (ADMgr* ads = ADMgr::instance.Get()) ads->DropReward(this);
  ClosePanel();
  BackToHomeScene();
}

void LevelUpGiveCoinPanel::BackToHomeScene() {
  if (ComAudio* audio = ComAudio::instance.Get()) audio->ChangeBgm(AudioType::GameBgm, true);
  // Runs ahead of the save below, so a new LastWatchAdTime is already set when the save is made.
  WaitOneMinutes();
  if (GameManager* gm = GameManager::instance.Get()) gm->LevelOverRewards(GamEnum::PassToReward::One, true);
  // The settled level and its amounts on their way home are on disk before the scene changes.
  SaveManagerCom::Save();
  GameManager::sceneName = "demo";
  engine::Scenes::Load(SwitchScene::kLoadingScene, engine::LoadMode::Replace);
  if (WaveMananger* registry = WaveMananger::Get()) registry->Clear();
}

// Compares the clock fields one by one and takes no time difference: after an ad at 10:15:30,
// 10:15:31 on the same day is skipped, while 10:15:32 and 10:16:05 are not.
bool LevelUpGiveCoinPanel::InterstitialSkipped(const engine::DateTime& now, const engine::DateTime& last) {
  return now.second() - last.second() <= 1 && now.minute() <= last.minute() && now.hour() <= last.hour() &&
         now.day() <= last.day() && now.year() <= last.year();
}

// Nothing waits here: it decides at once whether an interstitial is shown. That takes a
// shootingLevel of at least ShowAdLevel, HaveComputeEnterGame set, and no rewarded video requested
// since the panel opened.
void LevelUpGiveCoinPanel::WaitOneMinutes() {
  const Configuration* config = Config();
  SaveDataCom& save = SaveDataCom::Instance();
  if (!config || save.shootingLevel < config->ShowAdLevel || !save.HaveComputeEnterGame || _isRewardPlayed) return;
  const engine::DateTime now = engine::DateTime::Now();
  if (InterstitialSkipped(now, save.LastWatchAdTime)) return;
  ADMgr* ads = ADMgr::instance.Get();
  if (!ads) return;
  ads->ShowInterstitialAd();
  // Recorded only after the ad manager was asked, so a skipped ad does not move the time.
  save.LastWatchAdTime = now;
}
