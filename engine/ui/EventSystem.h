#pragma once

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Canvas;
class Graphic;

struct UiHit {
  Graphic* graphic = nullptr;
  Entity* entity = nullptr;
  Canvas* canvas = nullptr;
};

// Routes the frame's pointer events to UI entities (one pointer: the finger or the mouse).
// Down goes to the nearest down handler from the hit entity upward (or, without one, the nearest
// click handler); up and click go to that receiver, click only when released over it and no
// other entity took the drag. The drag receiver is the nearest drag handler upward from the hit
// entity; it begins once the pointer is `dragThreshold` pixels from the press. On release the
// entity under the pointer gets drop before the dragged one gets end-drag.
class EventSystem {
 public:
  EventSystem() = default;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The one made by Install, or null.
  static EventSystem* Current();
  static void SetCurrent(EventSystem* system);

  float dragThreshold = 10;

  // Takes the queued pointer events and dispatches them; then update-selected.
  void Process();
  void Dispatch(const PointerEvent& event);

  // Every hit-testable graphic under the point, topmost first.
  std::vector<UiHit> RaycastAll(const Vector2& screenPoint) const;
  // The entity of the topmost graphic under the point, or null.
  Entity* HitAt(const Vector2& screenPoint, const void** camera = nullptr) const;

  Entity* selected() const { return selected_.Get(); }
  void SetSelected(Entity* entity);
  bool pointerPressed() const { return pressed_; }
  const PointerData& pointer() const { return data_; }
  Entity* hovered() const { return hoverChain_.empty() ? nullptr : hoverChain_.front().Get(); }

  // Typed text for the focused text field (front ends queue it; the field takes it in the next
  // frame's step, and text no field took is dropped then).
  void QueueText(const std::string& text) { typed_ += text; }
  std::string TakeText();

  // The nearest entity from `from` upward with an enabled component implementing T.
  template <class T>
  static Entity* FindHandler(Entity* from) {
    for (Entity* e = from; e; e = e->transform().parent() ? &e->transform().parent()->entity() : nullptr)
      if (Implements<T>(*e)) return e;
    return nullptr;
  }
  template <class T>
  static bool Implements(const Entity& e) {
    for (const auto& c : e.components())
      if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
  }
  // Calls `fn` on every enabled component of the entity implementing T; an exception is logged.
  template <class T>
  static bool Send(Entity* target, PointerData& data, void (T::*fn)(PointerData&), const char* name) {
    if (!target) return false;
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->components())
      if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) receivers.emplace_back(c.get());
    for (const Ref<Component>& ref : receivers) {
      Component* c = ref.Get();
      if (!c || !c->isActiveAndEnabled()) continue;
      T* handler = dynamic_cast<T*>(c);
      Runtime::Guard(*c, name, [&] { (handler->*fn)(data); });
    }
    return !receivers.empty();
  }

 private:
  void Press(const Vector2& position);
  void Move(const Vector2& position);
  void Release(const Vector2& position);
  void UpdateHover(Entity* hit);
  Entity* Hit(const Vector2& position);

  PointerData data_;
  bool pressed_ = false;
  Ref<Entity> selected_;
  bool selecting_ = false;
  std::vector<Ref<Entity>> hoverChain_;  // hovered entity first, then its ancestors
  std::string typed_;
};

}  // namespace engine::ui
