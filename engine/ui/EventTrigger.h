/*
 * Adapts the pointer and selection handler interfaces to a table of callbacks indexed by Event.
 * Each override forwards to Run, which calls the matching slot or does nothing if it is empty.
 * While enabled, the component counts as a handler of every kind it implements, so the
 * EventSystem's upward search stops at its entity even when no callback is set.
 */
#pragma once

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

// Takes every pointer event and hands each to a callback set for it (or to an override in a
// derived class). Callbacks capture their owner, so a copy starts with none.
class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public InitializeDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler,
                     public SelectHandler,
                     public DeselectHandler,
                     public UpdateSelectedHandler {
 public:
  enum class Event {
    Enter,
    Exit,
    Down,
    Up,
    Click,
    InitializeDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    Select,
    Deselect,
    UpdateSelected,
    // Must stay last: its value is the size of the callback array.
    Count
  };
  using Callback = std::function<void(PointerData&)>;

  EventTrigger() = default;
  // Copies only the Component part; callbacks_ is left default-constructed, so every slot of the
  // copy is empty.
  EventTrigger(const EventTrigger& other) : Component(other) {}

  // Replaces the slot's earlier callback, as there is one per event. Count itself is not a valid
  // argument, being one past the end.
  void SetCallback(Event event, Callback callback) { callbacks_[static_cast<size_t>(event)] = std::move(callback); }
  void ClearCallback(Event event) { callbacks_[static_cast<size_t>(event)] = nullptr; }
  bool HasCallback(Event event) const { return static_cast<bool>(callbacks_[static_cast<size_t>(event)]); }

  void OnPointerEnter(PointerData& d) override { Run(Event::Enter, d); }
  void OnPointerExit(PointerData& d) override { Run(Event::Exit, d); }
  void OnPointerDown(PointerData& d) override { Run(Event::Down, d); }
  void OnPointerUp(PointerData& d) override { Run(Event::Up, d); }
  void OnPointerClick(PointerData& d) override { Run(Event::Click, d); }
  void OnInitializeDrag(PointerData& d) override { Run(Event::InitializeDrag, d); }
  void OnBeginDrag(PointerData& d) override { Run(Event::BeginDrag, d); }
  void OnDrag(PointerData& d) override { Run(Event::Drag, d); }
  void OnEndDrag(PointerData& d) override { Run(Event::EndDrag, d); }
  void OnDrop(PointerData& d) override { Run(Event::Drop, d); }
  void OnSelect(PointerData& d) override { Run(Event::Select, d); }
  void OnDeselect(PointerData& d) override { Run(Event::Deselect, d); }
  void OnUpdateSelected(PointerData& d) override { Run(Event::UpdateSelected, d); }

 protected:
  // An override in a derived class replaces the forwarding, so it must call Run itself if the
  // callback should still fire.
  void Run(Event event, PointerData& data) {
    if (auto& fn = callbacks_[static_cast<size_t>(event)]) fn(data);
  }

 private:
  std::array<Callback, static_cast<size_t>(Event::Count)> callbacks_;
};

}  // namespace engine::ui
