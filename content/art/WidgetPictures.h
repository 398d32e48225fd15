#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"

// The pictures a screen's layout table names for its widgets: round button faces, the symbols on
// them, the coin, the diamond, the level badge, the recycle bin and the rounded cards and bars.
// Each is drawn once at the size of the first widget that asks and kept under its name.
namespace content {

enum class PictureKind {
  Tinted,    // white and grey: the widget's colour paints it
  Coloured,  // carries its own colours: drawn untinted
  Symbol,    // a white symbol with a dark outline, laid on a round button face
};

struct WidgetPicture {
  std::shared_ptr<engine::Sprite> sprite;  // null: no picture of that name
  PictureKind kind = PictureKind::Tinted;
};

// The picture named `name`, drawn `size` pixels across when first asked for; an unknown name
// logs an error and gives no sprite.
WidgetPicture PictureFor(const std::string& name, int size);
// Whether the catalogue draws a picture of that name, and its kind (Tinted when unknown).
bool HasPicture(const std::string& name);
PictureKind KindOf(const std::string& name);

// The face every round icon button wears under its symbol (tinted by the button's colour).
inline constexpr const char* kRoundButtonFace = "ComResources/UI/Button/Round";

}  // namespace content
