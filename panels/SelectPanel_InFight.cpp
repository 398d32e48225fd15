#include "panels/SelectPanel_InFight.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ComAudio.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/UIEventListener.h"
#include "merge/ComposeGameController.h"
#include "panels/GunsPlayAnimator.h"
#include "panels/ScrollCanStop.h"
#include "panels/SelectPanel.h"
#include "shooting/play/Player.h"

namespace {
void Sound(AudioType type) {
  if (ComAudio* audio = ComAudio::Instance()) audio->PlaySound(type);
}

float ModelScale(int k) {
  switch (k) {
    case 12:
    case 17:
    case 25:
    case 32:
    case 34:
    case 36:
    case 38:
      return 15;
    case 19:
      return 22;
    default:
      return 20;
  }
}

std::string Localised(const std::string& key) {
  PanelManager* panels = PanelManager::Instance();
  return panels ? panels->GetStrLanguage(key) : key;
}

bool SameColor(const engine::Color& x, const engine::Color& y) {
  return std::fabs(x.r - y.r) < 1e-4f && std::fabs(x.g - y.g) < 1e-4f && std::fabs(x.b - y.b) < 1e-4f;
}
}  // namespace

SelectPanel_InFight::SelectPanel_InFight(const SelectPanel_InFight& other)
    : PanelBase(other),
      btn_Close(other.btn_Close),
      btn_Select(other.btn_Select),
      HaveSelectTips(other.HaveSelectTips),
      LockedTips(other.LockedTips),
      text_Name(other.text_Name),
      text_Level(other.text_Level),
      Item(other.Item),
      Content(other.Content),
      scroll(other.scroll),
      selectParticle(other.selectParticle),
      setGunsProperty(other.setGunsProperty) {}

float SelectPanel_InFight::ContentX() const {
  engine::Entity* content = Content.Get();
  return content ? content->transform().localPosition().x : 0.0f;
}

void SelectPanel_InFight::OnFirstFrame() { Build(); }

void SelectPanel_InFight::Build() {
  if (built_) return;
  built_ = true;
  if (!setGunsProperty) setGunsProperty = entity().GetInChildren<SetGunsProperty>(true);
  if (SetGunsProperty* box = setGunsProperty.Get()) box->entity().SetActive(false);
  engine::Ref<SelectPanel_InFight> self(this);
  auto press = [self](engine::Entity* button, void (SelectPanel_InFight::*op)()) {
    UIEventListener::OnPress(button, [self, op] {
      if (SelectPanel_InFight* p = self.Get()) (p->*op)();
    });
  };
  press(btn_Close.Get(), &SelectPanel_InFight::Close);
  press(btn_Select.Get(), &SelectPanel_InFight::Select);
  SetButtonColor(color_Orange);
  if (!scrollRect && scroll) scrollRect = scroll->Get<engine::ui::ScrollView>();
  if (engine::ui::ScrollView* view = scrollRect.Get())
    view->onValueChanged().Add([self](engine::Vector2 v) {
      if (SelectPanel_InFight* p = self.Get()) p->ChangeValue(v.x);
    });
  // The drag's end snaps the strip (the scene's binding of GetEndDragPos).
  if (auto* stoppable = dynamic_cast<ScrollCanStop*>(scrollRect.Get()))
    stoppable->endDragHook = [self](const engine::ui::PointerData&) {
      if (SelectPanel_InFight* p = self.Get()) p->GetEndDragPos();
    };
  if (Player* player = Player::_instance.Get()) bowsPool = player->bowsPool;
  SetContent(std::max(SelectPanel::SelectedLevel() - 1, 0), true);

  const SaveDataCom& save = SaveDataCom::Instance();
  engine::Entity* item = Item.Get();
  engine::Entity* content = Content.Get();
  for (int k = 0; item && content && k < SelectPanel::kSlots; ++k) {
    engine::Entity* slot = engine::Clone(*item, &content->transform(), false);
    if (!slot) continue;
    slot->SetName(std::to_string(k));
    slot->transform().SetLocalScale({1, 1, 1});
    if (content->transform().childCount() >= 2)
      slot->transform().SetSiblingIndex(static_cast<int>(content->transform().childCount()) - 2);
    if (auto* ui = dynamic_cast<engine::ui::UiTransform*>(&slot->transform()))
      ui->SetAnchoredPosition({SelectPanel::kSpacing * static_cast<float>(k), 0});
    engine::Entity* tpl = engine::Templates::Get("GunsNoArms/" + std::to_string(k + 1));
    if (engine::Entity* model = tpl ? engine::Clone(*tpl, &slot->transform(), false) : nullptr) {
      const float s = ModelScale(k);
      model->transform().SetLocalScale({s, s, s});
      model->transform().SetLocalEulerAngles({-30, 90, 0});
      model->transform().SetLocalPosition({0, 0, 0});
      for (engine::Renderer* rd : model->GetAllInChildren<engine::Renderer>(true)) rd->SetEnabled(false);
      if (!model->Get<GunsPlayAnimator>()) model->Add<GunsPlayAnimator>();
    } else {
      engine::Log::Error("SelectPanel_InFight: no model for gun level " + std::to_string(k + 1));
    }
    for (engine::ParticleSystem* ps : slot->GetAllInChildren<engine::ParticleSystem>(true)) {
      ps->startSize = ps->startSize * 0.009f;
      ps->startSpeed = ps->startSpeed * 0.009f;
    }
    if (engine::Transform* picture = slot->transform().Child("Picture"))
      if (auto* image = picture->entity().Get<engine::ui::Image>()) image->SetSprite(SelectPanel::GunPicture(k));
    slot->SetActive(true);
    SelectPanel::SetLocked(&slot->transform(), k + 1 > save.MaxGunLevel);
    const engine::Vector3 p = slot->transform().localPosition();
    slot->transform().SetLocalPosition({p.x, p.y, -1});
    gunPool.emplace_back(&slot->transform());
  }
  Fresh();
  const int selected = SelectPanel::SelectedLevel();
  if (engine::Entity* c = Content.Get()) {
    const engine::Vector3 p = c->transform().localPosition();
    c->transform().SetLocalPosition(
        {SelectPanel::kSpacing - SelectPanel::kSpacing * static_cast<float>(selected), p.y, p.z});
  }
  num_Select = std::max(selected - 1, 0);
  SelectPanel::ApplyScales(gunPool, ContentX());
}

void SelectPanel_InFight::Fresh() {
  const int max = SaveDataCom::Instance().MaxGunLevel;
  for (int k = 0; k < static_cast<int>(gunPool.size()) && k < max; ++k) {
    engine::Transform* slot = gunPool[static_cast<size_t>(k)].Get();
    if (!slot) continue;
    SelectPanel::SetLocked(slot, false);
    slot->entity().SetActive(false);
    slot->entity().SetActive(true);
  }
}

void SelectPanel_InFight::ChangeValue(float) {
  curNum = SelectPanel::Geometry(ContentX()).c;
  SelectPanel::ApplyScales(gunPool, ContentX());
}

void SelectPanel_InFight::SetPos(float x, float time) {
  const int n = SelectPanel::CheckedSlot(SelectPanel::Geometry(x).n);
  moveTween.Kill(false);
  if (engine::Entity* content = Content.Get())
    moveTween = engine::tween::MoveLocalAxis(content->transform(), engine::tween::Axis::X,
                                             -SelectPanel::kSpacing * static_cast<float>(n), time);
  SelectPanel::SetTappable(gunPool, n, true);
  SetContent(n, false);
  getIndex = n;
}

void SelectPanel_InFight::GetEndDragPos() {
  // The snap takes over from the coasting.
  if (engine::ui::ScrollView* view = scrollRect.Get()) view->StopMovement();
  float x = ContentX();
  if (x >= 0) x = 0;
  Sound(AudioType::Click);
  SetPos(x, 0.2f);
}

void SelectPanel_InFight::SetContent(int num, bool first) {
  if (SetGunsProperty* box = setGunsProperty.Get()) box->SetProperty(num);
  if (!first) SelectPanel::ApplyScales(gunPool, ContentX());
  num_Select = num;
  const CompoundInterface::Bow* row = bowsPool && num >= 0 && num < static_cast<int>(bowsPool->allBows.size())
                                          ? &bowsPool->allBows[static_cast<size_t>(num)]
                                          : nullptr;
  if (row) {
    if (engine::ui::Text* t = text_Name.Get()) t->SetText(Localised(row->name));
    if (engine::ui::Text* t = text_Level.Get()) t->SetText("Lv." + std::to_string(row->level));
  } else {
    engine::Log::Error("SelectPanel_InFight: no gun row " + std::to_string(num));
  }
  SetGunsProperty* box = setGunsProperty.Get();
  const bool locked = num + 1 > SaveDataCom::Instance().MaxGunLevel;
  if (num + 1 == SelectPanel::SelectedLevel()) {
    SetButtonColor(color_Grey);
    ShowText(HaveSelectTips, true);
    ShowText(LockedTips, false);
  } else if (locked) {
    SetButtonColor(color_Grey);
    ShowText(LockedTips, true);
    ShowText(HaveSelectTips, false);
  } else {
    SetButtonColor(color_Green);
    ShowText(LockedTips, false);
    ShowText(HaveSelectTips, false);
  }
  if (box) box->entity().SetActive(!locked);
  if (!first) SelectPanel::ApplyScales(gunPool, ContentX());
}

void SelectPanel_InFight::Select() {
  PanelManager* panels = PanelManager::Instance();
  if (closing_ || !panels || !panels->IsOnStack(this)) return;
  if (SameColor(ButtonColor(), color_Grey)) {
    Sound(AudioType::BuyFail);
    return;
  }
  Sound(AudioType::SelecteGun);
  SaveDataCom& save = SaveDataCom::Instance();
  if (num_Select != std::max(SelectPanel::SelectedLevel() - 1, 0) && num_Select < save.MaxGunLevel) {
    save.SelectGun = num_Select + 1;
    SetButtonColor(color_Grey);
    ShowText(HaveSelectTips, true);
    if (Player* player = Player::_instance.Get()) player->ConfigureGun(num_Select);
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

void SelectPanel_InFight::Close() {
  if (Player* player = Player::_instance.Get()) player->IsBehindSelectPabel(true);
  if (PanelManager* panels = PanelManager::Instance()) panels->ClosePanel(this);
}

void SelectPanel_InFight::OnEnter() {
  Build();
  closing_ = false;
  PanelBase::OnEnter();
  if (!a) {
    a = true;
    return;
  }
  getIndex = SelectPanel::SelectedLevel() - 1;
  SetPos(-SelectPanel::kSpacing * static_cast<float>(getIndex), 0);
  Fresh();
}

bool SelectPanel_InFight::Open() {
  Player* player = Player::_instance.Get();
  PanelManager* panels = PanelManager::Instance();
  engine::Entity* tpl = player ? player->select_InFightPrefab.Get() : nullptr;
  engine::ui::Canvas* canvas = player ? player->uiCanvas.Get() : nullptr;
  if (!panels || !tpl || !canvas) {
    engine::Log::Error("SelectPanel_InFight: no player, canvas or carousel template in this level");
    return false;
  }
  player->IsBehindSelectPabel(false);
  panels->PushPanel(ComPanelType::SelectPanel_InFight, &canvas->transform(), tpl);
  return true;
}

void SelectPanel_InFight::OnPause() { PanelBase::OnPause(); }
void SelectPanel_InFight::OnResume() { PanelBase::OnResume(); }
void SelectPanel_InFight::OnExit() { PanelBase::OnExit(); }

void SelectPanel_InFight::ShowText(const engine::Ref<engine::ui::Text>& text, bool on) const {
  if (engine::ui::Text* t = text.Get()) t->entity().SetActive(on);
}

void SelectPanel_InFight::SetButtonColor(const engine::Color& c) const {
  if (engine::Entity* b = btn_Select.Get())
    if (auto* image = b->Get<engine::ui::Image>()) image->SetColor(c);
}

engine::Color SelectPanel_InFight::ButtonColor() const {
  engine::Entity* b = btn_Select.Get();
  auto* image = b ? b->Get<engine::ui::Image>() : nullptr;
  return image ? image->color() : color_Grey;
}
