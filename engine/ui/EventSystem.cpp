/*
 * Turns queued pointer events into handler calls on entities and keeps the press, hover, selection
 * and typed-text state between frames. Process refreshes canvases and layouts first, so hits are
 * tested against current rectangles, then feeds each event through Dispatch to Press, Move or
 * Release. Those three share data_, which carries the hit, the press receiver and the drag
 * receiver from one step to the next. Handlers run in the middle of these steps, so entities are
 * held as references and read again after calls. Hover exists only while the pointer is down.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {
namespace {
EventSystem* g_current = nullptr;

Entity* ParentOf(Entity* e) { return e->transform().parent() ? &e->transform().parent()->entity() : nullptr; }
}  // namespace

EventSystem* EventSystem::Current() { return g_current; }
void EventSystem::SetCurrent(EventSystem* system) { g_current = system; }

// Swapping empties the queue, so typed text is handed out once and a second call in the same frame
// gets an empty string.
std::string EventSystem::TakeText() {
  std::string out;
  out.swap(typed_);
  return out;
}

std::vector<UiHit> EventSystem::RaycastAll(const Vector2& screenPoint) const {
  std::vector<UiHit> hits;
  const auto& entries = DrawList::Entries();
  // Entries are walked from the back because the last one drawn lies on top.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->blocked || !it->graphic->hitTestable()) continue;
    if (it->graphic->HitTest(screenPoint, it->canvas->eventCamera()))
      hits.push_back({it->graphic, &it->graphic->entity(), it->canvas});
  }
  return hits;
}

Entity* EventSystem::HitAt(const Vector2& screenPoint, const void** camera) const {
  const auto& entries = DrawList::Entries();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->blocked || !it->graphic->hitTestable()) continue;
    if (it->graphic->HitTest(screenPoint, it->canvas->eventCamera())) {
      // The camera belongs to the canvas that was hit; a miss sets it to null, so the caller never
      // keeps an old one.
      if (camera) *camera = it->canvas->eventCamera();
      return &it->graphic->entity();
    }
  }
  if (camera) *camera = nullptr;
  return nullptr;
}

void EventSystem::SetSelected(Entity* entity) {
  // A select or deselect handler that calls back into SetSelected is ignored, which stops the two
  // from recursing.
  if (selecting_ || entity == selected_.Get()) return;
  selecting_ = true;
  Entity* old = selected_.Get();
  selected_ = entity;
  Send<DeselectHandler>(old, data_, &DeselectHandler::OnDeselect, "OnDeselect");
  // The reference is read again because the deselect handler may have ended the new entity's life;
  // select is then not sent.
  if (selected_.Get() == entity) Send<SelectHandler>(entity, data_, &SelectHandler::OnSelect, "OnSelect");
  selecting_ = false;
}

void EventSystem::Process() {
  Canvas::RefreshAll();
  LayoutGroup::RebuildAll();
  for (const PointerEvent& e : Input::TakePointerEvents()) Dispatch(e);
  if (Entity* s = selected_.Get())
    if (s->activeInHierarchy())
      Send<UpdateSelectedHandler>(s, data_, &UpdateSelectedHandler::OnUpdateSelected, "OnUpdateSelected");
  // Typing with no field taking it goes nowhere, as on a keyboard: it never lands in the next one.
  typed_.clear();
}

void EventSystem::Dispatch(const PointerEvent& event) {
  switch (event.kind) {
    case PointerEvent::Kind::Down:
      // A second down without an up first finishes the earlier press at its last known position,
      // so each press gets its release.
      if (pressed_) Release(data_.position);
      Press(event.position);
      break;
    case PointerEvent::Kind::Move:
      if (pressed_)
        Move(event.position);
      else
        data_.position = event.position;
      break;
    case PointerEvent::Kind::Up:
      if (!pressed_) break;
      // An up at a new position is first played as a move, so delta, hover and the drag threshold
      // are settled before the release.
      if (event.position != data_.position) Move(event.position);
      Release(event.position);
      break;
  }
}

Entity* EventSystem::Hit(const Vector2& position) {
  const void* camera = nullptr;
  Entity* hit = HitAt(position, &camera);
  data_.hit = hit;
  data_.camera = camera;
  return hit;
}

void EventSystem::Press(const Vector2& position) {
  // Starting from fresh data drops the previous press's receivers and drag flag.
  data_ = PointerData{};
  data_.position = data_.pressPosition = position;
  data_.eligibleForClick = true;
  pressed_ = true;
  Entity* hit = Hit(position);
  data_.pressHit = hit;
  UpdateHover(hit);

  Entity* select = FindHandler<SelectHandler>(hit);
  // With no select handler above the hit this passes null, so pressing elsewhere clears the
  // selection.
  SetSelected(select);

  Entity* press = FindHandler<PointerDownHandler>(hit);
  if (press)
    Send<PointerDownHandler>(press, data_, &PointerDownHandler::OnPointerDown, "OnPointerDown");
  else
    press = FindHandler<PointerClickHandler>(hit);
  // Set after the down call, so a down handler does not yet see itself as pointerPress;
  // pointerDrag below is set before its call.
  data_.pointerPress = press;

  Entity* drag = FindHandler<DragHandler>(hit);
  data_.pointerDrag = drag;
  Send<InitializeDragHandler>(drag, data_, &InitializeDragHandler::OnInitializeDrag, "OnInitializeDrag");
}

void EventSystem::Move(const Vector2& position) {
  data_.delta = position - data_.position;
  data_.position = position;
  UpdateHover(Hit(position));
  Entity* drag = data_.pointerDrag.Get();
  // Distance is measured from the press, not the last move: from (100, 100) to (106, 108) is
  // exactly 10, which starts a drag at the default threshold. The same move then also sends the
  // first OnDrag.
  if (drag && !data_.dragging && glm::length(position - data_.pressPosition) >= dragThreshold) {
    data_.dragging = true;
    Send<BeginDragHandler>(drag, data_, &BeginDragHandler::OnBeginDrag, "OnBeginDrag");
    // Another entity took the drag: the pressed one is released and not clicked.
    if (Entity* press = data_.pointerPress.Get(); press != drag) {
      Send<PointerUpHandler>(press, data_, &PointerUpHandler::OnPointerUp, "OnPointerUp");
      data_.eligibleForClick = false;
      // Cleared so that Release does not send a second up. When the press and drag receivers are
      // the same entity, it stays eligible for a click.
      data_.pointerPress = nullptr;
    }
  }
  if (data_.dragging)
    if (Entity* d = data_.pointerDrag.Get()) Send<DragHandler>(d, data_, &DragHandler::OnDrag, "OnDrag");
}

void EventSystem::Release(const Vector2& position) {
  data_.position = position;
  Hit(position);
  Entity* press = data_.pointerPress.Get();
  Send<PointerUpHandler>(press, data_, &PointerUpHandler::OnPointerUp, "OnPointerUp");
  // The handler is searched upward again from the release hit, so pressing a button's label and
  // releasing on its background still counts as a click.
  if (press && data_.eligibleForClick && FindHandler<PointerClickHandler>(data_.hit.Get()) == press)
    Send<PointerClickHandler>(press, data_, &PointerClickHandler::OnPointerClick, "OnPointerClick");
  if (data_.dragging) {
    if (Entity* drop = FindHandler<DropHandler>(data_.hit.Get()))
      Send<DropHandler>(drop, data_, &DropHandler::OnDrop, "OnDrop");
    if (Entity* d = data_.pointerDrag.Get()) Send<EndDragHandler>(d, data_, &EndDragHandler::OnEndDrag, "OnEndDrag");
  }
  // State is cleared after the handlers, which therefore still see the press and drag they are
  // finishing.
  data_.dragging = false;
  data_.eligibleForClick = false;
  data_.pointerPress = nullptr;
  data_.pointerDrag = nullptr;
  pressed_ = false;
  // A lifted finger leaves whatever it was over.
  UpdateHover(nullptr);
}

// Compares the old and new chains from hit to root, so a shared ancestor gets neither exit nor
// enter. Going from {label, button, panel} to {icon, button, panel} exits only the label and
// enters only the icon.
void EventSystem::UpdateHover(Entity* hit) {
  std::vector<Ref<Entity>> chain;
  for (Entity* e = hit; e; e = ParentOf(e)) chain.emplace_back(e);
  auto contains = [](const std::vector<Ref<Entity>>& list, Entity* e) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<Entity>& r) { return r.Get() == e; });
  };
  const std::vector<Ref<Entity>> old = hoverChain_;
  // Stored before any call, so hovered() already gives the new entity inside exit handlers.
  hoverChain_ = chain;
  for (const Ref<Entity>& r : old)
    if (Entity* e = r.Get(); e && !contains(chain, e))
      Send<PointerExitHandler>(e, data_, &PointerExitHandler::OnPointerExit, "OnPointerExit");
  for (const Ref<Entity>& r : chain)
    if (Entity* e = r.Get(); e && !contains(old, e))
      Send<PointerEnterHandler>(e, data_, &PointerEnterHandler::OnPointerEnter, "OnPointerEnter");
}

}  // namespace engine::ui
