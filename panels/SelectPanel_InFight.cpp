/*
 * Runs the gun carousel over a shooting level, with gun rows taken from the current player instead
 * of a table. Open checks what the level provides, tells the player and pushes the panel, and
 * Build binds the scroll view and fills the slots once. The end of a drag leads through
 * GetEndDragPos to SetPos, which starts the snap and fills the content without waiting for it.
 * Choose passes the gun straight to the player.
 */
#include "panels/SelectPanel_InFight.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "foundation/ComAudio.h"
#include "foundation/PanelManager.h"
#include "panels/ScrollCanStop.h"
#include "shooting/play/Player.h"

SelectPanel_InFight::SelectPanel_InFight(const SelectPanel_InFight& other)
    : GunCarousel(other), scrollRect(other.scrollRect) {}

float SelectPanel_InFight::ModelScale(int k) const {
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

engine::Entity* SelectPanel_InFight::ModelTemplate(int k) const {
  // Template names count from 1, so slot 0 loads "GunsNoArms/1". Unlike in SelectPanel, no
  // resourceID can redirect a slot to another model.
  return engine::Templates::Get("GunsNoArms/" + std::to_string(k + 1));
}

void SelectPanel_InFight::DressSlot(engine::Entity& slot) {
  // The values are scaled in place, so this must run once per slot: a size of 100 becomes 0.9, and
  // a second pass would make it 0.0081.
  for (engine::ParticleSystem* ps : slot.GetAllInChildren<engine::ParticleSystem>(true)) {
    ps->startSize = ps->startSize * 0.009f;
    ps->startSpeed = ps->startSpeed * 0.009f;
  }
}

void SelectPanel_InFight::OnFirstFrame() { Build(); }

void SelectPanel_InFight::Build() {
  if (built_) return;
  built_ = true;
  if (!scrollRect && scroll) scrollRect = scroll->Get<engine::ui::ScrollView>();
  BindCarousel(scrollRect.Get());
  // The drag's end snaps the strip (the scene's binding of GetEndDragPos).
  engine::Ref<SelectPanel_InFight> self(this);
  // scrollRect may be a plain scroll view, which has no drag hook; the cast then gives null and
  // nothing is bound.
  if (auto* stoppable = dynamic_cast<ScrollCanStop*>(scrollRect.Get()))
    stoppable->endDragHook = [self](const engine::ui::PointerData&) {
      if (SelectPanel_InFight* p = self.Get()) p->GetEndDragPos();
    };
  // Has to come before SetContent, which takes the name and level from bowsPool and logs an error
  // without it. The pool is shared with the player, not copied.
  if (Player* player = Player::_instance.Get()) bowsPool = player->bowsPool;
  SetContent(std::max(SelectedLevel() - 1, 0), true);
  BuildSlots();
  Fresh();
  PlaceOnSelected();
}

void SelectPanel_InFight::Fresh() { UnlockReached(true); }

void SelectPanel_InFight::ChangeValue(float) {
  curNum = Geometry(ContentX()).c;
  ApplyScales(gunPool, ContentX());
}

void SelectPanel_InFight::SetPos(float x, float time) {
  const int n = StartSnap(x, time);
  // n is the slot the snap is heading for, so the texts already show the new gun while the strip
  // is still moving.
  SetContent(n, false);
  getIndex = n;
}

void SelectPanel_InFight::GetEndDragPos() {
  // The snap takes over from the coasting.
  if (engine::ui::ScrollView* view = scrollRect.Get()) view->StopMovement();
  float x = ContentX();
  if (x >= 0) x = 0;
  if (ComAudio* audio = ComAudio::Instance()) audio->PlaySound(AudioType::Click);
  SetPos(x, 0.2f);
}

void SelectPanel_InFight::SetContent(int num, bool first) {
  if (SetGunsProperty* box = setGunsProperty.Get()) box->SetProperty(num);
  if (!first) ApplyScales(gunPool, ContentX());
  num_Select = num;
  // Without a pool, or with an index outside it, row stays null and the texts keep the previous
  // gun's name and level.
  const CompoundInterface::Bow* row = bowsPool && num >= 0 && num < static_cast<int>(bowsPool->allBows.size())
                                          ? &bowsPool->allBows[static_cast<size_t>(num)]
                                          : nullptr;
  if (row) {
    if (engine::ui::Text* t = text_Name.Get()) t->SetText(Localised(row->name));
    if (engine::ui::Text* t = text_Level.Get()) t->SetText("Lv." + std::to_string(row->level));
  } else {
    engine::Log::Error("SelectPanel_InFight: no gun row " + std::to_string(num));
  }
  const bool locked = ShowState(num) == GunState::Locked;
  // Set in both directions, so a box hidden for a locked gun returns with the next unlocked one.
  if (SetGunsProperty* box = setGunsProperty.Get()) box->entity().SetActive(!locked);
  if (!first) ApplyScales(gunPool, ContentX());
}

void SelectPanel_InFight::Choose(int num) {
  if (Player* player = Player::_instance.Get()) player->ConfigureGun(num);
}

void SelectPanel_InFight::Close() {
  // The counterpart of the call with false in Open; the two must stay paired.
  if (Player* player = Player::_instance.Get()) player->IsBehindSelectPabel(true);
  if (PanelManager* panels = PanelManager::Instance()) panels->ClosePanel(this);
}

void SelectPanel_InFight::OnEnter() {
  Build();
  closing_ = false;
  PanelBase::OnEnter();
  // The first entry relies on Build having placed the strip on the selected gun, and `a` records
  // that it has passed. Later entries find the panel built and must move the strip themselves, as
  // the selection may have changed since.
  if (!a) {
    a = true;
    return;
  }
  getIndex = SelectedLevel() - 1;
  // Level 3 gives index 2 and x = -2 * kSpacing. SetPos then overwrites getIndex with the slot
  // StartSnap returns.
  SetPos(-kSpacing * static_cast<float>(getIndex), 0);
  Fresh();
}

bool SelectPanel_InFight::Open() {
  Player* player = Player::_instance.Get();
  PanelManager* panels = PanelManager::Instance();
  engine::Entity* tpl = player ? player->select_InFightPrefab.Get() : nullptr;
  engine::ui::Canvas* canvas = player ? player->uiCanvas.Get() : nullptr;
  // Everything is checked before the player is told, so a failed Open changes nothing in the
  // level.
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
