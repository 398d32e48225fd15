/*
 * Collects the registered home-screen panel templates and hands them to the controller as its
 * panel list.
 */
#include "content/templates/ComPanelTemplates.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "merge/ComposeGameController.h"

namespace content {

std::vector<std::string> ComPanelTemplatePaths() { return engine::Templates::PathsIn(kComPanelFolder); }

int FillPanelList(ComposeGameController& controller, const std::vector<std::string>& paths) {
  // Cleared first, so a second call replaces the list instead of doubling it. A path given twice
  // still goes in twice.
  controller.PanelList.clear();
  for (const std::string& path : paths) {
    engine::Entity* tpl = engine::Templates::Get(path);
    if (!tpl) {
      engine::Log::Error("FillPanelList: no panel template at \"" + path + "\"");
      continue;
    }
    controller.PanelList.emplace_back(tpl);
  }
  return static_cast<int>(controller.PanelList.size());
}

}  // namespace content
