#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The parts of a list row (or of any piece of a panel) found by their child path below it. A part
// its template lacks is logged with the row's name and the change is skipped, so a row built
// from an older template shows what it can.
class RowParts {
 public:
  static engine::Transform* Part(engine::Transform& row, std::string_view path);
  static engine::ui::Text* Text(engine::Transform& row, std::string_view path);
  static engine::ui::Image* Image(engine::Transform& row, std::string_view path);
  static engine::ui::Button* Button(engine::Transform& row, std::string_view path);

  static void SetText(engine::Transform& row, std::string_view path, const std::string& text);
  static void SetSprite(engine::Transform& row, std::string_view path, std::shared_ptr<engine::Sprite> sprite);
  // The picture of a button (its own image), when there is a button.
  static void SetButtonSprite(engine::ui::Button* button, std::shared_ptr<engine::Sprite> sprite);
  static void Show(engine::Transform& row, std::string_view path, bool on);
  // The part is there and active itself.
  static bool Shown(engine::Transform& row, std::string_view path);

  // The localisation table's text for `key` in the player's language (the key without a table).
  static std::string Localised(const std::string& key);
};
