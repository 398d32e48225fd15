#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::ui {

// What a pointer event carries. Positions are screen points (bottom-left origin, pixels).
struct PointerData {
  Vector2 position{0, 0};
  Vector2 delta{0, 0};  // movement since the previous event
  Vector2 pressPosition{0, 0};
  const void* camera = nullptr;  // the event camera of the hit canvas (null: screen overlay)
  Ref<Entity> hit;               // the entity whose graphic is under the pointer
  Ref<Entity> pressHit;          // the entity hit when the pointer went down
  Ref<Entity> pointerPress;      // the receiver of down (and of up and click)
  Ref<Entity> pointerDrag;       // the receiver of the drag events
  bool dragging = false;
  bool eligibleForClick = false;
  bool used = false;
  void Use() { used = true; }
};

// A component handles an event by implementing its interface. Events go to the nearest entity,
// from the hit one upward, with an enabled component that implements it.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerData& data) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerData& data) = 0;
};
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerData& data) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerData& data) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerData& data) = 0;
};
// Told on pointer down when this entity would receive a drag (a scroll view stops coasting).
class InitializeDragHandler {
 public:
  virtual ~InitializeDragHandler() = default;
  virtual void OnInitializeDrag(PointerData& data) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerData& data) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerData& data) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerData& data) = 0;
};
class DropHandler {
 public:
  virtual ~DropHandler() = default;
  virtual void OnDrop(PointerData& data) = 0;
};
class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void OnSelect(PointerData& data) = 0;
};
class DeselectHandler {
 public:
  virtual ~DeselectHandler() = default;
  virtual void OnDeselect(PointerData& data) = 0;
};
// Each frame, to the selected entity.
class UpdateSelectedHandler {
 public:
  virtual ~UpdateSelectedHandler() = default;
  virtual void OnUpdateSelected(PointerData& data) = 0;
};

}  // namespace engine::ui
