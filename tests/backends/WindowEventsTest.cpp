#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "tests/backends/GlFixture.h"

// Window events become engine input and application hooks.

namespace {
using backends_test::GlFixture;
using Kind = engine::PointerEvent::Kind;

class HookProbe : public engine::Component {
 public:
  void OnFocus(bool focused) override { focus.push_back(focused); }
  void OnPause(bool paused) override { pause.push_back(paused); }
  std::vector<bool> focus, pause;
};

class WindowEvents : public GlFixture {
 protected:
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static SDL_Event Button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  static SDL_Event WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }
};

TEST_F(WindowEvents, TheScreenIsTheDrawableSize) {
  EXPECT_EQ(window->drawableWidth(), 540);
  EXPECT_EQ(window->drawableHeight(), 960);
  EXPECT_EQ(engine::Screen::width(), 540);
  EXPECT_EQ(engine::Screen::height(), 960);
}

// The left button is the finger; window points (top-left origin) become screen points with the
// origin at the bottom left. Other buttons are ignored.
TEST_F(WindowEvents, TheLeftMouseButtonIsTheFinger) {
  engine::Input::TakePointerEvents();
  Push(Button(SDL_MOUSEBUTTONDOWN, 100, 200));
  Push(Motion(150, 260));
  Push(Button(SDL_MOUSEBUTTONUP, 150, 260));
  SDL_Event right = Button(SDL_MOUSEBUTTONDOWN, 5, 5);
  right.button.button = SDL_BUTTON_RIGHT;
  Push(right);
  ASSERT_TRUE(window->Pump());
  const std::vector<engine::PointerEvent> events = engine::Input::TakePointerEvents();
  ASSERT_EQ(events.size(), 3u);
  const struct {
    Kind kind;
    float x, y;
  } want[] = {{Kind::Down, 100, 760}, {Kind::Move, 150, 700}, {Kind::Up, 150, 700}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].kind, want[i].kind);
    EXPECT_FLOAT_EQ(events[i].position.x, want[i].x);
    EXPECT_FLOAT_EQ(events[i].position.y, want[i].y);
  }
}

// A touch is the finger as the mouse is: the first finger down is the pointer until it lifts;
// the mouse events SDL makes of touches are not counted twice. Touch points run 0..1 across the
// window from its top left.
TEST_F(WindowEvents, TouchesArePointersAsTheMouseIs) {
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  };
  engine::Input::TakePointerEvents();
  Push(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  SDL_Event echo = Button(SDL_MOUSEBUTTONDOWN, 270, 240);  // SDL's mouse copy of the touch
  echo.button.which = SDL_TOUCH_MOUSEID;
  Push(echo);
  Push(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));    // a second finger: ignored
  Push(finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));  // ignored
  Push(finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f));
  Push(finger(SDL_FINGERUP, 8, 0.2f, 0.2f));  // ignored
  Push(finger(SDL_FINGERUP, 7, 1.0f, 1.0f));
  Push(finger(SDL_FINGERDOWN, 8, 0.0f, 0.0f));  // the pointer is free again
  ASSERT_TRUE(window->Pump());
  const std::vector<engine::PointerEvent> events = engine::Input::TakePointerEvents();
  const struct {
    Kind kind;
    float x, y;
  } want[] = {{Kind::Down, 270, 720}, {Kind::Move, 405, 480}, {Kind::Up, 540, 0}, {Kind::Down, 0, 960}};
  ASSERT_EQ(events.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].kind, want[i].kind);
    EXPECT_FLOAT_EQ(events[i].position.x, want[i].x);
    EXPECT_FLOAT_EQ(events[i].position.y, want[i].y);
  }
  EXPECT_TRUE(engine::Input::pointerPressed());
  Push(finger(SDL_FINGERUP, 8, 0.0f, 0.0f));
  window->Pump();
  engine::Input::TakePointerEvents();
  EXPECT_FALSE(engine::Input::pointerPressed());
}

// A recorder can see the window's input before the engine does.
TEST_F(WindowEvents, InputCanBeRoutedThroughAListener) {
  std::vector<std::string> seen;
  engine::backends::WindowInput input;
  input.pointer = [&](const engine::PointerEvent& p) {
    seen.push_back("pointer " + std::to_string(static_cast<int>(p.kind)));
  };
  input.key = [&](const std::string& name, bool down) { seen.push_back("key " + name + (down ? " down" : " up")); };
  input.focus = [&](bool gained) { seen.push_back(gained ? "focus gained" : "focus lost"); };
  window->SetInput(input);
  engine::Input::TakePointerEvents();
  Push(Button(SDL_MOUSEBUTTONDOWN, 10, 10));
  Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  window->Pump();
  window->SetInput({});
  EXPECT_EQ(seen, (std::vector<std::string>{"pointer 0", "key escape down", "focus lost"}));
  EXPECT_TRUE(engine::Input::TakePointerEvents().empty()) << "the listener decides what reaches the engine";
  EXPECT_FALSE(engine::Input::GetKey("escape"));
}

TEST_F(WindowEvents, KeysGoToInputByLowerCaseName) {
  const struct {
    SDL_Keycode key;
    const char* name;
  } keys[] = {{SDLK_w, "w"}, {SDLK_SPACE, "space"}, {SDLK_ESCAPE, "escape"}, {SDLK_LEFT, "left"}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.name);
    Push(Key(SDL_KEYDOWN, k.key));
    window->Pump();
    EXPECT_TRUE(engine::Input::GetKey(k.name));
    Push(Key(SDL_KEYUP, k.key));
    window->Pump();
    EXPECT_FALSE(engine::Input::GetKey(k.name));
  }
  // A held key's repeats change nothing after it was released.
  Push(Key(SDL_KEYDOWN, SDLK_a, true));
  window->Pump();
  EXPECT_FALSE(engine::Input::GetKey("a"));
}

TEST_F(WindowEvents, FocusAndMinimisingReachTheHooks) {
  auto* probe = engine::Entity::Create("probe")->Add<HookProbe>();
  rt->Step(1.0f / 60);
  probe->focus.clear();
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));  // restored again without minimising: no hook
  window->Pump();
  EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(probe->pause, (std::vector<bool>{true, false}));
}

TEST_F(WindowEvents, ClosingTheWindowEndsThePump) {
  ASSERT_TRUE(window->Pump());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(window->Pump());
  EXPECT_TRUE(window->closed());
  EXPECT_FALSE(window->Pump());
}

}  // namespace
