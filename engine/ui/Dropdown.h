#pragma once

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// A choice among options. A click opens the list (a copy of the item template per option, under
// the template's parent, inside the list entity); choosing an item sets the value and closes it.
// Value-changed fires only on a real change.
class Dropdown : public Selectable, public PointerClickHandler {
 public:
  struct Option {
    std::string text;
    std::shared_ptr<Sprite> image;
  };

  Dropdown() = default;
  Dropdown(const Dropdown& other);

  const std::vector<Option>& options() const { return options_; }
  void SetOptions(std::vector<Option> options);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  // The chosen index, kept inside the options (0 with none).
  int value() const { return value_; }
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  Signal<int>& onValueChanged() { return onValueChanged_; }

  Text* captionText() const { return caption_.Get(); }
  void SetCaptionText(Text* t);
  Image* captionImage() const { return captionImage_.Get(); }
  void SetCaptionImage(Image* i);
  // The list shown while open, and the item inside it that is copied per option (kept inactive).
  void SetList(Entity* list, Entity* itemTemplate);
  void RefreshShownValue();

  bool isExpanded() const { return expanded_; }
  void Show();
  void Hide();

  void OnPointerClick(PointerData& data) override;

 protected:
  void OnCreate() override;
  void OnDisabled() override;

 private:
  int Clamp(int v) const;
  void Set(int v, bool notify);

  std::vector<Option> options_;
  int value_ = 0;
  Signal<int> onValueChanged_;
  Ref<Text> caption_;
  Ref<Image> captionImage_;
  Ref<Entity> list_;
  Ref<Entity> item_;
  std::vector<Ref<Entity>> items_;
  bool expanded_ = false;
};

}  // namespace engine::ui
