#include "engine/backends/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __APPLE__
#include <TargetConditionals.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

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

bool Window::ShowsWindows(const std::string& driver, const char* asked) {
  if (driver.empty() || driver == "dummy" || driver == "evdev") return false;  // no window, no GL
  if (driver != "offscreen") return true;
  // SDL takes the offscreen driver by itself when nothing else starts: only a named one counts.
  const std::string names = asked ? asked : "";
  for (size_t at = 0; at <= names.size();) {
    const size_t comma = std::min(names.find(',', at), names.size());
    if (names.compare(at, comma - at, driver) == 0 && comma - at == driver.size()) return true;
    at = comma + 1;
  }
  return false;
}

bool Window::DisplayAvailable() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
#if defined(__linux__) && !defined(__ANDROID__)
  // Without a named display or driver SDL could only start the offscreen one (or take over the
  // console): no window a player sees. Asking would also print the display libraries' warnings.
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!(asked && *asked) && !(x && *x) && !(wayland && *wayland)) return false;
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool shows = ShowsWindows(driver ? driver : "", asked);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return shows;
}

Window::Window()
    : life_([this](bool gained) { Focus(gained); },
            [](bool paused) {
              if (Runtime::Exists()) Runtime::Get().SendPause(paused);
            }) {}

bool Window::Create(const WindowOptions& options, GlApi api, std::string& why) {
  SDL_GL_ResetAttributes();
  if (api == GlApi::Es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    why = std::string("no window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    why =
        std::string(api == GlApi::Es ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  api_ = api;
  return true;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& why) {
  // Hints SDL reads when the video starts or the window is made: a phone keeps the portrait
  // screen; the back key is the game's (it does nothing there) rather than the system's, which
  // would end the app; a mouse on a phone makes no touches of its own (its press would count
  // twice).
  SDL_SetHint(SDL_HINT_ORIENTATIONS, options.orientations.c_str());
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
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
#if defined(__ANDROID__) || (defined(__APPLE__) && TARGET_OS_IPHONE)
  const GlApi platformFirst = GlApi::Es;
#else
  const GlApi platformFirst = GlApi::Desktop;
#endif
  std::vector<GlApi> tries = {options.api == GlApi::Auto ? platformFirst : options.api};
  if (options.api == GlApi::Auto && platformFirst == GlApi::Desktop) tries.push_back(GlApi::Es);
  std::string failed;
  for (const GlApi api : tries) {
    std::string reason;
    if (w->Create(options, api, reason)) break;
    failed += (failed.empty() ? "" : "; ") + reason;
  }
  if (!w->context_) {
    why = failed;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Adaptive vsync first, then plain; without either the loop paces itself (Time::targetFrameRate).
  w->vsync_ = options.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
  if (!w->vsync_) SDL_GL_SetSwapInterval(0);
  w->swapInterval_ = SDL_GL_GetSwapInterval();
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

void Window::Focus(bool gained) {
  if (input_.focus)
    input_.focus(gained);
  else if (Runtime::Exists())
    Runtime::Get().SendFocus(gained);
}

bool Window::TakeContextReset() { return std::exchange(contextReset_, false); }

bool Window::Push(AppLifecycle::Event event, std::string& why) {
  const Uint32 id = SDL_GetWindowID(window_);
  auto app = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  };
  auto windowEvent = [id](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = what;
    SDL_PushEvent(&e);
  };
  switch (event) {
    case AppLifecycle::Event::Background:
      windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
      windowEvent(SDL_WINDOWEVENT_MINIMIZED);
      app(SDL_APP_WILLENTERBACKGROUND);
      app(SDL_APP_DIDENTERBACKGROUND);
      return true;
    case AppLifecycle::Event::Foreground:
      app(SDL_APP_WILLENTERFOREGROUND);
      app(SDL_APP_DIDENTERFOREGROUND);
      windowEvent(SDL_WINDOWEVENT_RESTORED);
      windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
      return true;
    case AppLifecycle::Event::LowMemory:
      app(SDL_APP_LOWMEMORY);
      return true;
    case AppLifecycle::Event::Terminate:
      app(SDL_APP_TERMINATING);
      app(SDL_QUIT);
      return true;
    case AppLifecycle::Event::ContextLost:
      break;
  }
  SDL_GLContext fresh = SDL_GL_CreateContext(window_);
  if (!fresh) {
    why = std::string("no new context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, fresh);
  SDL_GL_DeleteContext(std::exchange(context_, fresh));
  app(SDL_RENDER_DEVICE_RESET);
  return true;
}

bool Window::Pump() {
  auto toScreen = [this](int x, int y) {
    const float sx = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_) : 1.0f;
    const float sy = windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_) : 1.0f;
    return Vector2(static_cast<float>(x) * sx, static_cast<float>(windowHeight_ - y) * sy);
  };
  auto pointer = [this](const PointerEvent& p) {
    if (input_.pointer)
      input_.pointer(p);
    else
      Input::QueuePointer(p);
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        closed_ = true;
        break;
      // A phone's app moves: a focus loss saves the game (once, however many of these say so).
      case SDL_APP_WILLENTERBACKGROUND:
        life_.Background(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        life_.Background(false);
        break;
      case SDL_APP_LOWMEMORY:
        life_.LowMemory();
        break;
      case SDL_RENDER_DEVICE_RESET:
        // SDL made a new context current; the old one's objects, fence included, are gone.
        context_ = SDL_GL_GetCurrentContext();
        previousFrame_ = nullptr;
        contextReset_ = true;
        SDL_GL_SetSwapInterval(swapInterval_);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            life_.Focus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            life_.Minimised(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            life_.Minimised(false);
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
      // And, where its hint says so (a phone's default), touches of a mouse: the mouse counts.
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        if (const auto p = Touch(e.type, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y)) pointer(*p);
        break;
      // Keys by name; a phone's back key is "ac back", which the game leaves alone.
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
