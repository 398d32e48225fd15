#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/SelectDropDown.h"

// One entry of a picture drop-down. Its object's name is its index; a click chooses it.
class SelectDropDownItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> btn;
  engine::Ref<SelectDropDown> selectDropDown;
  engine::Ref<engine::ui::Image> selfImage;

  SelectDropDownItem() = default;
  SelectDropDownItem(const SelectDropDownItem&) = default;

  void OnFirstFrame() override;
  void Choose();

  // The whole name read as an integer; nothing for any other name.
  static std::optional<int> IndexFromName(std::string_view name);
};
