/*
 * Sets the text once, and leaves the built text in place when the entity has no Text or there is
 * no PanelManager.
 */
#include "foundation/LocalisedText.h"

#include "engine/core/Entity.h"
#include "engine/ui/Text.h"
#include "foundation/PanelManager.h"

void LocalisedText::OnFirstFrame() {
  engine::ui::Text* text = entity().Get<engine::ui::Text>();
  const PanelManager* panels = PanelManager::Instance();
  if (text && panels) text->SetText(panels->GetStrLanguage(key));
}
