#pragma once

#include <memory>
#include <string>

#include "content/kit/Layout.h"
#include "content/kit/UiKit.h"
#include "engine/core/Entity.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTransform.h"

// The input widgets of the settings, name and developer panels on the UI kit: typed fields,
// on/off switches, ticked rows and drop-down lists. Their parts are placed from the widget's
// own size, so a layout row names only the widget.
namespace content::FormKit {

using engine::ui::UiTransform;

// Registers the pictures these widgets wear, so a window uploads them while the loading screen
// runs.
// A white tick on a green rounded square: a ticked box, a picked avatar.
std::shared_ptr<engine::Sprite> TickPicture();

// A rounded face button in `color` with the localised caption of `key`.
engine::ui::Button& Button(UiTransform& parent, const kit::Placement& at, unsigned color, const std::string& key);

// A field on a white box: its text ("Text", ink) and its placeholder ("Placeholder", grey, the
// localised `placeholderKey`).
engine::ui::TextField& Field(UiTransform& parent, const kit::Placement& at, const std::string& placeholderKey,
                             engine::ui::TextField::ContentType type = engine::ui::TextField::ContentType::Standard,
                             int characterLimit = 0);

// A button with two faces, one shown at a time: "On" (green, "Setting_On") and "Off" (grey,
// "Setting_Off").
struct Switch {
  engine::ui::Button* button = nullptr;
  engine::Entity* on = nullptr;
  engine::Entity* off = nullptr;
};
Switch OnOff(UiTransform& parent, const kit::Placement& at);

// A row that is a toggle: its localised caption and a box ticked while it is on.
engine::ui::Toggle& Check(UiTransform& parent, const kit::Placement& at, const std::string& key);

// A drop-down whose face shows the choice, and whose list opens over `area` of `listParent`: a
// scrolled page of option rows `pitch` apart (only the rows wholly inside it show).
engine::ui::Dropdown& Choice(UiTransform& parent, const kit::Placement& at, UiTransform& listParent,
                             const kit::Placement& area, float pitch);

}  // namespace content::FormKit
