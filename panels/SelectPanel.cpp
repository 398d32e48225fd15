#include "panels/SelectPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/Help.h"
#include "foundation/PanelManager.h"
#include "foundation/PropertyManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TableAsset.h"
#include "foundation/UIEventListener.h"
#include "merge/ComposeGameController.h"
#include "panels/GunsPlayAnimator.h"

namespace {
void Sound(AudioType type) {
  if (ComAudio* audio = ComAudio::Instance()) audio->PlaySound(type);
}

float ModelScale(int k) {
  switch (k) {
    case 9:
    case 13:
    case 19:
    case 25:
    case 27:
    case 33:
    case 37:
      return 15;
    case 15:
    case 21:
    case 29:
    case 31:
    case 38:
      return 22;
    case 39:
      return 25;
    default:
      return 20;
  }
}

std::string Localised(const std::string& key) {
  PanelManager* panels = PanelManager::Instance();
  return panels ? panels->GetStrLanguage(key) : key;
}

engine::Transform* Slot(const std::vector<engine::Ref<engine::Transform>>& slots, int k) {
  return k >= 0 && k < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(k)].Get() : nullptr;
}

GunsPlayAnimator* ModelOf(engine::Transform* slot) {
  return slot ? slot->entity().GetInChildren<GunsPlayAnimator>(true) : nullptr;
}

bool SameColor(const engine::Color& a, const engine::Color& b) {
  return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f;
}
}  // namespace

SelectPanel::SelectPanel(const SelectPanel& other)
    : PanelBase(other),
      btn_Close(other.btn_Close),
      btn_Select(other.btn_Select),
      HaveSelectTips(other.HaveSelectTips),
      SelectBtnText(other.SelectBtnText),
      LockedTips(other.LockedTips),
      text_Name(other.text_Name),
      text_Level(other.text_Level),
      text_GunPower(other.text_GunPower),
      image_Guntype(other.image_Guntype),
      sprite_Pistol(other.sprite_Pistol),
      sprite_Shot(other.sprite_Shot),
      sprite_Submachine(other.sprite_Submachine),
      sprite_Sniper(other.sprite_Sniper),
      Item(other.Item),
      Content(other.Content),
      scroll(other.scroll),
      selectParticle(other.selectParticle),
      setGunsProperty(other.setGunsProperty) {}

SelectPanel::SlotAt SelectPanel::Geometry(float x) {
  SlotAt at;
  const float ax = std::fabs(x);
  at.c = ax / kSpacing;
  at.i = static_cast<int>(at.c);
  at.f = at.c - static_cast<float>(at.i);
  at.n = std::fmod(ax, kSpacing) >= kSpacing / 2 ? at.i + 1 : at.i;
  return at;
}

int SelectPanel::CheckedSlot(int n) {
  if (n >= kSlots) {
    engine::Log::Error("SelectPanel: slot " + std::to_string(n) + " is past the last; the last is taken");
    return kSlots - 1;
  }
  return std::max(n, 0);
}

int SelectPanel::SelectedLevel() {
  const int g = SaveDataCom::Instance().SelectGun;
  return g >= 1 && g <= kSlots ? g : 1;
}

void SelectPanel::SetTappable(const std::vector<engine::Ref<engine::Transform>>& slots, int k, bool on) {
  engine::Transform* slot = Slot(slots, k);
  if (!slot) return;
  if (GunsPlayAnimator* model = ModelOf(slot)) model->canClick = on;
  if (auto* image = slot->entity().Get<engine::ui::Image>()) image->SetHitTestable(on);
}

void SelectPanel::ApplyScales(const std::vector<engine::Ref<engine::Transform>>& slots, float x) {
  const SlotAt at = Geometry(x);
  auto scale = [&](int k, float s, bool tap) {
    if (engine::Transform* slot = Slot(slots, k)) {
      slot->SetLocalScale({s, s, s});
      SetTappable(slots, k, tap);
    }
  };
  scale(at.i - 1, 1, false);
  scale(at.i + 2, 1, false);
  scale(at.i, 2 - at.f, true);
  scale(at.i + 1, 1 + at.f, false);
}

void SelectPanel::SetLocked(engine::Transform* slot, bool locked) {
  if (!slot) return;
  if (engine::Transform* lock = slot->Child("Lock")) lock->entity().SetActive(locked);
  if (GunsPlayAnimator* model = ModelOf(slot)) {
    if (locked)
      model->ChangeColorToBlack();
    else
      model->ChangeColorToNormal();
  }
  if (engine::Transform* picture = slot->Child("Picture"))
    if (auto* image = picture->entity().Get<engine::ui::Image>())
      image->SetColor(locked ? engine::Color(0, 0, 0, 1) : engine::Color::White());
}

std::shared_ptr<engine::Sprite> SelectPanel::GunPicture(int k) {
  const ComposeGameController* controller = ComposeGameController::Instance();
  if (controller && k >= 0 && k < static_cast<int>(controller->Sprite_Gun.size()) &&
      controller->Sprite_Gun[static_cast<size_t>(k)])
    return controller->Sprite_Gun[static_cast<size_t>(k)];
  // In a level started on its own the home's pictures are not loaded: the picture by its path.
  return engine::Assets::Load<engine::Sprite>("ComResources/Gun/" + std::to_string(k + 1));
}

float SelectPanel::ContentX() const {
  engine::Entity* content = Content.Get();
  return content ? content->transform().localPosition().x : 0.0f;
}

void SelectPanel::OnFirstFrame() { Build(); }

void SelectPanel::Build() {
  if (built_) return;
  built_ = true;
  std::string error;
  const std::string asset = PropertyManager::GunTableAsset();
  std::string text;
  if (!TableAsset::Text(asset, text, error) || !GunPropertyData::ReadTable(text, gunPropertyDatas, error))
    engine::Log::Error("SelectPanel: " + error);
  if (!setGunsProperty) setGunsProperty = entity().GetInChildren<SetGunsProperty>(true);
  if (SetGunsProperty* box = setGunsProperty.Get()) box->entity().SetActive(false);
  engine::Ref<SelectPanel> self(this);
  auto press = [self](engine::Entity* button, void (SelectPanel::*op)()) {
    UIEventListener::OnPress(button, [self, op] {
      if (SelectPanel* p = self.Get()) (p->*op)();
    });
  };
  press(btn_Close.Get(), &SelectPanel::Close);
  press(btn_Select.Get(), &SelectPanel::Select);
  SetButtonColor(color_Orange);
  if (!scrollRect && scroll) scrollRect = scroll->Get<ScrollCanStop>();
  if (ScrollCanStop* view = scrollRect.Get()) {
    view->onValueChanged().Add([self](engine::Vector2 v) {
      if (SelectPanel* p = self.Get()) p->ChangeValue(v.x);
    });
    view->stopScrollCallback = [self](engine::Entity* e) {
      if (SelectPanel* p = self.Get()) p->GetEndDragPos(e);
    };
    view->beginDragHook = [self](const engine::ui::PointerData& d) {
      if (SelectPanel* p = self.Get()) p->DragStart(d);
    };
    view->endDragHook = [self](const engine::ui::PointerData& d) {
      if (SelectPanel* p = self.Get()) p->DragEnd(d);
    };
  }
  SetContent(std::max(SelectedLevel() - 1, 0), true);

  const SaveDataCom& save = SaveDataCom::Instance();
  ResourceMananger* resources = ResourceMananger::Instance();
  engine::Entity* item = Item.Get();
  engine::Entity* content = Content.Get();
  for (int k = 0; item && content && k < kSlots; ++k) {
    engine::Entity* slot = engine::Clone(*item, &content->transform(), false);
    if (!slot) continue;
    slot->SetName(std::to_string(k));
    slot->transform().SetLocalScale({1, 1, 1});
    if (content->transform().childCount() >= 2)
      slot->transform().SetSiblingIndex(static_cast<int>(content->transform().childCount()) - 2);
    if (auto* ui = dynamic_cast<engine::ui::UiTransform*>(&slot->transform()))
      ui->SetAnchoredPosition({kSpacing * static_cast<float>(k), 0});
    const GunPropertyData* row = nullptr;
    if (PropertyManager* props = PropertyManager::Instance()) row = &props->GetGunProp(k);
    int r = k;
    if (row) {
      char* end = nullptr;
      const long id = std::strtol(row->resourceID.c_str(), &end, 10);
      if (end != row->resourceID.c_str()) r = static_cast<int>(id);
    }
    engine::Entity* modelTpl = nullptr;
    if (resources && r >= 0 && r < static_cast<int>(resources->GunsNoArmsObj.size()))
      modelTpl = resources->GunsNoArmsObj[static_cast<size_t>(r)].Get();
    if (!modelTpl) modelTpl = engine::Templates::Get("GunsNoArms/" + std::to_string(r + 1));
    if (engine::Entity* model = modelTpl ? engine::Clone(*modelTpl, &slot->transform(), false) : nullptr) {
      const float s = ModelScale(k);
      model->transform().SetLocalScale({s, s, s});
      model->transform().SetLocalEulerAngles({-30, 90, 0});
      model->transform().SetLocalPosition({0, 0, 0});
      // The canvas shows the slot's picture; the model's colours carry the lock all the same.
      for (engine::Renderer* rd : model->GetAllInChildren<engine::Renderer>(true)) rd->SetEnabled(false);
      if (!model->Get<GunsPlayAnimator>()) model->Add<GunsPlayAnimator>();
    } else {
      engine::Log::Error("SelectPanel: no model for gun level " + std::to_string(k + 1));
    }
    if (engine::Transform* picture = slot->transform().Child("Picture"))
      if (auto* image = picture->entity().Get<engine::ui::Image>()) image->SetSprite(SelectPanel::GunPicture(k));
    slot->SetActive(true);
    SetLocked(&slot->transform(), k + 1 > save.MaxGunLevel);
    slot->transform().SetLocalPosition({slot->transform().localPosition().x, slot->transform().localPosition().y, -1});
    gunPool.emplace_back(&slot->transform());
  }
  Fresh();
  const int selected = SelectedLevel();
  if (engine::Entity* c = Content.Get()) {
    const engine::Vector3 p = c->transform().localPosition();
    c->transform().SetLocalPosition({kSpacing - kSpacing * static_cast<float>(selected), p.y, p.z});
  }
  num_Select = std::max(selected - 1, 0);
  ApplyScales(gunPool, ContentX());
}

void SelectPanel::Fresh() {
  const int max = SaveDataCom::Instance().MaxGunLevel;
  for (int k = 0; k < static_cast<int>(gunPool.size()) && k < max; ++k) {
    engine::Transform* slot = gunPool[static_cast<size_t>(k)].Get();
    if (!slot) continue;
    engine::Transform* lock = slot->Child("Lock");
    if (lock && lock->entity().activeSelf()) lock->entity().SetActive(false);
    SetLocked(slot, false);
  }
}

void SelectPanel::ChangeValue(float) {
  const float x = ContentX();
  const SlotAt at = Geometry(x);
  curNum = at.c;
  const int n = CheckedSlot(at.n);
  if (n != lastInfoIndex) {
    SetContent(n, false);
    SetTappable(gunPool, n, true);
  }
  ApplyScales(gunPool, x);
}

void SelectPanel::SetPos(float x, float time) {
  const int n = CheckedSlot(Geometry(x).n);
  moveTween.Kill(false);
  engine::Entity* content = Content.Get();
  if (!content) return;
  engine::Ref<SelectPanel> self(this);
  moveTween = engine::tween::MoveLocalAxis(content->transform(), engine::tween::Axis::X,
                                           -kSpacing * static_cast<float>(n), time)
                  .WhenDone([self, n] {
                    if (SelectPanel* p = self.Get()) p->SetContent(n, false);
                  });
  SetTappable(gunPool, n, true);
}

void SelectPanel::SetContent(int num, bool first) {
  const int prev = lastInfoIndex;
  lastInfoIndex = num;
  if (prev == -1) return;
  Sound(AudioType::zuolun);
  if (SetGunsProperty* box = setGunsProperty.Get()) {
    box->SetProperty(num);
    if (engine::ui::Text* t = text_GunPower.Get()) t->SetText(Localised("POWER") + ": " + box->gunsPropertydata.power);
  }
  if (!first) ApplyScales(gunPool, ContentX());
  num_Select = num;
  if (num >= 0 && num < static_cast<int>(gunPropertyDatas.size())) {
    const GunPropertyData& row = gunPropertyDatas[static_cast<size_t>(num)];
    if (engine::ui::Text* t = text_Name.Get()) t->SetText(Localised(row.name));
    if (engine::ui::Text* t = text_Level.Get()) t->SetText(row.id);
    if (engine::ui::Image* icon = image_Guntype.Get()) {
      if (row.gunType == "Pistol")
        icon->SetSprite(sprite_Pistol);
      else if (row.gunType == "Shot")
        icon->SetSprite(sprite_Shot);
      else if (row.gunType == "Sniper")
        icon->SetSprite(sprite_Sniper);
      else if (row.gunType == "Submachine")
        icon->SetSprite(sprite_Submachine);
    }
  } else {
    engine::Log::Error("SelectPanel: no gun table row " + std::to_string(num));
  }
  const SaveDataCom& save = SaveDataCom::Instance();
  if (num + 1 == SelectedLevel()) {
    SetButtonColor(color_Grey);
    ShowText(HaveSelectTips, true);
    ShowText(SelectBtnText, false);
    ShowText(LockedTips, false);
    PlayFire(num);
  } else if (num + 1 > save.MaxGunLevel) {
    SetButtonColor(color_Grey);
    ShowText(LockedTips, true);
    if (SetGunsProperty* box = setGunsProperty.Get()) box->entity().SetActive(false);
    ShowText(HaveSelectTips, false);
    ShowText(SelectBtnText, true);
  } else {
    SetButtonColor(color_Green);
    ShowText(LockedTips, false);
    PlayFire(num);
    ShowText(HaveSelectTips, false);
    ShowText(SelectBtnText, true);
  }
  if (!first) ApplyScales(gunPool, ContentX());
}

void SelectPanel::PlayFire(int num) {
  if (_IsMoving) return;
  if (GunsPlayAnimator* model = ModelOf(Slot(gunPool, num))) model->PlayGunsAnim();
}

void SelectPanel::Select() {
  PanelManager* panels = PanelManager::Instance();
  if (closing_ || !panels || !panels->IsOnStack(this)) return;
  if (SameColor(ButtonColor(), color_Grey)) {
    Sound(AudioType::BuyFail);
    return;
  }
  Sound(AudioType::SelecteGun);
  SaveDataCom& save = SaveDataCom::Instance();
  if (num_Select != std::max(SelectedLevel() - 1, 0) && num_Select < save.MaxGunLevel) {
    save.SelectGun = num_Select + 1;
    SetButtonColor(color_Grey);
    ShowText(HaveSelectTips, true);
    ShowText(SelectBtnText, false);
    ComEventCenter::Broadcast<int>(ComEventTypeEnum::Set3DItem, save.SelectGun);
  }
  closing_ = true;
  StartRoutine([this]() -> engine::Routine {
    if (engine::Entity* p = selectParticle.Get()) {
      p->SetActive(false);
      p->SetActive(true);
    }
    Sound(AudioType::Click);
    co_await engine::Wait::Seconds(0.5f);
    engine::Log::Error("关闭");
    Close();
  });
}

void SelectPanel::Close() {
  if (PanelManager* panels = PanelManager::Instance()) panels->ClosePanel(this);
}

void SelectPanel::GetEndDragPos(engine::Entity*) {
  float x = ContentX();
  if (x >= 0) x = 0;
  if (_IsDraging) return;
  _IsMoving = false;
  SetPos(x, 0.1f);
}

void SelectPanel::DragStart(const engine::ui::PointerData& data) {
  _IsDraging = true;
  _IsMoving = true;
  _x = data.position.x;
  moveTween.Kill(false);
}

void SelectPanel::DragEnd(const engine::ui::PointerData& data) {
  if (std::fabs(data.position.x - _x) < 300) {
    if (ScrollCanStop* view = scrollRect.Get()) view->StopMovement();
    _IsDraging = false;
    GetEndDragPos(scroll.Get());
    return;
  }
  _IsDraging = false;
}

void SelectPanel::OnEnter() {
  Build();
  closing_ = false;
  PanelBase::OnEnter();
  lastInfoIndex = -1;
  SetPos(kSpacing - kSpacing * static_cast<float>(SelectedLevel()), 0);
  Fresh();
  if (!SaveDataCom::Instance().HaveFirstFireInSelectPanel)
    StartRoutine([]() -> engine::Routine {
      co_await engine::Wait::NextFrame();
      ComEventCenter::Broadcast<bool>(ComEventTypeEnum::GuideToTapShoot, true);
    });
}

void SelectPanel::OnPause() { PanelBase::OnPause(); }

void SelectPanel::OnResume() { PanelBase::OnResume(); }

void SelectPanel::OnExit() {
  ComEventCenter::Broadcast<bool>(ComEventTypeEnum::GuideToTapShoot, false);
  PanelBase::OnExit();
}

void SelectPanel::ShowText(const engine::Ref<engine::ui::Text>& text, bool on) const {
  if (engine::ui::Text* t = text.Get()) t->entity().SetActive(on);
}

void SelectPanel::SetButtonColor(const engine::Color& c) const {
  if (engine::Entity* b = btn_Select.Get())
    if (auto* image = b->Get<engine::ui::Image>()) image->SetColor(c);
}

engine::Color SelectPanel::ButtonColor() const {
  engine::Entity* b = btn_Select.Get();
  auto* image = b ? b->Get<engine::ui::Image>() : nullptr;
  return image ? image->color() : color_Grey;
}
