/*
 * Runs the game with nothing to draw on: EndFrame only paces the loop, and app events act at once
 * instead of passing through a window's queue.
 */
#include "app/HeadlessBackend.h"

#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace app {

void HeadlessBackend::EndFrame(float frameSeconds) {
  if (fast_) return;
  const auto now = std::chrono::steady_clock::now();
  // The deadline moves on by one frame each time, so late wake-ups do not add up. The first frame,
  // or falling over 250 ms behind, restarts it from now.
  if (next_ == std::chrono::steady_clock::time_point{} || next_ < now - std::chrono::milliseconds(250)) next_ = now;
  next_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(frameSeconds));
  std::this_thread::sleep_until(next_);
}

bool HeadlessBackend::Screenshot(const std::string& file) {
  engine::Log::Info("screenshot " + file + " skipped: headless runs draw nothing");
  return false;
}

bool HeadlessBackend::AppEvent(engine::backends::AppLifecycle::Event event) {
  using Event = engine::backends::AppLifecycle::Event;
  if (event == Event::Terminate) {
    engine::Runtime::Get().RequestQuit();
  } else if (event == Event::ContextLost) {
    engine::Log::Info("app contextlost skipped: headless runs have no GL context");
  } else {
    life_.Apply(event);
  }
  return true;
}

}  // namespace app
