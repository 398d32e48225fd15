/*
 * Presents the highest gun level reached and pays its diamonds after a rewarded video. OnEnter
 * fills the panel and arms the reward, and the ad button hands over to the base class's video
 * handling. The reward can arrive through VideoReward or through the bus event, and both end in
 * CallBack, where `paid_` lets one through per opening. Closing by a button pays nothing.
 */
#include "merge/UnlockPanel.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "foundation/CallBack.h"
#include "foundation/ComEventCenter.h"
#include "foundation/SaveDataCom.h"
#include "engine/core/Wiring.h"

// Only the wired references are copied. The copy starts with `listening_` false and `paid_` true,
// so it registers its own listener and pays nothing before its first OnEnter.
UnlockPanel::UnlockPanel(const UnlockPanel& other)
    : BoardPopup(other),
      btn_Close(other.btn_Close),
      btn_Get(other.btn_Get),
      btn_Ad(other.btn_Ad),
      btn_AdGray(other.btn_AdGray),
      text_Name(other.text_Name),
      text_Level(other.text_Level),
      text_Diamond(other.text_Diamond),
      Icon(other.Icon),
      particleObjs(other.particleObjs) {}

void UnlockPanel::OnFirstFrame() {
  BindPress(btn_Close.Get(), [](BoardPopup& p) { static_cast<UnlockPanel&>(p).ClickClose(); });
  BindPress(btn_Get.Get(), [](BoardPopup& p) { static_cast<UnlockPanel&>(p).ClickGet(); });
  BindPress(btn_Ad.Get(), [](BoardPopup& p) { static_cast<UnlockPanel&>(p).ClickAd(); });
  Listen(true);
}

void UnlockPanel::OnDestroyed() { Listen(false); }

void UnlockPanel::Listen(bool add) {
  // A repeated call with the same value does nothing, so the listener is not added twice, nor
  // removed when it was not added.
  if (add == listening_) return;
  listening_ = add;
  ComEventCenter::SetListening(add, ComEventTypeEnum::UnlockPanelAdCallBack,
                               ::CallBack<>(this, &UnlockPanel::CallBack));
}

void UnlockPanel::ShowParticles(bool on) {
  for (const engine::Ref<engine::Entity>& effect : particleObjs)
    if (engine::Entity* e = effect.Get()) e->SetActive(on);
}

void UnlockPanel::OnEnter() {
  RestoreVideoButton();
  if (engine::ui::Button* get = btn_Get.Get()) get->entity().SetActive(false);
  ShowParticles(true);
  PanelBase::OnEnter();
  gunLevel = SaveDataCom::Instance().MaxGunLevel;
  // Gun levels count from 1 and table rows from 0: level 7 reads row 6.
  const GunPropertyData* row = GunRow(gunLevel - 1);
  diamondNum = 0;
  if (row) {
    try {
      // The reward is text in the table: "50" gives 50. Empty, non-numeric or out-of-range text
      // throws, and the panel then opens with a reward of 0.
      diamondNum = std::stoi(row->diamondReward);
    } catch (const std::exception&) {
      engine::Log::Error("UnlockPanel: no diamond reward for gun level " + std::to_string(gunLevel));
    }
  } else {
    engine::Log::Error("UnlockPanel: no gun table row for gun level " + std::to_string(gunLevel));
  }
  paid_ = false;
  if (engine::ui::Text* diamonds = text_Diamond.Get()) diamonds->SetText("× " + std::to_string(diamondNum));
  if (engine::ui::Image* icon = Icon.Get()) icon->SetSprite(GunPicture(gunLevel - 1));
  if (engine::ui::Text* level = text_Level.Get()) level->SetText("Lv." + std::to_string(gunLevel));
  if (engine::ui::Text* name = text_Name.Get()) name->SetText(row ? Localised(row->name) : std::string());
  PlaySound(AudioType::EndingCheer);
}

void UnlockPanel::OnExit() {
  ShowParticles(false);
  PanelBase::OnExit();
  StopVideo();
}

void UnlockPanel::ClickClose() {
  PlaySound(AudioType::Click);
  CloseSelf();
}

void UnlockPanel::ClickGet() { ClickClose(); }

void UnlockPanel::ClickAd() { TapVideo(); }

void UnlockPanel::CallBack() {
  // One reward per opening, however many times the reward arrives.
  if (paid_) return;
  // Set before closing and broadcasting, so a reward that arrives during either is turned away
  // above.
  paid_ = true;
  ClickClose();
  // The event carries diamonds first and coins second.
  ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel, diamondNum, 0.0);
}

void UnlockPanel::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("btn_Close", btn_Close);
  wiring.Need("btn_Get", btn_Get);
  wiring.Need("btn_Ad", btn_Ad);
  wiring.Need("btn_AdGray", btn_AdGray);
  wiring.Need("text_Name", text_Name);
  wiring.Need("text_Level", text_Level);
  wiring.Need("text_Diamond", text_Diamond);
  wiring.Need("Icon", Icon);
  wiring.Need("particleObjs", !particleObjs.empty());
}
