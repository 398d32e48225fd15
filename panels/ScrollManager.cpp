/*
 * Switches listed items on or off by whether their world position falls inside a window.
 * CreateAchieve registers items and VCValueChanged tests them through CheckPos, once by itself
 * shortly after the first frame and then whenever it is called.
 */
#include "panels/ScrollManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

void ScrollManager::OnFirstFrame() {
  // Only the upper y bound is derived; the others stay as set. With the view at y 5 and
  // scroRect_MinHight 3, the window runs from -3 to 8.
  if (engine::ui::ScrollView* view = scroRect.Get())
    scroRect_MaxHight = view->transform().position().y + scroRect_MinHight;
  StartRoutine([this]() -> engine::Routine {
    co_await engine::Wait::Seconds(0.1f);
    VCValueChanged();
  });
}

void ScrollManager::CreateAchieve(engine::Entity* item) {
  list.emplace_back(item);
  engine::GameLog::Error("11111");
}

void ScrollManager::VCValueChanged() {
  engine::GameLog::Error(std::to_string(list.size()));
  // An item whose entity is gone is skipped, but its entry stays in the list.
  for (const engine::Ref<engine::Entity>& item : list)
    if (engine::Entity* e = item.Get()) CheckPos(e->transform());
}

void ScrollManager::CheckPos(engine::Transform& t) {
  const engine::Vector3 at = t.position();
  // The minimums are stored without their sign and negated here; both ends count as inside.
  const bool inside = IsX ? (-scroRect_MinLength <= at.x && at.x <= scroRect_MaxLength)
                          : (-scroRect_MinHight <= at.y && at.y <= scroRect_MaxHight);
  if (inside)
    ShowItem(&t.entity());
  else
    HideItem(&t.entity());
}

void ScrollManager::ShowItem(engine::Entity* item) {
  if (item) item->SetActive(true);
}

void ScrollManager::HideItem(engine::Entity* item) {
  if (item) item->SetActive(false);
}
