#include "app/ScriptPlayer.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Dump.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/FileWriter.h"
#include "engine/ui/EventSystem.h"

namespace app {
namespace {
constexpr double kSlack = 1e-6;

void Pointer(engine::PointerEvent::Kind kind, engine::Vector2 at) { engine::Input::QueuePointer({kind, at}); }
}  // namespace

engine::Vector2 ScriptPlayer::ToScreen(float x, float y) {
  const float sx = static_cast<float>(engine::Screen::width()) / engine::Screen::kReferenceWidth;
  const float sy = static_cast<float>(engine::Screen::height()) / engine::Screen::kReferenceHeight;
  return engine::Vector2(x * sx, (engine::Screen::kReferenceHeight - y) * sy);
}

ScriptPlayer::Status ScriptPlayer::BeforeFrame() {
  using Kind = Command::Kind;
  using Event = engine::PointerEvent::Kind;
  while (index_ < script_.commands.size()) {
    const Command& c = script_.commands[index_];
    const double now = engine::Time::realTime();
    switch (c.kind) {
      case Kind::Tap:
        // Down in one frame, up in the next, as a finger would.
        Pointer(step_ == 0 ? Event::Down : Event::Up, ToScreen(c.x1, c.y1));
        if (step_++ == 0) return Status::Running;
        Next();
        return Status::Running;
      case Kind::Drag: {
        const engine::Vector2 from = ToScreen(c.x1, c.y1), to = ToScreen(c.x2, c.y2);
        if (step_++ == 0) {
          startedAt_ = now;
          Pointer(Event::Down, from);
          return Status::Running;
        }
        const double t = c.seconds <= 0 ? 1.0 : std::min(1.0, (now - startedAt_) / c.seconds + kSlack);
        Pointer(Event::Move, from + (to - from) * static_cast<float>(std::min(1.0, t)));
        if (t >= 1.0) {
          Pointer(Event::Up, to);
          Next();
        }
        return Status::Running;
      }
      case Kind::Key:
        engine::Input::SetKey(c.text, step_ == 0);
        if (step_++ == 0) return Status::Running;
        Next();
        break;
      case Kind::Type:
        // The focused text field takes it in this frame.
        if (engine::ui::EventSystem* events = engine::ui::EventSystem::Current()) events->QueueText(c.text);
        Next();
        return Status::Running;
      case Kind::Wait:
        if (step_++ == 0) startedAt_ = now;
        if (now + kSlack < startedAt_ + c.seconds) return Status::Running;
        Next();
        break;
      case Kind::Frames:
        if (step_++ == 0) framesLeft_ = c.frames;
        if (framesLeft_-- > 0) return Status::Running;
        Next();
        break;
      case Kind::Focus:
        engine::Runtime::Get().SendFocus(c.focused);
        Next();
        break;
      case Kind::App:
        // As the system would: the window's events are handled as the next frame begins.
        if (const auto event = engine::backends::AppLifecycle::ParseEvent(c.text)) backend_.AppEvent(*event);
        Next();
        break;
      case Kind::Dump:
        // What a dump shows is on the disk too: a run ended right after it (a test's kill) finds
        // every save made before it written.
        if (engine::FileWriter* writer = engine::FileWriter::Installed()) writer->Flush();
        if (engine::Dump::Write(c.text)) engine::Log::Info("dump written to " + c.text);
        Next();
        break;
      case Kind::Screenshot:
        backend_.Screenshot(c.text);
        Next();
        break;
      case Kind::Resize:
        // Takes effect before the next frame, as a window's own resize does.
        backend_.Resize(static_cast<int>(c.x1), static_cast<int>(c.y1));
        Next();
        break;
      case Kind::Quit:
        Next();
        return Status::Quit;
      case Kind::Crash:
        // A test build's deliberate crash, for the crash report's tests.
        if (c.text == "segv") ::raise(SIGSEGV);
        if (c.text == "abort") std::abort();
        throw std::runtime_error("a deliberate crash from the script");
    }
  }
  return Status::Finished;
}

}  // namespace app
