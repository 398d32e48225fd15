/*
 * Drives a gun carousel whose information follows the scroll position. Build loads the gun table,
 * hooks the scroll view's stop and drag events and creates the slots once. While the strip moves,
 * ChangeValue refills the information as the nearest slot changes; when it stops, GetEndDragPos
 * snaps it through SetPos, and the end of that tween fills the content again. lastInfoIndex links
 * these steps and is -1 just after an entry.
 */
#include "panels/SelectPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/PanelManager.h"
#include "foundation/PropertyManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TableAsset.h"
#include "panels/GunsPlayAnimator.h"

SelectPanel::SelectPanel(const SelectPanel& other)
    : GunCarousel(other),
      SelectBtnText(other.SelectBtnText),
      text_GunPower(other.text_GunPower),
      image_Guntype(other.image_Guntype),
      sprite_Pistol(other.sprite_Pistol),
      sprite_Shot(other.sprite_Shot),
      sprite_Submachine(other.sprite_Submachine),
      sprite_Sniper(other.sprite_Sniper),
      scrollRect(other.scrollRect) {}

float SelectPanel::ModelScale(int k) const {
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

engine::Entity* SelectPanel::ModelTemplate(int k) const {
  int r = k;
  if (PropertyManager* props = PropertyManager::Instance()) {
    const std::string& id = props->GetGunProp(k).resourceID;
    char* end = nullptr;
    const long parsed = std::strtol(id.c_str(), &end, 10);
    // A resourceID that starts with a number picks the model; without one, end stays at the start
    // of the text and gun k keeps model k.
    if (end != id.c_str()) r = static_cast<int>(parsed);
  }
  ResourceMananger* resources = ResourceMananger::Instance();
  if (resources && r >= 0 && r < static_cast<int>(resources->GunsNoArmsObj.size()))
    if (engine::Entity* preloaded = resources->GunsNoArmsObj[static_cast<size_t>(r)].Get()) return preloaded;
  // Preloaded models count from 0 but template names from 1, so r = 4 loads "GunsNoArms/5".
  return engine::Templates::Get("GunsNoArms/" + std::to_string(r + 1));
}

void SelectPanel::OnFirstFrame() { Build(); }

void SelectPanel::Build() {
  // OnFirstFrame and OnEnter both call Build; whichever comes first does the work.
  if (built_) return;
  built_ = true;
  std::string error;
  const std::string asset = PropertyManager::GunTableAsset();
  std::string text;
  // A failed read is only logged; the carousel is still built, and SetContent reports each row it
  // cannot find.
  if (!TableAsset::Text(asset, text, error) || !GunPropertyData::ReadTable(text, gunPropertyDatas, error))
    engine::Log::Error("SelectPanel: " + error);
  if (!scrollRect && scroll) scrollRect = scroll->Get<ScrollCanStop>();
  BindCarousel(scrollRect.Get());
  // The hooks hold a Ref and test it on each call instead of relying on the panel still being
  // there.
  engine::Ref<SelectPanel> self(this);
  if (ScrollCanStop* view = scrollRect.Get()) {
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
  // Levels count from 1 and slots from 0, and the max keeps a level of 0 on slot 0. BuildSlots has
  // not run yet, so `first` is true to leave out the scaling.
  SetContent(std::max(SelectedLevel() - 1, 0), true);
  BuildSlots();
  Fresh();
  PlaceOnSelected();
}

void SelectPanel::Fresh() { UnlockReached(false); }

void SelectPanel::ChangeValue(float) {
  const float x = ContentX();
  const SlotAt at = Geometry(x);
  curNum = at.c;
  const int n = CheckedSlot(at.n);
  // Without this test the sound and the fire demo would start again on every scroll step within
  // one slot.
  if (n != lastInfoIndex) {
    SetContent(n, false);
    SetTappable(gunPool, n, true);
  }
  ApplyScales(gunPool, x);
}

void SelectPanel::SetPos(float x, float time) {
  const int n = StartSnap(x, time);
  engine::Ref<SelectPanel> self(this);
  // The target slot n is captured now, but its content is filled only when the strip has arrived.
  if (moveTween)
    moveTween.WhenDone([self, n] {
      if (SelectPanel* p = self.Get()) p->SetContent(n, false);
    });
}

void SelectPanel::SetContent(int num, bool first) {
  const int prev = lastInfoIndex;
  lastInfoIndex = num;
  // The first call after OnEnter only records the slot: with prev -1 and num 4, lastInfoIndex
  // becomes 4 and no sound, text or demo follows. A later call does the filling.
  if (prev == -1) return;
  ComAudio::Play(AudioType::zuolun);
  if (SetGunsProperty* box = setGunsProperty.Get()) {
    box->SetProperty(num);
    // The power comes from the box's current row, so SetProperty has to run first.
    if (engine::ui::Text* t = text_GunPower.Get()) t->SetText(Localised("POWER") + ": " + box->gunsPropertydata.power);
  }
  if (!first) ApplyScales(gunPool, ContentX());
  num_Select = num;
  if (num >= 0 && num < static_cast<int>(gunPropertyDatas.size())) {
    const GunPropertyData& row = gunPropertyDatas[static_cast<size_t>(num)];
    if (engine::ui::Text* t = text_Name.Get()) t->SetText(Localised(row.name));
    if (engine::ui::Text* t = text_Level.Get()) t->SetText(row.id);
    if (engine::ui::Image* icon = image_Guntype.Get()) {
      // A gun type outside these four leaves the previous gun's icon in place.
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
  switch (ShowState(num)) {
    case GunState::Selected:
      ShowText(SelectBtnText, false);
      PlayFire(num);
      break;
    case GunState::Locked:
      if (SetGunsProperty* box = setGunsProperty.Get()) box->entity().SetActive(false);
      ShowText(SelectBtnText, true);
      break;
    case GunState::Available:
      PlayFire(num);
      ShowText(SelectBtnText, true);
      break;
  }
  if (!first) ApplyScales(gunPool, ContentX());
}

void SelectPanel::PlayFire(int num) {
  // _IsMoving lasts from the drag's start until GetEndDragPos begins the snap, so guns passed
  // while dragging or coasting do not play their demo.
  if (_IsMoving) return;
  if (GunsPlayAnimator* model = ModelAt(num)) model->PlayGunsAnim();
}

void SelectPanel::Choose(int) {
  ShowText(SelectBtnText, false);
  // The gun sent is the one in the save data at this moment, not the argument.
  ComEventCenter::Broadcast<int>(ComEventTypeEnum::Set3DItem, SaveDataCom::Instance().SelectGun);
}

void SelectPanel::Close() {
  if (PanelManager* panels = PanelManager::Instance()) panels->ClosePanel(this);
}

void SelectPanel::GetEndDragPos(engine::Entity*) {
  float x = ContentX();
  // Slots lie at x = 0 and below, so a positive x means the strip was pulled past its first slot.
  if (x >= 0) x = 0;
  // The stop may be reported after a new drag has begun; that drag's own end then leads to the
  // snap.
  if (_IsDraging) return;
  _IsMoving = false;
  SetPos(x, 0.1f);
}

void SelectPanel::DragStart(const engine::ui::PointerData& data) {
  _IsDraging = true;
  _IsMoving = true;
  _x = data.position.x;
  // A snap still running would pull the strip against the new drag.
  moveTween.Kill(false);
}

void SelectPanel::DragEnd(const engine::ui::PointerData& data) {
  // A drag of less than 300 in x snaps at once, a longer one coasts until the stop callback snaps
  // it: from 500 to 250 is 250 and snaps, from 500 to 150 is 350 and coasts. _IsDraging must be
  // cleared before GetEndDragPos, which returns early while it is set.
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
  // Level 1 lies at x = 0 and each further level one spacing lower, so level 3 gives -2 *
  // kSpacing.
  SetPos(kSpacing - kSpacing * static_cast<float>(SelectedLevel()), 0);
  Fresh();
  if (!SaveDataCom::Instance().HaveFirstFireInSelectPanel)
    StartRoutine([]() -> engine::Routine {
      // The guide event goes out a frame after the entry; OnExit sends the same event with false,
      // whether or not it was sent here.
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
