#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/kit/PanelPage.h"
#include "content/kit/Rows.h"
#include "content/kit/UiKit.h"
#include "engine/core/Templates.h"

class ComposeGameController;

namespace content {

// Home-screen panel templates live under this folder, each named as its panel kind
// ("ComPanels/StorePanel"), because the panel stack finds a template by its object's name.
inline constexpr std::string_view kComPanelFolder = "ComPanels";

// Registers the template of the home-screen panel P, named after the root of its rows: each build
// starts a kit::PanelPage on them and `fill` puts in the rest.
template <class P>
void RegisterComPanel(const kit::Rows& rows, const std::string& sprites, const kit::Words& title, kit::Upload upload,
                      void (*fill)(const kit::PanelPage<P>& page, P& panel)) {
  engine::Templates::Register(std::string(kComPanelFolder) + "/" + std::string(rows.root()), [=] {
    const kit::PanelPage<P> page(rows, sprites, title, upload);
    fill(page, page.panel);
    return page.entity();
  });
}

// The paths of the home-screen panel templates registered (each template registers itself under
// kComPanelFolder + "/" + the name of its kind), ordered by name.
std::vector<std::string> ComPanelTemplatePaths();

// Hands the templates at `paths` to the controller as its panel list, as the home screen does
// when it is created. A path with no template is logged and left out. Returns how many went in.
int FillPanelList(ComposeGameController& controller, const std::vector<std::string>& paths);

}  // namespace content
