/*
 * Holds the process-wide input state and the screen size. Queued pointer events change nothing
 * until TakePointerEvents drains them and updates the pressed flag and position. Key changes apply
 * at once, and EndFrame clears their one-frame marks while held keys stay down.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <map>

#include "engine/core/CrashContext.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {
struct KeyState {
  bool down = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
};
struct InputState {
  std::vector<PointerEvent> queue;
  bool pressed = false;
  Vector2 position{0, 0};
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, KeyState, std::less<>> keys;
};
InputState& State() {
  static InputState state;
  return state;
}
int g_width = Screen::kReferenceWidth;
int g_height = Screen::kReferenceHeight;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int width, int height) {
  // Keeps both sides at least 1: SetSize(0, 720) gives 1 by 720.
  g_width = std::max(1, width);
  g_height = std::max(1, height);
}

void Input::QueuePointer(const PointerEvent& event) {
  CrashContext::RecordPointer(static_cast<int>(event.kind), event.position.x, event.position.y);
  State().queue.push_back(event);
}

std::vector<PointerEvent> Input::TakePointerEvents() {
  InputState& s = State();
  std::vector<PointerEvent> out;
  out.swap(s.queue);
  for (const PointerEvent& e : out) {
    s.position = e.position;
    // A Down and an Up in one batch leave pressed false, so only the returned events show that
    // click.
    if (e.kind == PointerEvent::Kind::Down) s.pressed = true;
    if (e.kind == PointerEvent::Kind::Up) s.pressed = false;
  }
  return out;
}

bool Input::pointerPressed() { return State().pressed; }
Vector2 Input::pointerPosition() { return State().position; }

void Input::SetKey(std::string_view name, bool down) {
  KeyState& k = State().keys[std::string(name)];
  if (down != k.down) CrashContext::RecordKey(name, down);
  // Only a change sets a mark, so a repeated "down" isn't a new press. Down then up within one
  // frame sets both marks and leaves the key up.
  if (down && !k.down) k.pressedThisFrame = true;
  if (!down && k.down) k.releasedThisFrame = true;
  k.down = down;
}

bool Input::GetKey(std::string_view name) {
  auto& keys = State().keys;
  auto it = keys.find(name);
  return it != keys.end() && it->second.down;
}
bool Input::GetKeyDown(std::string_view name) {
  auto& keys = State().keys;
  auto it = keys.find(name);
  return it != keys.end() && it->second.pressedThisFrame;
}
bool Input::GetKeyUp(std::string_view name) {
  auto& keys = State().keys;
  auto it = keys.find(name);
  return it != keys.end() && it->second.releasedThisFrame;
}

void Input::EndFrame() {
  for (auto& [name, k] : State().keys) k.pressedThisFrame = k.releasedThisFrame = false;
}

// The screen size lives outside this state and is kept.
void Input::Reset() { State() = InputState{}; }

}  // namespace engine
