/*
 * Opens and closes a list from a button and shows the chosen item's sprite. The first frame finds
 * the parts, hides the list and hooks the button to ToggleList; PointItem then reports a choice
 * through OnSelectItem.
 */
#include "foundation/SelectDropDown.h"

#include "engine/ui/ScrollView.h"

// OnSelectItem is not copied, so a copy needs its own handler.
SelectDropDown::SelectDropDown(const SelectDropDown& other)
    : engine::Component(other),
      selfImage(other.selfImage),
      scrollViewObj(other.scrollViewObj),
      selfBtn(other.selfBtn) {}

void SelectDropDown::OnFirstFrame() {
  if (!selfImage) selfImage = entity().Get<engine::ui::Image>();
  selfBtn = entity().Get<engine::ui::Button>();
  // The first child, in order, with a scroll view in it supplies the list and replaces a preset
  // one.
  for (engine::Transform* child : transform().children())
    if (auto* view = child->entity().GetInChildren<engine::ui::ScrollView>(true)) {
      scrollViewObj = &view->entity();
      break;
    }
  if (engine::Entity* list = scrollViewObj.Get()) list->SetActive(false);
  if (engine::ui::Button* button = selfBtn.Get()) {
    engine::Ref<SelectDropDown> self(this);
    button->onClick().Add([self] {
      if (SelectDropDown* dropDown = self.Get()) dropDown->ToggleList();
    });
  }
}

void SelectDropDown::ToggleList() {
  if (engine::Entity* list = scrollViewObj.Get()) list->SetActive(!list->activeSelf());
}

void SelectDropDown::PointItem(int index, std::shared_ptr<engine::Sprite> changeSprite) {
  if (engine::ui::Image* image = selfImage.Get()) image->SetSprite(std::move(changeSprite));
  if (engine::Entity* list = scrollViewObj.Get()) list->SetActive(false);
  // Called last, so the handler finds the new sprite set and the list closed.
  if (OnSelectItem) OnSelectItem(index);
}
