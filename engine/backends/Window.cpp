#include "engine/backends/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"

namespace engine::backends {
namespace {
std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}
}  // namespace

bool Window::DisplayAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver) return std::string(driver) != "dummy";
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
#ifdef __GLIBC__
  // Blocks of 128 KB and more are mapped apart and given back when freed. Left to glibc, the
  // first such block freed (a driver's shader read from its cache, a frame's binned draws)
  // raises that bound up to 32 MB, and later ones then stay in the heap for good: the same play
  // peaked 70-100 MB higher in some runs than in others.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // Fixing that bound also fixes the heap's trim at 128 KB: the driver's few MB of smaller blocks
  // per frame went back to the system and faulted in again every frame (a third of the drawing
  // thread's time). Up to 8 MB free at the heap's top now stay.
  mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
#endif
  std::unique_ptr<Window> w(new Window());
  const char* driver = SDL_GetCurrentVideoDriver();
  w->driver_ = driver ? driver : "";
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!w->window_) {
    why = std::string("no window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    why = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Adaptive vsync first, then plain; without either the loop paces itself (Time::targetFrameRate).
  w->vsync_ = options.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
  if (!w->vsync_) SDL_GL_SetSwapInterval(0);
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  w->glVersion_ = version ? version : "";
  w->Measure();
  return w;
}

Window::~Window() {
  if (previousFrame_) glDeleteSync(previousFrame_);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Measure() {
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  if (drawableWidth_ <= 0 || drawableHeight_ <= 0) {
    drawableWidth_ = windowWidth_;
    drawableHeight_ = windowHeight_;
  }
  if (drawableWidth_ > 0 && drawableHeight_ > 0) Screen::SetSize(drawableWidth_, drawableHeight_);
}

void Window::Resize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
  Measure();
}

std::optional<PointerEvent> Window::Touch(uint32_t type, int64_t finger, float x, float y) {
  const Vector2 at(std::clamp(x, 0.0f, 1.0f) * static_cast<float>(drawableWidth_),
                   (1.0f - std::clamp(y, 0.0f, 1.0f)) * static_cast<float>(drawableHeight_));
  switch (type) {
    case SDL_FINGERDOWN:
      if (finger_) return std::nullopt;  // a second finger while the first is down
      finger_ = finger;
      return PointerEvent{PointerEvent::Kind::Down, at};
    case SDL_FINGERMOTION:
      if (finger_ != finger) return std::nullopt;
      return PointerEvent{PointerEvent::Kind::Move, at};
    case SDL_FINGERUP:
      if (finger_ != finger) return std::nullopt;
      finger_.reset();
      return PointerEvent{PointerEvent::Kind::Up, at};
    default:
      return std::nullopt;
  }
}

bool Window::Pump() {
  auto toScreen = [this](int x, int y) {
    const float sx = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_) : 1.0f;
    const float sy = windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_) : 1.0f;
    return Vector2(static_cast<float>(x) * sx, static_cast<float>(windowHeight_ - y) * sy);
  };
  const bool runtime = Runtime::Exists();
  auto pointer = [this](const PointerEvent& p) {
    if (input_.pointer)
      input_.pointer(p);
    else
      Input::QueuePointer(p);
  };
  auto focus = [this, runtime](bool gained) {
    if (input_.focus)
      input_.focus(gained);
    else if (runtime)
      Runtime::Get().SendFocus(gained);
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            if (runtime) Runtime::Get().SendPause(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            if (minimised_ && runtime) Runtime::Get().SendPause(false);
            minimised_ = false;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            Measure();
            break;
          default:
            break;
        }
        break;
      // SDL also makes mouse events of touches (which == SDL_TOUCH_MOUSEID): the touch itself counts.
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          pointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                   toScreen(e.button.x, e.button.y)});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) pointer({PointerEvent::Kind::Move, toScreen(e.motion.x, e.motion.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        if (const auto p = Touch(e.type, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y)) pointer(*p);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;
        if (input_.key)
          input_.key(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        else
          Input::SetKey(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
      case SDL_TEXTINPUT:
        if (input_.text)
          input_.text(e.text.text);
        else if (ui::EventSystem* events = ui::EventSystem::Current())
          events->QueueText(e.text.text);
        break;
      default:
        break;
    }
  }
  return !closed_;
}

void Window::Swap() {
  SDL_GL_SwapWindow(window_);
  if (previousFrame_) {
    glClientWaitSync(previousFrame_, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64{1'000'000'000});
    glDeleteSync(previousFrame_);
  }
  previousFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace engine::backends
