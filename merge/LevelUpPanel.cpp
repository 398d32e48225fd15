/*
 * Settles the upgrade offer held by ComposeGameController, whose LeftId is the bought gun and
 * RightId the upgraded one. OnEnter shows both sides; Close then places the left gun, while paying
 * or a finished video places the right one through PlaceUpgrade. The shared state is occuedSpace:
 * it is set while an offer is open, and each path that settles the offer clears it.
 */
#include "merge/LevelUpPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "foundation/CallBack.h"
#include "foundation/ComEventCenter.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TipsManager.h"
#include "merge/BowsManager.h"
#include "merge/ComposeGameController.h"
#include "engine/core/Wiring.h"

// The gun table and listening_ are left at their defaults: OnEnter fills the table, and the copy
// subscribes for itself on its first frame.
LevelUpPanel::LevelUpPanel(const LevelUpPanel& other)
    : BoardPopup(other),
      btn_Close(other.btn_Close),
      btn_Get(other.btn_Get),
      btn_Free(other.btn_Free),
      btn_FreeGray(other.btn_FreeGray),
      text_Diamond(other.text_Diamond),
      LeftImage(other.LeftImage),
      RightImage(other.RightImage),
      text_LeftName(other.text_LeftName),
      text_RightName(other.text_RightName),
      text_LeftLv(other.text_LeftLv),
      text_RightLv(other.text_RightLv) {}

void LevelUpPanel::OnFirstFrame() {
  BindPress(btn_Close.Get(), [](BoardPopup& p) { static_cast<LevelUpPanel&>(p).Close(); });
  BindPress(btn_Get.Get(), [](BoardPopup& p) { static_cast<LevelUpPanel&>(p).ClickGet(); });
  BindPress(btn_Free.Get(), [](BoardPopup& p) { static_cast<LevelUpPanel&>(p).ClickAd(); });
  Listen(true);
}

void LevelUpPanel::OnDestroyed() { Listen(false); }

void LevelUpPanel::Listen(bool add) {
  if (add == listening_) return;
  listening_ = add;
  // The leading :: is needed because the member function CallBack hides the global template inside
  // this class.
  ComEventCenter::SetListening(add, ComEventTypeEnum::FreeUpdateAdCallBack,
                               ::CallBack<>(this, &LevelUpPanel::CallBack));
}

void LevelUpPanel::ShowSide(int id, engine::ui::Image* image, engine::ui::Text* name, engine::ui::Text* lv) const {
  // Ids index the table directly from 0. An id outside it gives a null row, so id 7 would show
  // "Lv.8" with an empty name.
  const GunPropertyData* row =
      id >= 0 && id < static_cast<int>(gunPropertyDatas.size()) ? &gunPropertyDatas[static_cast<size_t>(id)] : nullptr;
  if (lv) lv->SetText("Lv." + (row ? row->id : std::to_string(id + 1)));
  if (name) name->SetText(row ? Localised(row->name) : std::string());
  if (image) image->SetSprite(GunPicture(id));
}

void LevelUpPanel::OnEnter() {
  PanelBase::OnEnter();
  RestoreVideoButton();
  ComposeGameController* controller = ComposeGameController::Instance();
  // The table is copied only while this panel's own is empty, so later openings reuse the first
  // copy.
  if (gunPropertyDatas.empty() && controller) gunPropertyDatas = controller->gunPropertyDatas;
  engine::GameLog::Error("玩家等级：" + std::to_string(SaveDataCom::Instance().PlayerLevel));
  if (!controller) return;
  ShowSide(controller->LeftId, LeftImage.Get(), text_LeftName.Get(), text_LeftLv.Get());
  ShowSide(controller->RightId, RightImage.Get(), text_RightName.Get(), text_RightLv.Get());
  if (engine::ui::Text* price = text_Diamond.Get()) price->SetText(std::to_string(kUpgradeDiamonds));
}

void LevelUpPanel::Close() {
  ComposeGameController* controller = ComposeGameController::Instance();
  engine::Transform* space = controller ? controller->occuedSpace.Get() : nullptr;
  if (controller && space) {
    // A store-bought gun goes out as an AddItemWithBox event; otherwise the gun layer puts it on
    // the space directly.
    if (controller->isStoreBuy) {
      ComEventCenter::Broadcast<int, engine::Transform*, int>(ComEventTypeEnum::AddItemWithBox, controller->LeftId,
                                                              space, 1);
    } else if (BowsManager* bows = controller->bowsManager.Get()) {
      bows->AddBow(controller->LeftId, space, true);
    }
    // Clearing the space settles the offer, so a late video reward cannot add a second gun.
    controller->occuedSpace = nullptr;
  }
  PlaySound(AudioType::Click);
  CloseSelf();
  StopVideo();
}

void LevelUpPanel::ClickGet() {
  // With 2 diamonds the player gets the tip and the panel stays open with the offer intact; 3 are
  // enough.
  if (SaveDataCom::Instance().DiamondNum < kUpgradeDiamonds) {
    if (TipsManager* tips = TipsManager::Instance()) tips->TipsAd(TipsType::NoDiamond);
    return;
  }
  ComposeGameController* controller = ComposeGameController::Instance();
  // Checked before the charge, so a second press on a settled offer costs nothing.
  if (!controller || !controller->occuedSpace) return;
  controller->AddDiamond(-kUpgradeDiamonds);
  PlaceUpgrade();
  PlaySound(AudioType::Click);
  CloseSelf();
  StopVideo();
}

void LevelUpPanel::ClickAd() { TapVideo(); }

// Reached from both the FreeUpdateAdCallBack event and VideoReward. If both arrive, the second
// places no gun, as PlaceUpgrade finds the space cleared, but the panel is still told to close and
// the video to stop.
void LevelUpPanel::CallBack() {
  PlaceUpgrade();
  CloseSelf();
  StopVideo();
}

void LevelUpPanel::PlaceUpgrade() {
  ComposeGameController* controller = ComposeGameController::Instance();
  engine::Transform* space = controller ? controller->occuedSpace.Get() : nullptr;
  // An offer already settled places nothing more.
  if (!space) return;
  // Unlike Close, this ignores isStoreBuy: an upgraded gun goes straight to the gun layer wherever
  // it was bought.
  if (BowsManager* bows = controller->bowsManager.Get()) bows->AddBow(controller->RightId, space, true);
  controller->occuedSpace = nullptr;
}

void LevelUpPanel::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("btn_Close", btn_Close);
  wiring.Need("btn_Get", btn_Get);
  wiring.Need("btn_Free", btn_Free);
  wiring.Need("btn_FreeGray", btn_FreeGray);
  wiring.Need("text_Diamond", text_Diamond);
  wiring.Need("LeftImage", LeftImage);
  wiring.Need("RightImage", RightImage);
  wiring.Need("text_LeftName", text_LeftName);
  wiring.Need("text_RightName", text_RightName);
  wiring.Need("text_LeftLv", text_LeftLv);
  wiring.Need("text_RightLv", text_RightLv);
}
