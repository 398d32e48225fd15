#include "panels/PanelText.h"

#include "foundation/PanelManager.h"

std::string PanelText::Of(const std::string& key) {
  PanelManager* panels = PanelManager::Instance();
  return panels ? panels->GetStrLanguage(key) : key;
}
