/*
 * Keeps one live panel per kind in UIDic and routes opening and closing through it. OpenPanel
 * looks the kind up, clones its template when none is alive, registers the clone and then opens
 * it. The closing methods work on the same registry and test the reference before each use, since
 * a panel may be destroyed while its entry stays.
 */
#include "shooting/play/UIManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "foundation/ResourceMananger.h"
#include "shooting/play/Player.h"
#include "shooting/play/PlayerCameraController.h"

void UIManager::OnCreate() {
  engine::KeepAcrossScenes(&entity());
  panelType = GamEnum::PanelType::One;
  _instance = this;
  UIDic.clear();
}

void UIManager::OpenPanel(GamEnum::PanelType type) {
  engine::GameLog::Error("打开界面==" + GamEnum::NameOf(type));
  isGetPlayerCam = false;
  Player* player = Player::_instance.Get();
  if (player && player->cameraController) {
    engine::GameLog::Error("jinru~~~~~~~~~~~~~~~");
    tempParent = player->uiCanvas ? &player->uiCanvas->transform() : nullptr;
    isGetPlayerCam = true;
  }
  UIbBasic* panel = PanelOf(type);
  if (!panel) {
    ResourceMananger* registry = ResourceMananger::Instance();
    engine::Entity* prefab = registry ? registry->GetPanel(type) : nullptr;
    if (!prefab) return;
    // tempParent may still hold the canvas of an earlier opening; the flag, cleared at the start
    // of this call, keeps it out of use when no player with a camera controller is found.
    engine::Transform* parent = isGetPlayerCam && tempParent ? tempParent.Get() : &transform();
    engine::Entity* made = engine::Clone(*prefab, parent);
    panel = made->Get<UIbBasic>();
    if (!panel) {
      engine::Log::Error("UIManager: the template of " + GamEnum::NameOf(type) + " is no panel");
      engine::DestroyNow(made);
      return;
    }
    AddPanel(type, panel);
    panel->PanelType = type;
  }
  // Set only once a panel exists, so a failed opening leaves the previous kind current, and set
  // before OPenPnael, so code run by the opening already sees the new kind.
  panelType = type;
  panel->OPenPnael();
}

void UIManager::ClosePnael(GamEnum::PanelType type) {
  if (UIbBasic* named = PanelOf(type)) {
    // When `type` is itself the current kind, its ClosePanel runs twice, so a panel's closing must
    // bear repeating.
    if (panelType != GamEnum::PanelType::One)
      if (UIbBasic* current = PanelOf(panelType)) current->ClosePanel();
    // Closing the current panel may have taken the named one with it.
    if ((named = PanelOf(type))) named->ClosePanel();
  }
  if (Player* player = Player::_instance.Get()) player->HandleInput(false);
}

void UIManager::ClsoeUsePanel() {
  // Works on a copy, because a ClosePanel that adds or removes panels would otherwise disturb the
  // loop over UIDic.
  std::vector<engine::Ref<UIbBasic>> panels;
  for (const auto& [type, panel] : UIDic) panels.push_back(panel);
  for (const auto& panel : panels)
    if (UIbBasic* p = panel.Get()) p->ClosePanel();
}

void UIManager::RemovePanel(GamEnum::PanelType type) {
  auto it = UIDic.find(type);
  if (it == UIDic.end()) return;
  engine::Ref<UIbBasic> panel = it->second;
  // The entry goes first, so nothing that ClosePanel calls can find the panel here again; the
  // reference is then read anew in case closing destroyed it.
  UIDic.erase(it);
  if (UIbBasic* p = panel.Get()) {
    p->ClosePanel();
    if (UIbBasic* still = panel.Get()) engine::Destroy(&still->entity());
  }
}

void UIManager::AddPanel(GamEnum::PanelType type, UIbBasic* panel) {
  // An entry whose panel is gone (its scene unloaded) counts as free.
  auto it = UIDic.find(type);
  if (it == UIDic.end())
    UIDic.emplace(type, panel);
  else if (!it->second)
    it->second = panel;
}

void UIManager::CleanPanel() { UIDic.clear(); }

UIbBasic* UIManager::PanelOf(GamEnum::PanelType type) const {
  auto it = UIDic.find(type);
  return it == UIDic.end() ? nullptr : it->second.Get();
}
