/*
 * Picks one key at random on the first frame and puts its localised string on the entity's Text;
 * an absent or empty list leaves the text unchanged.
 */
#include "foundation/SetLoadingText.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "foundation/PanelManager.h"

void SetLoadingText::OnFirstFrame() {
  if (!_Guntp || _Guntp->empty()) return;
  const std::string& key = (*_Guntp)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_Guntp->size())))];
  engine::ui::Text* text = entity().Get<engine::ui::Text>();
  PanelManager* panels = PanelManager::Instance();
  if (text && panels) text->SetText(panels->GetStrLanguage(key));
}
