#include "app/SessionRecorder.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"

namespace app {
namespace {
std::string Number(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.9g", v);
  return buffer;
}
}  // namespace

SessionRecorder::SessionRecorder(const std::string& file) : out_(file, std::ios::trunc) {}

SessionRecorder::~SessionRecorder() { Finish(); }

std::string SessionRecorder::Point(engine::Vector2 p) {
  // Engine points (bottom-left origin) on the 1080x1920 reference screen (top-left origin).
  const double w = engine::Screen::width(), h = engine::Screen::height();
  const double x = w > 0 ? p.x * engine::Screen::kReferenceWidth / w : p.x;
  const double y = h > 0 ? engine::Screen::kReferenceHeight - p.y * engine::Screen::kReferenceHeight / h : p.y;
  return Number(x) + " " + Number(y);
}

void SessionRecorder::Write(const std::string& line) {
  out_ << line << '\n';
  out_.flush();  // a crash keeps what was played
}

void SessionRecorder::CatchUp() {
  if (frame_ > cursor_) Write("frames " + std::to_string(frame_ - cursor_));
  cursor_ = frame_;
}

void SessionRecorder::BeginFrame() {
  if (keyUp_) {
    engine::Input::SetKey(*keyUp_, false);
    keyUp_.reset();
  }
  Release();
}

void SessionRecorder::Pointer(const engine::PointerEvent& event) {
  held_.push_back({Held::Kind::Pointer, event, {}, false});
  Release();
}

void SessionRecorder::Key(const std::string& name, bool down) {
  if (!down) return;  // a script key is up again the frame after
  held_.push_back({Held::Kind::Key, {}, name, true});
  Release();
}

void SessionRecorder::Text(const std::string& text) {
  if (text.empty()) return;
  held_.push_back({Held::Kind::Text, {}, text, false});
  Release();
}

void SessionRecorder::Focus(bool gained) {
  held_.push_back({Held::Kind::Focus, {}, {}, gained});
  Release();
}

void SessionRecorder::Release() {
  // Pointer events keep their order, and so do keys and focus changes; a held key or focus change
  // holds back a later down (the finger must not keep it waiting), never the moves and up of the
  // press it waits for.
  bool pointerHeld = false, otherHeld = false;
  for (auto it = held_.begin(); it != held_.end();) {
    bool gone = false;
    if (it->kind == Held::Kind::Pointer) {
      const bool down = it->pointer.kind == engine::PointerEvent::Kind::Down;
      gone = !pointerHeld && !(down && otherHeld) && Deliver(*it);
      pointerHeld = pointerHeld || !gone;
    } else {
      gone = !otherHeld && Deliver(*it);
      otherHeld = otherHeld || !gone;
    }
    it = gone ? held_.erase(it) : std::next(it);
  }
}

bool SessionRecorder::Deliver(const Held& h) {
  using Kind = engine::PointerEvent::Kind;
  const bool free = !press_ && frame_ >= cursor_ && !keyUp_;
  switch (h.kind) {
    case Held::Kind::Key:
      if (!free) return false;
      CatchUp();
      engine::Input::SetKey(h.key, true);
      keyUp_ = h.key;
      Write("key " + h.key);
      cursor_ = frame_ + 1;
      return true;
    case Held::Kind::Focus:
      if (!free) return false;
      CatchUp();
      if (engine::Runtime::Exists()) engine::Runtime::Get().SendFocus(h.flag);
      Write(std::string("focus ") + (h.flag ? "gained" : "lost"));
      return true;
    case Held::Kind::Text:
      // A script's text takes a frame of its own, as a script line plays it.
      if (!free) return false;
      CatchUp();
      if (engine::ui::EventSystem* events = engine::ui::EventSystem::Current()) events->QueueText(h.key);
      Write("type " + h.key);
      cursor_ = frame_ + 1;
      return true;
    case Held::Kind::Pointer:
      break;
  }
  const engine::PointerEvent& p = h.pointer;
  switch (p.kind) {
    case Kind::Down:
      if (!free || pressChangedAt_ == frame_) return false;
      CatchUp();
      press_ = Press{frame_, engine::Time::realTime(), p};
      pressChangedAt_ = frame_;
      break;
    case Kind::Move:
      break;  // a drag replays its path as a straight line; moves without a press are not kept
    case Kind::Up: {
      if (!press_) return true;  // an up without its down (pressed before the recording began)
      if (pressChangedAt_ == frame_) return false;
      const std::string from = Point(press_->down.position), to = Point(p.position);
      if (frame_ == press_->frame + 1 && from == to) {
        Write("tap " + from);
      } else {
        // The replay moves by real (stepped) time: the same span ends on the same frame, with a
        // move onto the end point just before the up, which the game gets here too.
        Write("drag " + from + " " + to + " " + Number(engine::Time::realTime() - press_->realTime));
        engine::Input::QueuePointer({Kind::Move, p.position});
      }
      press_.reset();
      pressChangedAt_ = frame_;
      cursor_ = frame_ + 1;
      break;
    }
  }
  engine::Input::QueuePointer(p);
  return true;
}

void SessionRecorder::Finish() {
  if (finished_) return;
  finished_ = true;
  // A finger still down at the end is left out: the script has no down without its up.
  CatchUp();
  Write("quit");
}

}  // namespace app
