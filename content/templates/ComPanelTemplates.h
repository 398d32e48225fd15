#pragma once

#include <string>
#include <string_view>
#include <vector>

class ComposeGameController;

namespace content {

// Home-screen panel templates live under this folder, each named as its panel kind
// ("ComPanels/StorePanel"), because the panel stack finds a template by its object's name.
inline constexpr std::string_view kComPanelFolder = "ComPanels";

// The paths of the home-screen panel templates registered (each template registers itself under
// kComPanelFolder + "/" + the name of its kind), ordered by name.
std::vector<std::string> ComPanelTemplatePaths();

// Hands the templates at `paths` to the controller as its panel list, as the home screen does
// when it is created. A path with no template is logged and left out. Returns how many went in.
int FillPanelList(ComposeGameController& controller, const std::vector<std::string>& paths);

}  // namespace content
