#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Input.h"

typedef struct SDL_Window SDL_Window;
typedef void* SDL_GLContext;
typedef struct __GLsync* GLsync;

namespace engine::backends {

struct WindowOptions {
  // Portrait: the 1080x1920 reference screen at half size.
  int width = 540;
  int height = 960;
  std::string title = "Zarnok";
  bool resizable = true;
  // Swaps wait for the display where the driver offers it.
  bool vsync = true;
};

// Where a window's input goes. An empty member sends that kind straight into the engine
// (Input::QueuePointer, Input::SetKey, Runtime::SendFocus); a recorder sets them to see it first.
struct WindowInput {
  std::function<void(const PointerEvent&)> pointer;
  std::function<void(const std::string&, bool)> key;
  std::function<void(bool)> focus;
  // Typed text (UTF-8), for the focused text field (ui::EventSystem::QueueText).
  std::function<void(const std::string&)> text;
};

// An SDL2 window with an OpenGL 3.3 core context. Its events feed the engine: the left mouse
// button is the finger (down, drag, up, bottom-left origin in drawable pixels), and so is a
// touch (the first finger down until it lifts; others are ignored), keys go to
// Input::SetKey by lower-case name, focus and minimising to the runtime's focus and pause hooks,
// and the drawable size to Screen.
class Window {
 public:
  // Whether a window can be tried: a display is named, or SDL is told which video driver to use
  // (SDL_VIDEODRIVER=offscreen draws through EGL without any display).
  static bool DisplayAvailable();
  // Null, with the reason in `why`, when no window or context can be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& why);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Hands the waiting events to the engine; false once the window was closed.
  bool Pump();
  // Shows the frame, then waits until the driver finished the frame before it: at most one
  // frame is queued. A software driver let run ahead keeps the binned draws of every queued
  // frame in memory, as many as the timing of its threads allows.
  void Swap();
  // True when swaps wait for the display (vsync was asked for and the driver took it).
  bool vsync() const { return vsync_; }
  void SetInput(WindowInput input) { input_ = std::move(input); }

  // A touch event (SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP; x and y from 0 to 1 across the
  // window, top-left origin) as the pointer event it makes, if any.
  std::optional<PointerEvent> Touch(uint32_t type, int64_t finger, float x, float y);
  // Sets the window's size (the screen follows its drawable size at once).
  void Resize(int width, int height);
  bool closed() const { return closed_; }
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  const std::string& videoDriver() const { return driver_; }
  const std::string& glVersion() const { return glVersion_; }

 private:
  Window() = default;
  void Measure();

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GLsync previousFrame_ = nullptr;
  bool closed_ = false;
  bool minimised_ = false;
  bool vsync_ = false;
  std::optional<int64_t> finger_;  // the touch that is the pointer
  WindowInput input_;
  int windowWidth_ = 0, windowHeight_ = 0;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  std::string driver_, glVersion_;
};

}  // namespace engine::backends
