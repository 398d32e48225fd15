#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  Vector2 position{0, 0};  // screen pixels, origin bottom left
};

// Raw input: front ends queue pointer events and key changes; the event system takes the
// pointer events once a frame; game code reads key and pointer states.
class Input {
 public:
  static void QueuePointer(const PointerEvent& event);
  // The events queued since the last call, oldest first; also updates the raw pointer state.
  static std::vector<PointerEvent> TakePointerEvents();
  static bool pointerPressed();
  static Vector2 pointerPosition();

  // Key names are lower case ("w", "space", "escape", "left", ...).
  static void SetKey(std::string_view name, bool down);
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);

  // Called by the runtime at the end of every frame: key-down and key-up last one frame.
  static void EndFrame();
  static void Reset();
};

}  // namespace engine
