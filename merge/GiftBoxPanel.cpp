/*
 * Runs one box offer from SetData, which stores the gun id, the space and the box, to one of two
 * ends. Close gives the space up, while GiveBigBoxGun broadcasts the gun for that space. Both
 * destroy the box and null _Box, which marks the offer as settled.
 */
#include "merge/GiftBoxPanel.h"

#include <string>

#include "engine/core/World.h"
#include "foundation/CallBack.h"
#include "foundation/ComEventCenter.h"
#include "merge/BoxScript.h"
#include "merge/DroppableSpace.h"
#include "engine/core/Wiring.h"

// Copies the wired references but not the running offer. listening_ stays false in the copy; a
// copied true would make its own Listen(true) return early and leave it unsubscribed.
GiftBoxPanel::GiftBoxPanel(const GiftBoxPanel& other)
    : BoardPopup(other),
      btn_Close(other.btn_Close),
      btn_Free(other.btn_Free),
      btn_FreeGray(other.btn_FreeGray),
      LeftImage(other.LeftImage),
      text_LeftName(other.text_LeftName),
      text_LeftLv(other.text_LeftLv) {}

void GiftBoxPanel::OnFirstFrame() {
  BindPress(btn_Close.Get(), [](BoardPopup& p) { static_cast<GiftBoxPanel&>(p).Close(); });
  BindPress(btn_Free.Get(), [](BoardPopup& p) { static_cast<GiftBoxPanel&>(p).ClickAd(); });
  Listen(true);
}

void GiftBoxPanel::OnDestroyed() { Listen(false); }

// The flag keeps subscriptions paired: a repeated call does nothing, and destroying a panel that
// never listened removes nothing.
void GiftBoxPanel::Listen(bool add) {
  if (add == listening_) return;
  listening_ = add;
  ComEventCenter::SetListening(add, ComEventTypeEnum::WatchADToGetBigBoxGun,
                               CallBack<>(this, &GiftBoxPanel::GiveBigBoxGun));
}

void GiftBoxPanel::SetData(int id, engine::Transform* space, engine::Entity* box) {
  _getid = id;
  _targetSpace = space;
  _Box = box;
  const GunPropertyData* row = GunRow(id);
  // Without a table row the label falls back to id + 1, so id 4 shows "Lv.5", and the name is
  // blank.
  if (engine::ui::Text* lv = text_LeftLv.Get()) lv->SetText("Lv." + (row ? row->id : std::to_string(id + 1)));
  if (engine::ui::Text* name = text_LeftName.Get()) name->SetText(row ? Localised(row->name) : std::string());
  if (engine::ui::Image* image = LeftImage.Get()) image->SetSprite(GunPicture(id));
}

void GiftBoxPanel::OnEnter() {
  PanelBase::OnEnter();
  RestoreVideoButton();
}

void GiftBoxPanel::Close() {
  PlaySound(AudioType::Click);
  CloseSelf();
  if (engine::Transform* space = _targetSpace.Get())
    if (auto* slot = space->entity().Get<DroppableSpace>()) slot->isOccupied = false;
  if (engine::Entity* box = _Box.Get()) engine::Destroy(box);
  // A reward arriving after this finds no box and gives no gun.
  _Box = nullptr;
  StopVideo();
}

void GiftBoxPanel::ClickAd() { TapVideo(); }

void GiftBoxPanel::GiveBigBoxGun() {
  // Paid once: a second reward for a box already given changes nothing.
  engine::Entity* box = _Box.Get();
  if (!box) return;
  ComEventCenter::Broadcast<int, engine::Transform*>(ComEventTypeEnum::AddItemNeedObj, _getid, _targetSpace.Get());
  PlaySound(AudioType::ComboSuccess);
  // The particle call needs the box's script, so it comes before the box is destroyed.
  if (BoxScript* script = box->Get<BoxScript>()) script->AddParticle();
  engine::Destroy(box);
  _Box = nullptr;
  StopVideo();
  CloseSelf();
}

void GiftBoxPanel::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("btn_Close", btn_Close);
  wiring.Need("btn_Free", btn_Free);
  wiring.Need("btn_FreeGray", btn_FreeGray);
  wiring.Need("LeftImage", LeftImage);
  wiring.Need("text_LeftName", text_LeftName);
  wiring.Need("text_LeftLv", text_LeftLv);
}
