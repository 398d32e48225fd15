/*
 * Reduces overlapping platform news about focus, minimising and background to hook calls without
 * repeats. Focus and UpdatePause are the gates: each compares with the state last sent and stays
 * silent when nothing changed. Background passes through both, and LowMemory through Focus alone.
 */
#include "engine/backends/AppLifecycle.h"

#include <utility>

#include "engine/core/Runtime.h"

namespace engine::backends {

AppLifecycle::AppLifecycle(std::function<void(bool)> focus, std::function<void(bool)> pause)
    : focus_(std::move(focus)), pause_(std::move(pause)) {
  // The default hooks look the runtime up at each call, so it may start after this object or end
  // before it.
  if (!focus_)
    focus_ = [](bool focused) {
      if (Runtime::Exists()) Runtime::Get().SendFocus(focused);
    };
  if (!pause_)
    pause_ = [](bool paused) {
      if (Runtime::Exists()) Runtime::Get().SendPause(paused);
    };
}

namespace {
// ParseEvent searches this list, so a new Event needs an entry here as well as a name in
// EventName.
constexpr AppLifecycle::Event kEvents[] = {AppLifecycle::Event::Background, AppLifecycle::Event::Foreground,
                                           AppLifecycle::Event::LowMemory, AppLifecycle::Event::Terminate,
                                           AppLifecycle::Event::ContextLost};
}  // namespace

const char* AppLifecycle::EventName(Event event) {
  switch (event) {
    case Event::Background:
      return "background";
    case Event::Foreground:
      return "foreground";
    case Event::LowMemory:
      return "lowmemory";
    case Event::Terminate:
      return "terminate";
    case Event::ContextLost:
      return "contextlost";
  }
  return "";
}

std::optional<AppLifecycle::Event> AppLifecycle::ParseEvent(const std::string& name) {
  for (const Event e : kEvents)
    if (name == EventName(e)) return e;
  return std::nullopt;
}

void AppLifecycle::Apply(Event event) {
  if (event == Event::Background || event == Event::Foreground) Background(event == Event::Background);
  if (event == Event::LowMemory) LowMemory();
}

void AppLifecycle::Focus(bool focused) {
  // focused_ starts empty, which equals neither value, so the first news gets through even when it
  // is true.
  if (focused_ == focused) return;
  focused_ = focused;
  focus_(focused);
}

void AppLifecycle::UpdatePause() {
  // An app both minimised and in the background stays paused until both have ended.
  const bool paused = minimised_ || background_;
  if (paused == paused_) return;
  paused_ = paused;
  pause_(paused);
}

void AppLifecycle::Minimised(bool minimised) {
  minimised_ = minimised;
  UpdatePause();
}

void AppLifecycle::Background(bool background) {
  // A repeated move to the background must not set focusTaken_ again: focused_ is false by then,
  // and the focus would not come back.
  if (background) {
    // Where the window lost the focus first (SDL on Android), its focus news gives it back too.
    if (!background_) focusTaken_ = focused_.value_or(true);
    Focus(false);
    background_ = true;
    UpdatePause();
    return;
  }
  background_ = false;
  UpdatePause();
  // The exchange clears the flag, so a second return to the foreground gives no focus.
  if (std::exchange(focusTaken_, false)) Focus(true);
}

void AppLifecycle::LowMemory() {
  if (!focused_.value_or(true) || background_) return;  // the focus loss saved already
  Focus(false);
  Focus(true);
}

}  // namespace engine::backends
