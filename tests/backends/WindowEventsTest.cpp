#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/backends/GlErrors.h"
#include "engine/backends/GlProgram.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ExpectFaults.h"
#include "tests/backends/GlFixture.h"

// Window events become engine input and application hooks.

namespace {
using backends_test::GlFixture;
using backends_test::Picture;
using Kind = engine::PointerEvent::Kind;
using AppEvent = engine::backends::AppLifecycle::Event;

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

// A phone's app events reach the focus and pause hooks as SDL on Android sends them (the
// window's own focus loss and minimising as well): one focus loss, which saves, per trip.
TEST_F(WindowEvents, AppEventsReachTheHooksOncePerTrip) {
  auto* probe = engine::Entity::Create("probe")->Add<HookProbe>();
  rt->Step(1.0f / 60);
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  ASSERT_TRUE(window->Pump());
  probe->focus.clear();
  ASSERT_TRUE(window->Push(AppEvent::Background, why)) << why;
  ASSERT_TRUE(window->Pump());
  EXPECT_TRUE(window->inBackground());
  EXPECT_EQ(probe->focus, (std::vector<bool>{false}));
  EXPECT_EQ(probe->pause, (std::vector<bool>{true}));
  ASSERT_TRUE(window->Push(AppEvent::Foreground, why)) << why;
  ASSERT_TRUE(window->Pump());
  EXPECT_FALSE(window->inBackground());
  EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(probe->pause, (std::vector<bool>{true, false}));
  // Short of memory while playing: a focus loss and return, the game's save point.
  ASSERT_TRUE(window->Push(AppEvent::LowMemory, why)) << why;
  ASSERT_TRUE(window->Pump());
  EXPECT_EQ(probe->focus, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(probe->pause, (std::vector<bool>{true, false}));
  // The system ending the app ends the pump: the runner quits, and the game saves.
  ASSERT_TRUE(window->Push(AppEvent::Terminate, why)) << why;
  EXPECT_FALSE(window->Pump());
  EXPECT_TRUE(window->closed());
}

// A phone's back key is a key like any other, which the game leaves alone: it neither closes
// the window nor, by SDL's hint, hands the key to the system (which would end the app). The
// window asks a phone for the portrait screen, and for no touches made of a mouse's presses.
TEST_F(WindowEvents, TheBackKeyIsAKeyAndEndsNothing) {
  Push(Key(SDL_KEYDOWN, SDLK_AC_BACK));
  EXPECT_TRUE(window->Pump());
  EXPECT_FALSE(window->closed());
  EXPECT_FALSE(rt->quitRequested());
  EXPECT_TRUE(engine::Input::GetKey("ac back"));
  Push(Key(SDL_KEYUP, SDLK_AC_BACK));
  EXPECT_TRUE(window->Pump());
  EXPECT_FALSE(engine::Input::GetKey("ac back"));
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON), "1");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_ORIENTATIONS), "Portrait PortraitUpsideDown");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

// Where SDL makes touches of a mouse (a phone's default, should the hint be overridden), the
// mouse's own press is the one that counts: one press, not two.
TEST_F(WindowEvents, TouchesMadeOfTheMouseAreNotCountedTwice) {
  engine::Input::TakePointerEvents();
  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  touch.tfinger.touchId = SDL_MOUSE_TOUCHID;
  touch.tfinger.fingerId = 0;
  touch.tfinger.x = 0.5f;
  touch.tfinger.y = 0.5f;
  Push(Button(SDL_MOUSEBUTTONDOWN, 270, 480));
  Push(touch);
  touch.type = SDL_FINGERUP;
  Push(Button(SDL_MOUSEBUTTONUP, 270, 480));
  Push(touch);
  window->Pump();
  const std::vector<engine::PointerEvent> events = engine::Input::TakePointerEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, Kind::Down);
  EXPECT_EQ(events[1].kind, Kind::Up);
}

// The portrait hint binds a phone only: a desktop window made landscape draws the screen's new
// shape.
TEST_F(WindowEvents, ALandscapeDesktopWindowKeepsWorking) {
  Camera();  // black background
  window->Resize(960, 540);
  EXPECT_EQ(engine::Screen::width(), 960);
  EXPECT_EQ(engine::Screen::height(), 540);
  engine::Entity* canvas = Canvas();
  Child(canvas, "Left", {0, 0}, {0.5f, 1})->Add<engine::ui::Image>()->SetColor(engine::Color(1, 0, 0));
  const Picture p = Draw();
  ASSERT_EQ(p.width(), 960);
  ASSERT_EQ(p.height(), 540);
  const backends_test::Rgb left = Mean(p, {10, 10, 470, 530}), right = Mean(p, {490, 10, 950, 530});
  EXPECT_EQ(left.r, 255);
  EXPECT_EQ(left.g + left.b, 0);
  EXPECT_EQ(right.r + right.g + right.b, 0);
}

// A lost context (SDL's reset, as on Android after a pause) is built again from what the CPU
// holds: the same frame, to the byte, from new textures, meshes, glyphs and programs.
TEST_F(WindowEvents, ALostContextIsBuiltAgainToTheSamePicture) {
  Camera();
  Mesh(engine::Primitives::Cube(), engine::Color(0.2f, 0.6f, 1.0f));
  engine::Entity* canvas = Canvas();
  auto picture = std::make_shared<engine::Texture>("checks", 8, 8, engine::Color(1, 1, 0));
  for (int i = 0; i < 8; ++i) picture->SetPixel(i, i, engine::Color(1, 0, 1));
  Child(canvas, "Picture", {0.05f, 0.05f}, {0.45f, 0.3f})
      ->Add<engine::ui::Image>()
      ->SetSprite(std::make_shared<engine::Sprite>("checks", picture));
  auto* text = Child(canvas, "Words", {0, 0.7f}, {1, 0.9f})->Add<engine::ui::Text>();
  text->SetText("Level 12 passed");
  text->SetFontSize(60);
  Draw();
  const Picture before = Draw();
  const int programs = engine::backends::GlProgram::live();
  ASSERT_TRUE(window->Push(AppEvent::ContextLost, why)) << why;
  EXPECT_FALSE(window->TakeContextReset()) << "not before the pump hands the reset on";
  ASSERT_TRUE(window->Pump());
  ASSERT_TRUE(window->TakeContextReset());
  EXPECT_FALSE(window->TakeContextReset()) << "told once";
  renderer.reset();
  engine::backends::GlErrors::Clear();
  EXPECT_EQ(engine::backends::GlProgram::live(), 0) << "the old programs are counted gone";
  renderer = std::make_unique<engine::backends::FrameRenderer>();
  ASSERT_TRUE(renderer->ready()) << renderer->error();
  Draw();
  const Picture after = Draw();
  ASSERT_EQ(after.width(), before.width());
  EXPECT_EQ(after.Difference(before, {0, 0, before.width(), before.height()}), 0.0);
  EXPECT_GE(engine::backends::GlProgram::live(), 1);
  EXPECT_LE(engine::backends::GlProgram::live(), programs);
}

// A debug build checks for GL errors after each frame: the first of its kind is a fault, logged
// at error level with the frame and, where the driver says, the call.
TEST_F(WindowEvents, AGlErrorIsLoggedOnceAsAFault) {
#ifdef NDEBUG
  GTEST_SKIP() << "release builds do not check";
#endif
  const ExpectFaults provoked{"GL error in frame"};
  engine::LogCapture log;
  Draw();
  EXPECT_EQ(log.CountErrors(), 0u) << "a frame of this driver makes no error";
  GLint nothing = 0;
  glGetIntegerv(0x0DEA, &nothing);  // no such name
  Draw();
  ASSERT_EQ(log.CountErrors(), 1u);
  const std::string line = log.Errors()[0];
  EXPECT_NE(line.find("GL error in frame"), std::string::npos) << line;
  EXPECT_NE(line.find("glGetIntegerv"), std::string::npos) << "Mesa names the call: " << line;
  glGetIntegerv(0x0DEA, &nothing);
  Draw();
  EXPECT_EQ(log.CountErrors(), 1u) << "the same fault again is not logged again";
  EXPECT_EQ(renderer->errorFrames(), 2);
  allowedErrorFrames = 2;
}

}  // namespace