/*
 * Draws the home screen from the save and the controller's tables, and keeps it current through
 * events. On its first frame it takes the controller's card rows, subscribes to the event center
 * and draws each counter once; later broadcasts call the same drawing methods again. Data also
 * flows back: FreshRevenue works out the income figure that the controller pays out. Countdown and
 * air drop run as named routines, stopped before each restart. The subscriptions are bound to this
 * object, so they are removed when it is destroyed.
 */
#include "merge/ComposeUIManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "foundation/CallBack.h"
#include "foundation/ComEventCenter.h"
#include "foundation/DailyAdGift.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveDataCom.h"
#include "foundation/UIEventListener.h"
#include "merge/ComposeGameController.h"

namespace {
// Ids on the board run from 0 to 39, while the selected gun is a level from 1 to 40, so the two
// range checks differ.
constexpr int kGunIds = 40;

// "f0": no decimals.
std::string F0(double value) {
  // snprintf bounds the write, so a number with more digits than fit is cut at 63 characters.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.0f", value);
  return buffer;
}

// A number written in full (shortest form that reads back).
std::string Plain(double value) {
  // to_chars writes no terminating zero, so the string is built from the range up to end.
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The income card's percent, or 0 without one.
float CardPercent(const std::vector<CardBuffInfo>& cards) {
  // Level 0 means no card. Levels count from 1, so level 3 reads cards[2], and a level past the
  // table reads the last row.
  const int level = SaveDataCom::Instance().Card1Level;
  if (level == 0 || cards.empty()) return 0;
  const size_t at = static_cast<size_t>(std::clamp(level, 1, static_cast<int>(cards.size())) - 1);
  return std::stof(cards[at].discount);
}
}  // namespace

// A reference whose entity is gone or was never set is skipped, so callers need no check of their
// own.
void ComposeUIManager::Show(const engine::Ref<engine::Entity>& e, bool on) {
  if (engine::Entity* entity = e.Get()) entity->SetActive(on);
}

void ComposeUIManager::SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

void ComposeUIManager::OnCreate() {
  if (ComposeGameController* controller = ComposeGameController::Instance()) {
    // A scene that filled the controller's list itself keeps it.
    if (!PanelList.empty()) controller->PanelList = PanelList;
    // Unlike the panel list above, this is handed over without a check, replacing what the
    // controller held.
    controller->recyleButtonImage = recyleButtonImage;
  }
}

// The drawing calls depend on the steps before them: the card rows must be copied before
// FreshRevenue and FreshIncome read them. Where there is no controller, the screen is still drawn
// from the save, with zero revenue.
void ComposeUIManager::OnFirstFrame() {
  SaveDataCom& save = SaveDataCom::Instance();
  ComposeGameController* controller = ComposeGameController::Instance();
  Show(btnConfig, false);
  if (GameManager* gm = GameManager::Instance()) gm->isCanClick = true;
  if (controller) {
    quickPool = controller->QuickBuyPool;
    card1List = controller->card1List;
  }
  InitBtnEvent();
  Listen(true);
  if (engine::Entity* buy = btn_Buy.Get())
    if (auto* image = buy->Get<engine::ui::Image>()) Blue_sprite = image->sprite();
  GetItem();
  // Both ends of the flight are recorded now, before AirdropMove moves the button; each later
  // flight starts again from AirdropInitPos.
  if (engine::Entity* air = btn_Airdrop.Get()) AirdropInitPos = air->transform().localPosition();
  if (engine::Entity* last = LastPosObj.Get()) AirdropLastPos = last->transform().localPosition();

  SetText(text_Gold, Plain(save.CoinsNum));
  SetText(text_Level, std::to_string(save.PlayerLevel));
  SetText(text_NowLevel, std::to_string(save.shootingLevel));
  // With no controller or a threshold of 0 the bar is empty, which avoids a division by zero.
  if (engine::ui::Slider* slider = LevelSlider.Get())
    slider->SetValue(controller && controller->NowMaxExp != 0
                         ? static_cast<float>(save.PlayerExp) / static_cast<float>(controller->NowMaxExp)
                         : 0.0f);
  SetRallyBtnText();
  SetArenaBtnText();
  SetDailyAd();

  // More than a redraw: this first call also gives the controller its TotalMoney, which its income
  // timer pays.
  FreshRevenue();
  FreshDiamond();
  FreshCoins();
  FreshIncome();
  FreshSpeedy();
  // A tampered selection outside the gun levels reads as the first gun.
  SetGunIncrease(save.SelectGun >= 1 && save.SelectGun <= kGunIds ? save.SelectGun : 1);
  FreshBuyItem();
  SetHeadIcon();

  if (controller) {
    controller->Add4Guns(3);
    controller->AddFreeGuns();
  }

  // From level 5 the working wheel button replaces the grey one. Below that the gift button is
  // hidden too; from level 5 on its state is left as it was.
  const bool wheel = save.PlayerLevel >= 5;
  Show(btn_RotateWheel, wheel);
  Show(RotateWheel_Gray, !wheel);
  if (!wheel) Show(btn_Gift, false);

  FreshSpeedTime();
  CheckTimes();
  InitLimitGift();

  Show(btnSpeedParticle, false);
  // Starts at scale zero instead of inactive, because OpenStorePopSmall shows it by growing the
  // scale to 1.
  if (engine::Transform* pop = smallPopStore.Get()) pop->SetLocalScale({0, 0, 0});
  Show(noMoneyGuideObj, false);
  CheckAllRedPoint();
  ShowPopPanel();
  InitIncrease();

  // Swings without end between its starting height and -42, 0.3 seconds each way.
  if (engine::Transform* jump = JumpTriangle.Get())
    engine::tween::MoveLocalAxis(*jump, engine::tween::Axis::Y, -42, 0.3f).Loop(-1, engine::LoopType::Yoyo);
}

// The tween is killed first and its handle replaced by an empty one, so nothing is left running on
// the red dot's behalf.
void ComposeUIManager::OnDestroyed() {
  _StoreRedTween.Kill();
  _StoreRedTween = engine::Sequence();
  Listen(false);
}

void ComposeUIManager::Listen(bool add) {
  // Makes repeated calls harmless: a second Listen(true) would otherwise register each callback
  // again and run it twice per event.
  if (add == listening_) return;
  listening_ = add;
  // Adding and removing go through the same list below, so an event entered there once is both
  // subscribed and unsubscribed.
  auto on = [add](ComEventTypeEnum key, const auto& callback) { ComEventCenter::SetListening(add, key, callback); };
  using E = ComEventTypeEnum;
  on(E::FreshMainUI, CallBack<>(this, &ComposeUIManager::Refresh));
  on(E::FreshDiamond, CallBack<>(this, &ComposeUIManager::FreshDiamond));
  on(E::FreshCoins, CallBack<>(this, &ComposeUIManager::FreshCoins));
  // The argument types must agree with the broadcast: the controller sends FreshExp as float and
  // bool.
  on(E::FreshExp, CallBack<float, bool>(this, &ComposeUIManager::FreshExpSlider));
  on(E::FreshIncome, CallBack<>(this, &ComposeUIManager::FreshIncome));
  on(E::FreshSpeed, CallBack<>(this, &ComposeUIManager::FreshSpeedy));
  on(E::FreshSpeedTime, CallBack<>(this, &ComposeUIManager::FreshSpeedTime));
  on(E::FreshRevenue, CallBack<>(this, &ComposeUIManager::FreshRevenue));
  on(E::FreshBuyGun, CallBack<>(this, &ComposeUIManager::FreshBuyItem));
  on(E::OpenAirDrop, CallBack<>(this, &ComposeUIManager::AirdropMove));
  on(E::Set3DItem, CallBack<int>(this, &ComposeUIManager::SetGunIncrease));
  on(E::ChangeBuyButtonSprite, CallBack<bool>(this, &ComposeUIManager::ChangeBuySprite));
  on(E::addRewardParPanel, CallBack<int, double>(this, &ComposeUIManager::OpenRewardPanel));
  on(E::setRedPoint, CallBack<>(this, &ComposeUIManager::CheckAllRedPoint));
  on(E::WatchAdGetRallyTimes, CallBack<>(this, &ComposeUIManager::AddRallyTimes));
  on(E::WatchAdGetArenaTimes, CallBack<>(this, &ComposeUIManager::AddArenaTimes));
  on(E::BuyStorePopItem, CallBack<>(this, &ComposeUIManager::OpenStorePopSmall));
  on(E::CoinShake, CallBack<bool>(this, &ComposeUIManager::CoinShake));
  on(E::WatchADToGetLimitGift, CallBack<>(this, &ComposeUIManager::GiveLimitGift));
}

// ---- Counters ----

void ComposeUIManager::Refresh() {
  SetRallyBtnText();
  SetArenaBtnText();
  SetDailyAd();
}

void ComposeUIManager::SetDailyAd() {
  engine::ui::Text* text = text_DailyGiftNum.Get();
  GameManager* gm = GameManager::instance.Get();
  if (!text || !gm) return;
  // The count is the number of gifts plus one, less the saved index: with 5 gifts, index 2 shows 4
  // and index 6 gives 0. The saturating sum keeps an extreme saved index from overflowing.
  const int n = engine::math::SaturatingAdd(static_cast<int>(gm->DailyAdGift.size()) + 1,
                                            -static_cast<long long>(SaveDataCom::Instance().AdGiftIndex));
  if (n <= 0) {
    // The whole parent is hidden, not just the number, and this method does not show it again if
    // the count later rises.
    if (engine::Transform* parent = text->transform().parent()) parent->entity().SetActive(false);
    return;
  }
  text->SetText(std::to_string(n));
}

void ComposeUIManager::SetHeadIcon() {
  engine::ui::Image* image = HeadIcon.Get();
  ResourceMananger* resources = ResourceMananger::instance.Get();
  if (image && resources) image->SetSprite(resources->GetHeadIcon(SaveDataCom::Instance().HeadIcon));
}

void ComposeUIManager::FreshDiamond() { SetText(text_Diamond, std::to_string(SaveDataCom::Instance().DiamondNum)); }

void ComposeUIManager::FreshCoins() {
  engine::ui::Text* text = text_Gold.Get();
  if (!text) return;
  text->SetText(ComposeGameController::GetString(SaveDataCom::Instance().CoinsNum));
  engine::Transform& t = text->transform();
  // Coins can change again before the pulse ends. Ending the old tween first keeps pulses from
  // piling up on one transform.
  engine::tween::KillTweensOf(&t);
  // The second half of the pulse starts later, when the text may already be gone, so the callback
  // holds a checked reference and not a plain pointer.
  engine::Ref<engine::Transform> target(&t);
  engine::tween::Scale(t, vec12, 0.1f).Ease(engine::Easing::OutQuad).WhenDone([target] {
    if (engine::Transform* back = target.Get()) engine::tween::Scale(*back, 1.0f, 0.08f).Ease(engine::Easing::Linear);
  });
}

// Adds up the profit of the guns on the board and multiplies it by the saved income factor plus
// the card bonus. Guns earning 10 and 40, a factor of 1 and a 20 percent card give 50 × 1.2 = 60.
void ComposeUIManager::FreshRevenue() {
  SaveDataCom& save = SaveDataCom::Instance();
  ComposeGameController* controller = ComposeGameController::Instance();
  double sum = 0;
  if (controller && save.SpaceUseList)
    for (int id : *save.SpaceUseList) {
      // An entry outside the gun table (a tampered save) earns nothing.
      if (id < 0 || id >= kGunIds || id >= static_cast<int>(controller->gunPropertyDatas.size())) continue;
      sum += std::stod(controller->gunPropertyDatas[static_cast<size_t>(id)].profitPerSecond);
    }
  float f = save.income;
  if (save.Card1Level != 0 && !card1List.empty()) f += CardPercent(card1List) * 0.01f;
  totalMoney = sum * static_cast<double>(f);
  // The controller's Update pays this stored value, so a change to the board, income factor or
  // card takes effect only after this method has run.
  if (controller) controller->TotalMoney = totalMoney;
  SetText(text_GoldSecond, ComposeGameController::GetString(totalMoney) + "/s");
}

// Shows the same factor that FreshRevenue applies, as a percentage: income 1 with a 20 percent
// card reads "120%". The two formulas must change together.
void ComposeUIManager::FreshIncome() {
  const SaveDataCom& save = SaveDataCom::Instance();
  double x = static_cast<double>(save.income) * 100;
  if (save.Card1Level != 0 && !card1List.empty()) x += static_cast<double>(CardPercent(card1List));
  SetText(text_Income, F0(x) + "%");
}

void ComposeUIManager::FreshSpeedy() {
  const SaveDataCom& save = SaveDataCom::Instance();
  if (engine::Transform* needle = Pointer.Get()) {
    // The endless shake must end before the angle is set, or it would go on turning the needle
    // after the speed returns to normal.
    engine::tween::KillTweensOf(needle);
    if (save.speed > 1) {
      needle->SetLocalEulerAngles({0, 0, -160});
      engine::tween::ShakeRotation(*needle, 0.2f, engine::Vector3{0, 0, 10}, 10, 90, true).Loop(-1);
    } else {
      needle->SetLocalEulerAngles({0, 0, 0});
    }
  }
  if (engine::Entity* button = btn_ShowIncrease.Get())
    for (engine::ui::Graphic* g : button->GetAllInChildren<engine::ui::Graphic>(true))
      g->SetColor(engine::Color::White());
  // A speed of 1 reads "100%", and 2 reads "200%".
  SetText(text_Speed, F0(static_cast<double>(save.speed) * 100) + "%");
}

// The bar follows each experience event, but the level text and UnlockRotate only those flagged
// true. GetMaxExp sends that flag on set-up as well as after a level gained.
void ComposeUIManager::FreshExpSlider(float value, bool levelUp) {
  if (engine::ui::Slider* slider = LevelSlider.Get()) slider->SetValue(value);
  if (!levelUp) return;
  const SaveDataCom& save = SaveDataCom::Instance();
  SetText(text_Level, std::to_string(save.PlayerLevel));
  UnlockRotate();
}

void ComposeUIManager::SetGunIncrease(int gunLevel) {
  const SaveDataCom& save = SaveDataCom::Instance();
  // Each shooting level above the first adds 2 percent, and the gun contributes twice its level.
  // Shooting level 51 gives a factor of 2, so a level 5 gun shows 2 × 10 = 20.
  const float factor = (2.0f * static_cast<float>(save.shootingLevel) - 2.0f) / 100.0f + 1.0f;
  const int n = engine::math::ClampToInt(factor * (2.0f * static_cast<float>(gunLevel)));
  std::string line = "GunIncrease";
  // Without a panel manager the key itself serves as the text. A line that lacks the {0} mark is
  // shown as it is, without the number.
  if (PanelManager* panels = PanelManager::Instance()) line = panels->GetStrLanguage("GunIncrease");
  if (size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, std::to_string(n));
  SetText(text_GunIncrease, line);
}

// ---- Speed button, air drop, pulses ----

void ComposeUIManager::FreshSpeedTime() {
  // Only one countdown may write the label, so a running one is stopped before the new one starts.
  StopRoutines(kRoutineSpeedButton);
  StartRoutine(kRoutineSpeedButton, [this]() -> engine::Routine {
    SaveDataCom& save = SaveDataCom::Instance();
    // Written as a negated comparison so that a value that is not a number also counts as no time
    // left.
    if (!(save.LastSpeedTime > 0)) {
      Show(btnSpeedParticle, false);
      SetText(text_SpeedButton, "x2");
      co_await engine::Wait::NextFrame();
      co_return;
    }
    // Switched off and on again so that the particle entity is activated afresh even if it was
    // already showing.
    Show(btnSpeedParticle, false);
    Show(btnSpeedParticle, true);
    while (true) {
      // Read from the save on each frame, since this routine only displays the time and does not
      // count it down. 125 seconds show as "02:05".
      const int left = engine::math::ClampToInt(SaveDataCom::Instance().LastSpeedTime);
      char clock[16];
      std::snprintf(clock, sizeof clock, "%02d:%02d", left / 60, left % 60);
      SetText(text_SpeedButton, clock);
      // Tested after the label is written and before the next wait, so the routine finishes in the
      // same frame in which it finds no time left.
      if (!(SaveDataCom::Instance().LastSpeedTime > 0)) break;
      co_await engine::Wait::NextFrame();
    }
    Show(btnSpeedParticle, false);
    SetText(text_SpeedButton, "\u00d72");
  });
}

// Restarts the flight from the beginning, even if one is in progress. Without a button nothing
// happens, and the timer below is not started either.
void ComposeUIManager::AirdropMove() {
  engine::Entity* button = btn_Airdrop.Get();
  if (!button) return;
  button->transform().SetLocalPosition(AirdropInitPos);
  button->SetActive(true);
  AirMovetween.Kill();
  // Ten legs of 3 seconds make 30 seconds of movement, longer than the 20 seconds the button stays
  // visible, so it is still moving when it is hidden.
  AirMovetween = engine::tween::MoveLocalAxis(button->transform(), engine::tween::Axis::X, AirdropLastPos.x, 3.0f)
                     .Ease(engine::Easing::Linear)
                     .Loop(10, engine::LoopType::Yoyo);
  // A timer left from an earlier flight would hide the button too early in this one.
  StopRoutines(kRoutineCloseAirButton);
  StartRoutine(kRoutineCloseAirButton, [this]() -> engine::Routine {
    co_await engine::Wait::Seconds(20);
    Show(btn_Airdrop, false);
    if (ComposeGameController* controller = ComposeGameController::Instance()) {
      // Set before OutWaitToAirDrop is called, so the new value is in place when the next wait is
      // arranged.
      controller->FreshAirDropTime = 60;
      controller->OutWaitToAirDrop();
    }
  });
}

void ComposeUIManager::CoinShake(bool isShake) {
  engine::Transform* icon = CoinIcon.Get();
  if (!icon) return;
  // The tween handle doubles as the state: a repeated true does not stack a second pulse, and a
  // false without a pulse does nothing.
  if (isShake && !_CoinShake) {
    icon->SetLocalScale({1, 1, 1});
    _CoinShake = engine::tween::Scale(*icon, 1.2f, 0.1f).Loop(-1, engine::LoopType::Yoyo);
  } else if (!isShake && _CoinShake) {
    _CoinShake.Kill();
    // The handle must be emptied for the next true to start a pulse. The scale is then put back by
    // hand, because a killed tween can leave the icon at any size between 1 and 1.2.
    _CoinShake = engine::Tween();
    icon->SetLocalScale({1, 1, 1});
  }
}

void ComposeUIManager::OpenStorePopSmall() {
  if (engine::Transform* pop = smallPopStore.Get()) {
    // A closing tween may still be running; it is ended so that the two do not pull the scale in
    // opposite directions. CloseStorePopSmall does the same the other way round.
    engine::tween::KillTweensOf(pop);
    engine::tween::Scale(*pop, 1.0f, 0.3f);
  }
}

void ComposeUIManager::CloseStorePopSmall() {
  engine::GameLog::Error("关闭小窗口");
  if (engine::Transform* pop = smallPopStore.Get()) {
    engine::tween::KillTweensOf(pop);
    engine::tween::Scale(*pop, 0.0f, 0.3f);
  }
}

// Plain clicks: the click gate does not hold these two.
void ComposeUIManager::InitIncrease() {
  Show(InCreaseObj, false);
  Show(btn_HideIncrease, false);
  // The click handlers may outlive this object, so they hold a checked reference and do nothing
  // once it is gone.
  engine::Ref<ComposeUIManager> self(this);
  auto bind = [self](const engine::Ref<engine::Entity>& button, bool show) {
    engine::Entity* e = button.Get();
    if (!e) return;
    auto* click = e->Get<engine::ui::Button>();
    // A button entity without a Button component gets one here, so the scene need not supply it.
    if (!click) click = e->Add<engine::ui::Button>();
    click->onClick().Add([self, show] {
      if (ComposeUIManager* s = self.Get()) {
        // The closing button and the panel always change together, so the panel is never open
        // without its way to close it.
        Show(s->btn_HideIncrease, show);
        Show(s->InCreaseObj, show);
      }
    });
  };
  bind(btn_ShowIncrease, true);
  bind(btn_HideIncrease, false);
}
