#pragma once

#include <memory>
#include <string>

typedef struct SDL_Window SDL_Window;
typedef void* SDL_GLContext;

namespace engine::backends {

struct WindowOptions {
  // Portrait: the 1080x1920 reference screen at half size.
  int width = 540;
  int height = 960;
  std::string title = "Zarnok";
  bool resizable = true;
};

// An SDL2 window with an OpenGL 3.3 core context. Its events feed the engine: the left mouse
// button is the finger (down, drag, up, bottom-left origin in drawable pixels), keys go to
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
  void Swap();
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
  bool closed_ = false;
  bool minimised_ = false;
  int windowWidth_ = 0, windowHeight_ = 0;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  std::string driver_, glVersion_;
};

}  // namespace engine::backends
