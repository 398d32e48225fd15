/*
 * Binds the close button once, on entering or on the first frame, whichever comes first; a press
 * plays the click sound and asks the panel manager to close the panel.
 */
#include "panels/ChartsPanel.h"

#include "engine/core/Wiring.h"
#include "foundation/ComAudio.h"
#include "foundation/PanelManager.h"

void ChartsPanel::OnFirstFrame() { Init(); }

void ChartsPanel::Init() {
  if (inited_) return;
  inited_ = true;
  PressWhileOpen(btn_Close, &ChartsPanel::Close);
}

void ChartsPanel::OnEnter() {
  Init();
  PanelBase::OnEnter();
}

void ChartsPanel::Close() {
  ComAudio::Play(AudioType::Click);
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
}

void ChartsPanel::ListWiring(engine::Wiring& wiring) const { wiring.Need("btn_Close", btn_Close); }
