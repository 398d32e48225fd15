/*
 * Gives UI tests a running engine with one canvas, helpers that build rectangles and pointer
 * input, and components that log the events they receive. Pointer helpers such as Down and Up only
 * queue input, and a Frame has to be stepped before the UI reacts. Recorders write to a log owned
 * by the test, so several of them can share one list and show the order of events between
 * entities.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"

namespace uitest {

using engine::Entity;
using engine::Vector2;
using namespace engine::ui;

// A sprite of `w` x `h` pixels: the lower-left part of a texture twice that size.
inline std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name, int w, int h) {
  // The texture is twice as large both ways, so the sprite's coordinates end at 0.5. Code that
  // used the whole texture by mistake would show up in a test.
  auto texture = std::make_shared<engine::Texture>(name, w * 2, h * 2);
  return std::make_shared<engine::Sprite>(name, texture,
                                          engine::PixelRect{0, 0, static_cast<float>(w), static_cast<float>(h)});
}

// A runtime with the UI installed and one full-screen canvas on a 1080x1920 screen.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    // Input is static and outlives a test, so leftovers are cleared before anything is built.
    engine::Input::Reset();
    // The screen gets its size before the canvas exists, so the refresh below already works with
    // 1080x1920.
    engine::Screen::SetSize(1080, 1920);
    Install(rt);
    canvasEntity = Entity::CreateWith<UiTransform>("Canvas");
    canvas = canvasEntity->Add<Canvas>();
    canvasEntity->Add<ScreenScaler>();
    // Sizes the canvas without a frame, so a test body can place rectangles on it straight away.
    canvas->Refresh();
  }
  ~UiFixture() override { engine::Input::Reset(); }

  UiTransform& CanvasRect() { return canvasEntity->transformAs<UiTransform>(); }

  // A rectangle centred at `center` (screen pixels of a 1080x1920 screen) of `size`.
  Entity* Rect(const std::string& name, Entity* parent, Vector2 center, Vector2 size, bool graphic = true) {
    Entity* e = Entity::CreateWith<UiTransform>(name, &parent->transform());
    auto& ui = e->transformAs<UiTransform>();
    ui.SetSizeDelta(size);
    // This sets the world position of the pivot, which is the middle unless a test changes it. The
    // parent's place does not matter, so nested rectangles are given in screen pixels too.
    ui.SetPosition({center.x, center.y, 0});
    // The image gives the pointer something to hit. Pass false for containers and labels that
    // should not catch a tap.
    if (graphic) e->Add<Image>();
    return e;
  }
  Entity* Rect(const std::string& name, Vector2 center, Vector2 size) { return Rect(name, canvasEntity, center, size); }

  void Down(Vector2 p) { engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, p}); }
  void MoveTo(Vector2 p) { engine::Input::QueuePointer({engine::PointerEvent::Kind::Move, p}); }
  void Up(Vector2 p) { engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, p}); }
  // A fixed step makes timings exact: 30 frames are half a second.
  void Frame() { rt.Step(1.0f / 60.0f); }
  // Press and release go into separate frames, so the UI handles each in a step of its own.
  void Tap(Vector2 p) {
    Down(p);
    Frame();
    Up(p);
    Frame();
  }
  // Press at `from`, move in `steps` frames to `to`, release there.
  void Drag(Vector2 from, Vector2 to, int steps = 10, bool release = true) {
    Down(from);
    Frame();
    // Moves in equal steps and lands exactly on the target at i == steps. 200 px in 5 steps is 40
    // px per frame, and the whole drag takes 5 frames plus one each for press and release. With
    // release set to false, the pointer stays down until the caller queues Up.
    for (int i = 1; i <= steps; ++i) {
      MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Frame();
    }
    if (release) {
      Up(to);
      Frame();
    }
  }

  EventSystem& Events() { return *EventSystem::Current(); }
  // Gives back the topmost entity at the point or null, and in that case sets the name to an empty
  // string.
  Entity* HitName(Vector2 p, std::string* name = nullptr) {
    Entity* e = Events().HitAt(p);
    if (name) *name = e ? e->name() : "";
    return e;
  }

  // The test framework creates a new fixture object for each test, so each one starts with its own
  // runtime.
  engine::Runtime rt;
  Entity* canvasEntity = nullptr;
  Canvas* canvas = nullptr;
};

// Writes every pointer event it receives as "<entity>:<event>".
class Recorder : public engine::Component,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler {
 public:
  // The log is not owned and must outlive the component, which may still receive events until it
  // is destroyed.
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnPointerEnter(PointerData&) override { Log("enter"); }
  void OnPointerExit(PointerData&) override { Log("exit"); }
  void OnPointerDown(PointerData&) override { Log("down"); }
  void OnPointerUp(PointerData&) override { Log("up"); }
  void OnPointerClick(PointerData&) override { Log("click"); }

 protected:
  void Log(const std::string& what) { log_->push_back(entity().name() + ":" + what); }
  std::vector<std::string>* log_;
};

// Records the drag family with positions and deltas.
class DragRecorder : public engine::Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  explicit DragRecorder(std::vector<std::string>* log) : log_(log) {}
  void OnBeginDrag(PointerData&) override { Log("begin"); }
  void OnDrag(PointerData& d) override {
    Log("drag");
    // One delta is stored per "drag" entry in the log, so the two lists can be matched by order.
    deltas.push_back(d.delta);
  }
  void OnEndDrag(PointerData&) override { Log("end"); }
  std::vector<Vector2> deltas;

 private:
  void Log(const std::string& what) { log_->push_back(entity().name() + ":" + what); }
  std::vector<std::string>* log_;
};

class DropRecorder : public engine::Component, public DropHandler {
 public:
  explicit DropRecorder(std::vector<std::string>* log) : log_(log) {}
  void OnDrop(PointerData& d) override {
    log_->push_back(entity().name() + ":drop");
    // Keeps the entity that was being dragged when the drop arrived, to check the source as well
    // as the target.
    dragged = d.pointerDrag.Get();
  }
  // Null until a drop is received.
  Entity* dragged = nullptr;

 private:
  std::vector<std::string>* log_;
};

}  // namespace uitest
