#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// A drop-down of pictures: its button shows or hides the list (the first scroll view below it);
// choosing an entry shows the entry's picture on the drop-down and reports the entry's index.
class SelectDropDown : public engine::Component {
 public:
  std::function<void(int)> OnSelectItem;
  engine::Ref<engine::ui::Image> selfImage;
  engine::Ref<engine::Entity> scrollViewObj;
  engine::Ref<engine::ui::Button> selfBtn;

  SelectDropDown() = default;
  // The subscriber captures its owner, so a copy starts without one.
  SelectDropDown(const SelectDropDown& other);

  void OnFirstFrame() override;

  void PointItem(int index, std::shared_ptr<engine::Sprite> changeSprite);
  // Shows the list when hidden, hides it when shown.
  void ToggleList();
};
