/*
 * Runs the panel shown when a run ends: it offers a revive for a video, a replay, the way home and
 * the diamond choices. Opening it fills in the scores and, outside the arena, starts a countdown
 * after which the button grid replaces the revive button. Each way out sets left_, so later taps
 * and late rewards do nothing until the next opening clears it. Leaving settles the rewards first,
 * then closes the panel, saves and loads the next scene.
 */
#include "shooting/play/TryAgainUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Wiring.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "foundation/ADMgr.h"
#include "foundation/CallBack.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/Configuration.h"
#include "foundation/EventTriggerListener.h"
#include "foundation/GameManager.h"
#include "foundation/Help.h"
#include "foundation/PanelManager.h"
#include "foundation/PassToReward.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveManagerCom.h"
#include "foundation/SwitchScene.h"
#include "foundation/TipsManager.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/WaveDataAwared.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/GunsBasic.h"
#include "shooting/play/LevelUpGiveCoinPanel.h"
#include "shooting/play/Player.h"
#include "shooting/play/UIManager.h"

namespace {
std::string Localised(const std::string& key) {
  const PanelManager* panels = PanelManager::Instance();
  return panels ? panels->GetStrLanguage(key) : key;
}

// Without a game manager the panel behaves as in a normal level.
GamEnum::eLevelType LevelType() {
  const GameManager* gm = GameManager::instance.Get();
  return gm ? gm->LevelType : GamEnum::eLevelType::Normal;
}

template <class T>
void Show(const engine::Ref<T>& ref, bool on) {
  if (T* c = ref.Get()) c->entity().SetActive(on);
}
void Show(const engine::Ref<engine::Entity>& ref, bool on) {
  if (engine::Entity* e = ref.Get()) e->SetActive(on);
}

// The scene loads next through the loading scene; the wave registry is emptied now.
void LeaveFor(const std::string& scene) {
  // What the settlement changed is on disk before the scene changes.
  SaveManagerCom::Save();
  GameManager::sceneName = scene;
  engine::Scenes::Load(SwitchScene::kLoadingScene, engine::LoadMode::Replace);
  if (WaveMananger* registry = WaveMananger::Get()) registry->Clear();
}
}  // namespace

// The copy takes the wired references only. The running tween and the flags left_, bound_ and
// listening_ stay behind: a copied bound_ would make EventAdd skip the new panel's buttons.
TryAgainUI::TryAgainUI(const TryAgainUI& other)
    : UIbBasicHelp(other),
      movieButton(other.movieButton),
      countDownSlider(other.countDownSlider),
      ReviveText(other.ReviveText),
      Grid_btn_BG(other.Grid_btn_BG),
      Grid_btn(other.Grid_btn),
      SKIP(other.SKIP),
      homeButton(other.homeButton),
      CommonCon(other.CommonCon),
      ArenaText(other.ArenaText),
      DiamondCon(other.DiamondCon),
      DiamondReset(other.DiamondReset),
      DiamondAD(other.DiamondAD),
      DiamondNexLevl(other.DiamondNexLevl),
      TryAgaainnText(other.TryAgaainnText),
      CurrentScoreText(other.CurrentScoreText),
      MaxScoreText(other.MaxScoreText) {}

// The title and the two score texts are not listed as needed; UILoadInfo skips whichever of them
// is absent.
void TryAgainUI::ListWiring(engine::Wiring& w) const {
  w.Need("movieButton", movieButton);
  w.Need("countDownSlider", countDownSlider);
  w.Need("ReviveText", ReviveText);
  w.Need("Grid_btn_BG", Grid_btn_BG);
  w.Need("Grid_btn", Grid_btn);
  w.Need("SKIP", SKIP);
  w.Need("homeButton", homeButton);
  w.Need("CommonCon", CommonCon);
  w.Need("ArenaText", ArenaText);
  w.Need("DiamondCon", DiamondCon);
  w.Need("DiamondReset", DiamondReset);
  w.Need("DiamondAD", DiamondAD);
  w.Need("DiamondNexLevl", DiamondNexLevl);
}

void TryAgainUI::OnFirstFrame() {
  EventAdd();
  Listen(true);
}

void TryAgainUI::OnDestroyed() { Listen(false); }

// The flag pairs each registration with one removal, so a repeated call changes nothing and a
// panel destroyed before its first frame removes nothing. Listening goes on while the panel is
// closed, which is why the reward handlers test that it is active.
void TryAgainUI::Listen(bool on) {
  if (on == listening_) return;
  listening_ = on;
  ComEventCenter::SetListening(on, ComEventTypeEnum::WatchADToRelifetCallBack,
                               ::CallBack<>(this, &TryAgainUI::WatchADToRelife));
  ComEventCenter::SetListening(on, ComEventTypeEnum::WatchADForDoubleDiamondRewardCallBack,
                               ::CallBack<>(this, &TryAgainUI::WatchADForDoubleDiamondReward));
  ComEventCenter::SetListening(on, ComEventTypeEnum::WatchADToRelifeCallBack_Diamond,
                               ::CallBack<>(this, &TryAgainUI::WatchADToRelife_Diamond));
}

// The handlers hold a reference instead of a bare pointer, so a tap that outlives the panel does
// nothing. The bound_ guard matters for the two real buttons, where a second Add would run the
// action twice per tap.
void TryAgainUI::EventAdd() {
  if (bound_) return;
  bound_ = true;
  engine::Ref<TryAgainUI> self(this);
  const auto tap = [self](engine::Entity* target, void (TryAgainUI::*action)()) {
    if (!target) return;
    EventTriggerListener::Get(target)->onClick = [self, action](engine::Entity*) {
      if (TryAgainUI* p = self.Get()) (p->*action)();
    };
  };
  if (engine::ui::Button* movie = movieButton.Get())
    movie->onClick().Add([self] {
      if (TryAgainUI* p = self.Get()) p->ReviveAd();
    });
  tap(SKIP ? &SKIP->entity() : nullptr, &TryAgainUI::Replay);
  tap(DiamondReset ? &DiamondReset->entity() : nullptr, &TryAgainUI::DiamondResetAd);
  tap(DiamondAD ? &DiamondAD->entity() : nullptr, &TryAgainUI::DiamondDoubleAd);
  tap(DiamondNexLevl.Get(), &TryAgainUI::DiamondNextLevel);
  if (engine::ui::Button* home = homeButton.Get())
    home->onClick().Add([self] {
      if (TryAgainUI* p = self.Get()) p->ReturnHome();
    });
}

void TryAgainUI::OPenPnael() {
  UIbBasicHelp::OPenPnael();
  // The panel's template binds the title and scores to each opening: the player sees this
  // attempt's score and the best, never the template's placeholders.
  UILoadInfo();
  // Starts a new opening: the ways out and the revive work again from here.
  left_ = false;
  engine::ui::Slider* slider = countDownSlider.Get();
  // The countdown runs from the slider's current value to 0, so it must be refilled before the
  // tween is built.
  if (slider) slider->SetValue(slider->maxValue());
  Show(CommonCon, true);
  Show(DiamondCon, false);
  Show(SKIP, LevelType() == GamEnum::eLevelType::Normal);
  Show(homeButton, true);
  // A countdown left from an earlier opening would otherwise finish during this one and hide the
  // revive button.
  Tween.Kill();
  if (LevelType() != GamEnum::eLevelType::Arena) {
    Show(ArenaText, false);
    Show(Grid_btn_BG, false);
    Show(movieButton, true);
    Tween = engine::tween::NewSequence(this);
    if (engine::Transform* caption = ReviveText.Get()) {
      // A killed pulse can leave the caption partly enlarged, and the new pulse would then start
      // from that size.
      caption->SetLocalScale({1, 1, 1});
      Tween.Append(engine::tween::Scale(*caption, 1.1f, kPulseSeconds).Loop(kPulseLoops, engine::LoopType::Yoyo));
    }
    // Join runs the slider beside the caption's pulse instead of after it, so the sequence ends
    // with the longer of the two.
    if (slider) Tween.Join(engine::tween::SliderValue(*slider, 0, kCountdownSeconds));
    Tween.WhenDone([this] {
      ShowBtnGrid();
      Show(movieButton, false);
      Tween = engine::Sequence();
    });
  } else {
    // The arena has no countdown and no revive; the button background shows at once along with the
    // score to reach.
    Show(Grid_btn_BG, true);
    Show(movieButton, false);
    const GameManager* gm = GameManager::instance.Get();
    long long mark = 0;
    // The mark is the basic score plus the added score for each arena level: with 100, 50 and
    // level 3 it is 250. The product is widened first so that it cannot overflow an int.
    if (gm && gm->Config)
      mark = gm->Config->ArenaBasicScore +
             static_cast<long long>(gm->Config->ArenaAddScore) * SaveDataCom::Instance().ArenaLevel;
    if (engine::ui::Text* text = ArenaText.Get()) {
      text->entity().SetActive(true);
      text->SetText(Help::Format(Localised("ArenaCanPass"), std::to_string(mark)));
    }
  }
}

void TryAgainUI::ClosePanel() {
  UIbBasicHelp::ClosePanel();
  // Stops the countdown so that its end does not bring up the grid on a closed panel.
  Tween.Kill();
  Tween = engine::Sequence();
}

// The background grows from nothing while the buttons follow one after another. It is called
// either when the countdown ends or when no video is ready.
void TryAgainUI::ShowBtnGrid() {
  if (engine::Entity* bg = Grid_btn_BG.Get()) {
    bg->transform().SetLocalScale({0, 0, 0});
    engine::tween::Scale(bg->transform(), 1, kGridInSeconds);
    bg->SetActive(true);
  }
  engine::Entity* grid = Grid_btn.Get();
  if (!grid) return;
  engine::Transform& t = grid->transform();
  for (size_t i = 0; i < t.childCount(); ++i) {
    engine::Transform* child = t.GetChild(i);
    child->SetLocalScale({0, 0, 0});
    engine::Sequence in = engine::tween::NewSequence(child);
    // The first button starts at once and the third after twice kGridStagger.
    in.AppendInterval(static_cast<float>(i) * kGridStagger);
    in.Append(engine::tween::Scale(*child, 1, kGridInSeconds).Ease(engine::Easing::InQuad));
    // Four yoyo loops go 1.1, 1, 1.1, 1 and so end at normal size; an odd number would leave the
    // button enlarged.
    in.Append(engine::tween::Scale(*child, 1.1f, 0.1f).Loop(4, engine::LoopType::Yoyo));
  }
}

void TryAgainUI::ReviveAd() {
  engine::GameLog::Error("失败看广告继续玩");
  if (left_) return;
  ADMgr* ads = ADMgr::instance.Get();
  if (!ads) return;
  if (!ads->GetVideo) {
    // The countdown is dropped because the grid is shown right here; its end would otherwise play
    // the grid's entrance again.
    Tween.Kill();
    Tween = engine::Sequence();
    if (TipsManager* tips = TipsManager::instance.Get())
      tips->TipsString(TipsType::CheckNetwork, engine::Color::White());
    Show(movieButton, false);
    ShowBtnGrid();
    return;
  }
  engine::Ref<TryAgainUI> self(this);
  // The panel is passed as the owner of the request, and the ways out use the same pointer to drop
  // the reward.
  ads->ShowRewardedVideo(this, [self] {
    if (TryAgainUI* p = self.Get()) p->WatchADToRelife();
  });
}

void TryAgainUI::WatchADToRelife() {
  // Only the opening that offered it revives, once; a reward after the panel was left is dropped.
  if (left_ || !entity().activeSelf()) {
    engine::Log::Info("TryAgainUI: a revive after the panel was left is dropped");
    return;
  }
  // The reward can arrive both from the video's callback and through the event centre; setting
  // this first turns the second one away.
  left_ = true;
  Player* player = Player::_instance.Get();
  if (player) player->SetHp(true, 0);
  if (WaveMananger* registry = WaveMananger::Get()) registry->OnRecoverMoveAll();
  if (player && player->GunUsing) player->GunUsing->ClearEff();
  if (UIManager* ui = UIManager::_instance.Get())
    ui->ClosePnael(GamEnum::PanelType::TryAgainUI);
  else
    ClosePanel();
}

void TryAgainUI::Replay() {
  engine::GameLog::Error("失败SKIP 重玩");
  if (left_ || LevelType() != GamEnum::eLevelType::Normal) return;
  // Comes before the settlement because it reads the saved level and may put up an interstitial.
  WaitOneMinutes();
  CutRestartScene(GamEnum::PassToReward::Reset, true, false);
}

// Shared exit for the replay and the diamond buttons. It settles the rewards before LeaveFor
// saves, so the file on disk holds them. With isCutScene false it settles and closes but stays in
// the scene.
void TryAgainUI::CutRestartScene(GamEnum::PassToReward passToReward, bool isCutScene, bool isNextWave) {
  left_ = true;
  if (ADMgr* ads = ADMgr::instance.Get()) ads->DropReward(this);
  GameManager* gm = GameManager::instance.Get();
  if (gm) gm->LevelOverRewards(passToReward, isNextWave);
  if (UIManager* ui = UIManager::_instance.Get()) ui->ClosePnael(GamEnum::PanelType::TryAgainUI);
  if (!isCutScene) return;
  // Asked for after LevelOverRewards, so the index reflects whatever the settlement changed.
  // Without a manager the scene is "SimpleMain1".
  const int scene = gm ? gm->GteSceneIndx() : 1;
  LeaveFor("SimpleMain" + std::to_string(scene));
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClearAll();
}

void TryAgainUI::ReturnHome() {
  if (left_) return;
  left_ = true;
  // A video still pending must not pay out for a panel the player has left.
  if (ADMgr* ads = ADMgr::instance.Get()) ads->DropReward(this);
  WaitOneMinutes();
  if (ComAudio* audio = ComAudio::instance.Get()) audio->ChangeBgm(AudioType::GameBgm, true);
  const bool rally = LevelType() == GamEnum::eLevelType::Rally;
  // Going home settles a rally with One and the other modes with Reset; none of them moves on to
  // the next wave.
  if (GameManager* gm = GameManager::instance.Get())
    gm->LevelOverRewards(rally ? GamEnum::PassToReward::One : GamEnum::PassToReward::Reset, false);
  UIManager* ui = UIManager::_instance.Get();
  if (ui) ui->ClosePnael(GamEnum::PanelType::TryAgainUI);
  LeaveFor("demo");
  if (ui) ui->ClsoeUsePanel();
}

// Nothing waits here: it shows an interstitial if one is due. The saved level must have reached
// ShowAdLevel, HaveComputeEnterGame must be set and InterstitialSkipped must not hold it back. The
// time is stamped only when an ad is really requested, so a skipped one does not delay the next.
void TryAgainUI::WaitOneMinutes() {
  const GameManager* gm = GameManager::instance.Get();
  SaveDataCom& save = SaveDataCom::Instance();
  if (!gm || !gm->Config || save.shootingLevel < gm->Config->ShowAdLevel || !save.HaveComputeEnterGame) return;
  const engine::DateTime now = engine::DateTime::Now();
  if (LevelUpGiveCoinPanel::InterstitialSkipped(now, save.LastWatchAdTime)) return;
  ADMgr* ads = ADMgr::instance.Get();
  if (!ads) return;
  ads->ShowInterstitialAd();
  save.LastWatchAdTime = now;
}

void TryAgainUI::UILoadInfo() {
  GameManager* gm = GameManager::instance.Get();
  if (engine::ui::Text* title = TryAgaainnText.Get()) {
    // After a victory the title names the loaded level, or the saved one if none is loaded; in
    // other cases it invites another try.
    if (gm && gm->IsVictory1()) {
      const int level = gm->WaveLevelData ? gm->WaveLevelData->Level : SaveDataCom::Instance().shootingLevel;
      title->SetText(Help::Format(Localised("LEVEL{0}\nCLEARED"), std::to_string(level)));
    } else {
      title->SetText(Localised("TRY AGAIN"));
    }
  }
  // A normal level shows its score and the week's best; a rally or an arena its own run's figure
  // and its mode's best, as the shooting screen showed them when the run ended.
  const ::WaveDataAwared* run = gm ? &gm->WaveDataAwared : nullptr;
  const SaveDataCom& save = SaveDataCom::Instance();
  // Figures of the run fall back to 0 without a manager, while the bests come from the save and
  // are shown regardless.
  long long score = run ? run->Score : 0;
  long long best = static_cast<long long>(save.shootingScore);
  if (LevelType() == GamEnum::eLevelType::Rally) {
    score = run ? run->RallyDistance : 0;
    best = save.RallyBestScore;
  } else if (LevelType() == GamEnum::eLevelType::Arena) {
    score = run ? run->ArenaScore : 0;
    best = save.ArenaBestScore;
  }
  if (engine::ui::Text* text = CurrentScoreText.Get()) text->SetText(std::to_string(score));
  if (engine::ui::Text* text = MaxScoreText.Get()) text->SetText(Localised("BEST") + std::to_string(best));
}

// Asked at the tap and again when the reward arrives, since the panel may have been left while the
// video played.
bool TryAgainUI::DiamondOpen() const { return !left_ && LevelType() == GamEnum::eLevelType::Normal; }

// Common path of the two diamond videos; the reward method is the only difference. Unlike
// ReviveAd, a missing video only shows a tip and leaves the panel as it is.
void TryAgainUI::DiamondVideo(void (TryAgainUI::*reward)()) {
  if (!DiamondOpen()) return;
  ADMgr* ads = ADMgr::instance.Get();
  if (!ads) return;
  if (!ads->GetVideo) {
    if (TipsManager* tips = TipsManager::instance.Get()) tips->TipsString(TipsType::NotLoadAD, engine::Color::White());
    return;
  }
  engine::Ref<TryAgainUI> self(this);
  ads->ShowRewardedVideo(this, [self, reward] {
    if (TryAgainUI* p = self.Get()) (p->*reward)();
  });
}

void TryAgainUI::DiamondResetAd() { DiamondVideo(&TryAgainUI::WatchADToRelife_Diamond); }

void TryAgainUI::DiamondDoubleAd() { DiamondVideo(&TryAgainUI::WatchADForDoubleDiamondReward); }

// Needs no video, so the single reward is settled directly, though an interstitial may come first.
void TryAgainUI::DiamondNextLevel() {
  if (!DiamondOpen()) return;
  WaitOneMinutes();
  CutRestartScene(GamEnum::PassToReward::One, true, true);
}

// Settles the single reward but passes false for the next wave, unlike the two other diamond
// choices.
void TryAgainUI::WatchADToRelife_Diamond() {
  if (!DiamondOpen() || !entity().activeSelf()) return;
  CutRestartScene(GamEnum::PassToReward::One, true, false);
}

// Settles the double reward and moves on to the next wave. The exit sets left_, so a second
// arrival of the same reward stops at DiamondOpen.
void TryAgainUI::WatchADForDoubleDiamondReward() {
  if (!DiamondOpen() || !entity().activeSelf()) return;
  CutRestartScene(GamEnum::PassToReward::Double, true, true);
}
