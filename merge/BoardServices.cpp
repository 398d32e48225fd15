/*
 * Routes each request to its replacement hook when one is set and returns straight away; otherwise
 * it asks the matching manager. A manager that is absent yields false, 0 or no action, so callers
 * need no null checks of their own.
 */
#include "merge/BoardServices.h"

#include "foundation/ADMgr.h"
#include "foundation/AudioType.h"
#include "foundation/ComAudio.h"
#include "foundation/Configuration.h"
#include "foundation/GameManager.h"
#include "foundation/ObjectPool.h"
#include "foundation/PanelManager.h"

namespace BoardServices {

bool VideoReady() {
  if (videoReady) return videoReady();
  ADMgr* ads = ADMgr::instance.Get();
  return ads && ads->GetVideo;
}

bool PushPanel(ComPanelType panel) {
  if (pushPanel) {
    pushPanel(panel);
    // The hook returns nothing, so success is assumed and callers take their panel-opened path.
    return true;
  }
  PanelManager* panels = PanelManager::Instance();
  return panels && panels->PushPanel(panel);
}

void ClosePanel(ComPanelType panel) {
  if (closePanel) return closePanel(panel);
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(panel);
}

void ClearPoolAndPanels() {
  if (clearPoolAndPanels) return clearPoolAndPanels();
  // The two steps are independent: a missing pool does not keep the panels from being cleared.
  if (ObjectPool* pool = ObjectPool::Instance()) pool->ClearAll();
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClearAll();
}

bool EnteredLevel() {
  if (enteredLevel) return enteredLevel();
  GameManager* game = GameManager::instance.Get();
  return game && game->isEnterGame;
}

void PlayHomeMusic() {
  if (playHomeMusic) return playHomeMusic();
  if (ComAudio* audio = ComAudio::Instance()) audio->ChangeBgm(AudioType::GameBgm, true);
}

bool PanelOpen() {
  if (panelOpen) return panelOpen();
  GameManager* game = GameManager::instance.Get();
  return game && game->OpenOtherPanel;
}

int VipOfflineMinutes() {
  if (vipOfflineMinutes) return vipOfflineMinutes();
  GameManager* game = GameManager::instance.Get();
  // The && binds tighter than the ?:, so both the manager and its Config must exist before
  // VIP_Offline is read.
  return game && game->Config ? game->Config->VIP_Offline : 0;
}

// The hooks are program-wide variables and stay set until cleared. A new hook needs its line here,
// or it outlives the test that set it.
void Reset() {
  videoReady = nullptr;
  pushPanel = nullptr;
  closePanel = nullptr;
  clearPoolAndPanels = nullptr;
  enteredLevel = nullptr;
  playHomeMusic = nullptr;
  panelOpen = nullptr;
  vipOfflineMinutes = nullptr;
}

}  // namespace BoardServices
