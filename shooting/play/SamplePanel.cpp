/*
 * Shows the trial gun held in GameManager's TrailGunId and lets the player take or refuse it.
 * OnEnter announces the popup and fills the texts and picture through ConfigGun, which takes its
 * row from GetData. Get equips the same id on the player and then goes through Close, so both
 * buttons end in the broadcast that tells listeners the popup is gone. An id of -1 means there is
 * no trial gun.
 */
#include "shooting/play/SamplePanel.h"

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "foundation/ComAudio.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"
#include "foundation/PropertyManager.h"
#include "foundation/UIEventListener.h"
#include "merge/ComposeGameController.h"
#include "shooting/play/Player.h"

namespace {
std::string Localised(const std::string& key) {
  const PanelManager* panels = PanelManager::Instance();
  return panels ? panels->GetStrLanguage(key) : key;
}
int TrialGun() {
  const GameManager* manager = GameManager::instance.Get();
  return manager ? manager->TrailGunId : -1;
}
// "{0}" in the pattern replaced by the value.
std::string Format(std::string pattern, const std::string& value) {
  // Only the first placeholder is replaced: "Lv {0}" with 5 gives "Lv 5", and a plain "Level"
  // gives "Level 5".
  const size_t at = pattern.find("{0}");
  return at == std::string::npos ? pattern + " " + value : pattern.replace(at, 3, value);
}
}  // namespace

// isInit, gunPropertyDatas and buttonsBound_ are left at their defaults, so a copy loads its own
// rows and binds its own buttons.
SamplePanel::SamplePanel(const SamplePanel& other)
    : PanelBase(other),
      btn_Close(other.btn_Close),
      btn_Get(other.btn_Get),
      text_GunName(other.text_GunName),
      text_GunLv(other.text_GunLv),
      text_GunPower(other.text_GunPower),
      GunSprite(other.GunSprite) {}

void SamplePanel::OnFirstFrame() {
  if (buttonsBound_) return;
  buttonsBound_ = true;
  const std::pair<engine::Entity*, void (SamplePanel::*)()> buttons[] = {{btn_Close.Get(), &SamplePanel::Close},
                                                                         {btn_Get.Get(), &SamplePanel::Get}};
  for (const auto& [button, action] : buttons) {
    if (!button) continue;
    UIEventListener* relay = button->Get<UIEventListener>();
    if (!relay) relay = button->Add<UIEventListener>();
    // The relay captures this particular panel, which is why the bound flag must not be carried
    // over to a copy.
    relay->OnMouseDown.Add([this, action = action](engine::Entity*) { (this->*action)(); });
  }
}

void SamplePanel::OnEnter() {
  EventCenter::Broadcast<bool>(EventTypeEnum::WhenFightPopup, true);
  PanelBase::OnEnter();
  if (TrialGun() != -1) ConfigGun(TrialGun());
}

void SamplePanel::ConfigGun(int resourceId) {
  const std::optional<GunPropertyData> row = GetData(resourceId);
  if (!row) {
    engine::Log::Error("SamplePanel: no gun row " + std::to_string(resourceId) + "; the offer keeps its template");
    return;
  }
  if (engine::ui::Image* picture = GunSprite.Get()) {
    const ComposeGameController* board = ComposeGameController::Instance();
    std::shared_ptr<engine::Sprite> sprite;
    // Only the upper bound needs a test, because GetData has already refused negative ids. With 10
    // board sprites, id 10 is loaded from "ComResources/Gun/11" instead.
    if (board && resourceId < static_cast<int>(board->Sprite_Gun.size()))
      sprite = board->Sprite_Gun[static_cast<size_t>(resourceId)];
    else
      sprite = engine::Assets::Load<engine::Sprite>(kGunPictures + std::to_string(resourceId + 1));
    picture->SetSprite(sprite);
  }
  if (engine::ui::Text* lv = text_GunLv.Get()) lv->SetText(Format(Localised("GunLv"), std::to_string(resourceId + 1)));
  if (engine::ui::Text* power = text_GunPower.Get()) power->SetText(Localised("POWER") + ": " + row->power);
  if (engine::ui::Text* name = text_GunName.Get()) name->SetText(Localised(row->name));
}

std::optional<GunPropertyData> SamplePanel::GetData(int i) {
  if (!isInit) {
    // The rows the player's gun is built from, variant included, so the offer names that gun.
    gunPropertyDatas.clear();
    if (PropertyManager* table = PropertyManager::Instance()) {
      try {
        table->InitGunProp();
        gunPropertyDatas = table->GunPropList;
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("SamplePanel: ") + e.what());
      }
    }
    // An empty table, or an exception while reading it, leaves isInit false, so the next call
    // tries again.
    isInit = !gunPropertyDatas.empty();
  }
  if (i < 0 || i >= static_cast<int>(gunPropertyDatas.size())) return std::nullopt;
  return gunPropertyDatas[static_cast<size_t>(i)];
}

void SamplePanel::Get() {
  if (TrialGun() != -1)
    if (Player* player = Player::_instance.Get()) player->ConfigureGun(TrialGun());
  Close();
}

void SamplePanel::Close() {
  // Pairs with the true sent in OnEnter; without it, listeners such as ShootingUI would go on
  // treating the popup as open.
  EventCenter::Broadcast<bool>(EventTypeEnum::WhenFightPopup, false);
  if (ComAudio* audio = ComAudio::Instance()) audio->PlaySound(AudioType::Click);
  if (PanelManager* panels = PanelManager::Instance()) panels->ClosePanel(this);
}
