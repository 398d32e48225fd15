#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/backends/AppLifecycle.h"
#include "engine/core/Input.h"

typedef struct SDL_Window SDL_Window;
typedef void* SDL_GLContext;
typedef struct __GLsync* GLsync;

namespace engine::backends {

// Which OpenGL a window's context speaks. Auto: desktop OpenGL 3.3 core where the platform has
// it (else, or when its context cannot be made, OpenGL ES 3.0); phones have only ES.
enum class GlApi { Auto, Desktop, Es };

struct WindowOptions {
  // Portrait: the 1080x1920 reference screen at half size.
  int width = 540;
  int height = 960;
  std::string title = "Zarnok";
  bool resizable = true;
  // Swaps wait for the display where the driver offers it.
  bool vsync = true;
  GlApi api = GlApi::Auto;
  // The orientations a phone may turn the window to (SDL's names); a desktop window ignores them.
  std::string orientations = "Portrait PortraitUpsideDown";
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

// An SDL2 window with an OpenGL 3.3 core or OpenGL ES 3.0 context. Its events feed the engine:
// the left mouse button is the finger (down, drag, up, bottom-left origin in drawable pixels),
// and so is a touch (the first finger down until it lifts; others are ignored), keys go to
// Input::SetKey by lower-case name, focus, minimising and the app's moves to the background to
// the runtime's focus and pause hooks (AppLifecycle), and the drawable size to Screen.
class Window {
 public:
  // Whether a window can be shown: SDL starts a video driver that shows windows. The dummy
  // driver has none; the offscreen one (EGL without any display) counts only when
  // SDL_VIDEODRIVER names it, as SDL falls back to it by itself. On Linux a display must be named
  // (DISPLAY, WAYLAND_DISPLAY) or a driver asked for (SDL_VIDEODRIVER), as no window shows
  // otherwise.
  static bool DisplayAvailable();
  // Whether SDL's video driver `driver`, started while SDL_VIDEODRIVER held `asked` (null: unset),
  // shows windows.
  static bool ShowsWindows(const std::string& driver, const char* asked);
  // Null, with the reason in `why`, when no window or context can be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& why);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Hands the waiting events to the engine; false once the window was closed or the app is
  // being ended (SDL_APP_TERMINATING): the runner then quits, and the game saves.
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
  // True once after the GL context was lost and SDL made a new one (SDL_RENDER_DEVICE_RESET, as
  // SDL on Android sends when the context did not survive a pause): everything the GPU held is
  // gone, and the caller builds it again in the new context.
  bool TakeContextReset();
  // Queues the events SDL on Android sends for `event`, as the system would (a test's event
  // source; Pump hands them on): the background is the window's focus loss and minimising, then
  // SDL_APP_WILLENTERBACKGROUND and SDL_APP_DIDENTERBACKGROUND, the foreground the reverse;
  // low memory SDL_APP_LOWMEMORY; the end SDL_APP_TERMINATING and SDL_QUIT; a lost context a new
  // context made current, the old one deleted and SDL_RENDER_DEVICE_RESET. False (and why) when
  // the new context cannot be made.
  bool Push(AppLifecycle::Event event, std::string& why);
  // In the background nothing may be drawn (a phone's surface is gone).
  bool inBackground() const { return life_.inBackground(); }
  GlApi api() const { return api_; }
  bool closed() const { return closed_; }
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  const std::string& videoDriver() const { return driver_; }
  const std::string& glVersion() const { return glVersion_; }

 private:
  Window();
  void Measure();
  // The window and its context for one API; false (and why) when either cannot be made.
  bool Create(const WindowOptions& options, GlApi api, std::string& why);
  void Focus(bool gained);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GLsync previousFrame_ = nullptr;
  bool closed_ = false;
  bool vsync_ = false;
  bool contextReset_ = false;
  int swapInterval_ = 0;
  GlApi api_ = GlApi::Desktop;
  AppLifecycle life_;
  std::optional<int64_t> finger_;  // the touch that is the pointer
  WindowInput input_;
  int windowWidth_ = 0, windowHeight_ = 0;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  std::string driver_, glVersion_;
};

}  // namespace engine::backends
