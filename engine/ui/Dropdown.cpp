/*
 * Keeps a chosen index into a list of options, mirrors that option in the caption, and opens a
 * list with one cloned item per option. A click toggles between Show and Hide. Choosing an item
 * goes through SetValue, which notifies listeners if the index changed, and then Hide destroys the
 * clones. The index has to stay within the options, because RefreshShownValue uses it unchecked.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      options_(other.options_),
      value_(other.value_),
      caption_(other.caption_),
      captionImage_(other.captionImage_),
      list_(other.list_),
      item_(other.item_) {}

// With three options 5 becomes 2 and -1 becomes 0. The empty case returns early because std::clamp
// needs an upper bound no lower than the lower one.
int Dropdown::Clamp(int v) const {
  if (options_.empty()) return 0;
  return std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
}

// A shorter list can move the value without notifying listeners.
void Dropdown::SetOptions(std::vector<Option> options) {
  options_ = std::move(options);
  value_ = Clamp(value_);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options_.push_back({t, {}});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

// Compares after clamping: with three options and value 2, setting 9 gives 2 again, so only the
// caption is refreshed and no listener runs.
void Dropdown::Set(int v, bool notify) {
  const int c = Clamp(v);
  if (c == value_) {
    RefreshShownValue();
    return;
  }
  value_ = c;
  RefreshShownValue();
  if (notify) onValueChanged_.Invoke(value_);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::SetCaptionText(Text* t) {
  caption_ = t;
  RefreshShownValue();
}
void Dropdown::SetCaptionImage(Image* i) {
  captionImage_ = i;
  RefreshShownValue();
}

void Dropdown::SetList(Entity* list, Entity* itemTemplate) {
  list_ = list;
  item_ = itemTemplate;
  if (list) list->SetActive(false);
  if (itemTemplate) itemTemplate->SetActive(false);
}

void Dropdown::RefreshShownValue() {
  const Option* o = options_.empty() ? nullptr : &options_[static_cast<size_t>(value_)];
  if (Text* t = caption_.Get()) t->SetText(o ? o->text : std::string());
  if (Image* i = captionImage_.Get()) i->SetSprite(o ? o->image : nullptr);
}

// The items are made from the options as they are now; options added while the list is open appear
// the next time it is shown. Without an item template the list still opens, with no items added.
void Dropdown::Show() {
  if (expanded_ || !isActiveAndEnabled() || !IsInteractable()) return;
  expanded_ = true;
  Entity* list = list_.Get();
  Entity* item = item_.Get();
  if (list) list->SetActive(true);
  if (!item) return;
  Transform* parent = item->transform().parent();
  for (size_t i = 0; i < options_.size(); ++i) {
    Entity* copy = Clone(*item, parent);
    if (!copy) continue;
    copy->SetName("Item " + std::to_string(i) + ": " + options_[i].text);
    if (Text* t = copy->GetInChildren<Text>(true)) t->SetText(options_[i].text);
    if (Image* img = copy->GetInChildren<Image>(true); img && options_[i].image) img->SetSprite(options_[i].image);
    const int index = static_cast<int>(i);
    // Held as a Ref so an item's callback does nothing once the dropdown is gone.
    Ref<Dropdown> self(this);
    auto choose = [self, index] {
      if (Dropdown* d = self.Get()) {
        d->SetValue(index);
        d->Hide();
      }
    };
    if (Toggle* tg = copy->GetInChildren<Toggle>(true)) {
      // Marks the current option without notifying. Any later change picks the item, even
      // switching it off, so pressing the current one just closes the list with the value
      // unchanged.
      tg->SetIsOnWithoutNotify(index == value_);
      tg->onValueChanged().Add([choose](bool) { choose(); });
    } else if (Button* b = copy->GetInChildren<Button>(true)) {
      b->onClick().Add(choose);
    }
    copy->SetActive(true);
    items_.emplace_back(copy);
  }
}

void Dropdown::Hide() {
  if (!expanded_) return;
  expanded_ = false;
  // Items may have been destroyed elsewhere in the meantime, hence the check on each Ref.
  for (const Ref<Entity>& r : items_)
    if (Entity* e = r.Get()) {
      e->SetActive(false);
      Destroy(e);
    }
  items_.clear();
  if (Entity* list = list_.Get()) list->SetActive(false);
}

void Dropdown::OnPointerClick(PointerData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (expanded_)
    Hide();
  else
    Show();
}

void Dropdown::OnCreate() {
  Selectable::OnCreate();
  value_ = Clamp(value_);
  RefreshShownValue();
}

// Hide doesn't ask whether the dropdown is active, so it can still clear the items here.
void Dropdown::OnDisabled() {
  Selectable::OnDisabled();
  Hide();
}

}  // namespace engine::ui
