#include "content/kit/ModeCaption.h"

#include "engine/core/Entity.h"
#include "engine/ui/Text.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"

void ModeCaption::OnEnabled() {
  engine::ui::Text* text = entity().Get<engine::ui::Text>();
  if (!text) return;
  const GameManager* manager = GameManager::instance.Get();
  const int type = manager ? static_cast<int>(manager->LevelType) : 0;
  const std::string& key =
      type >= 0 && type < static_cast<int>(keys.size()) ? keys[static_cast<size_t>(type)] : keys[0];
  // Read the table where it is loaded; a caption makes no manager of its own.
  const PanelManager* panels = PanelManager::instance.Get();
  text->SetText(key.empty() ? std::string() : panels ? panels->GetStrLanguage(key) : key);
}
