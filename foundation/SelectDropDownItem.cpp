/*
 * Turns a click on a list entry into a call on the drop-down above it. The first frame looks up
 * the entry's button, picture and drop-down and hooks the click. A click then reads the object's
 * name as an index and passes it on with the picture the entry shows at that moment.
 */
#include "foundation/SelectDropDownItem.h"

#include <charconv>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"

void SelectDropDownItem::OnFirstFrame() {
  btn = entity().Get<engine::ui::Button>();
  selfImage = entity().Get<engine::ui::Image>();
  selectDropDown = entity().GetInParents<SelectDropDown>();
  if (engine::ui::Button* button = btn.Get()) {
    engine::Ref<SelectDropDownItem> self(this);
    button->onClick().Add([self] {
      if (SelectDropDownItem* item = self.Get()) item->Choose();
    });
  }
}

void SelectDropDownItem::Choose() {
  SelectDropDown* dropDown = selectDropDown.Get();
  if (!dropDown) return;
  const std::optional<int> index = IndexFromName(entity().name());
  if (!index) {
    // A mistyped entry in a scene must not take the whole drop-down down.
    engine::Log::Error("SelectDropDownItem: the entry name \"" + entity().name() + "\" is not an index");
    return;
  }
  engine::ui::Image* image = selfImage.Get();
  dropDown->PointItem(*index, image ? image->sprite() : nullptr);
}

std::optional<int> SelectDropDownItem::IndexFromName(std::string_view name) {
  int value = 0;
  const char* first = name.data();
  const char* last = name.data() + name.size();
  // from_chars takes a minus sign but no plus, so one leading plus is skipped: "+3" gives 3, while
  // "3a", "+" and "" give nothing.
  if (first != last && *first == '+') ++first;
  auto [end, error] = std::from_chars(first, last, value);
  if (first == last || error != std::errc() || end != last) return std::nullopt;
  return value;
}
