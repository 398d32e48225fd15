#pragma once

#include <string>

#include "engine/backends/AppLifecycle.h"

namespace app {

// A front end: what the run loop needs from a window or from none: the headless one
// (HeadlessBackend) and the desktop one (DesktopBackend: window, GL, sound).
class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* name() const = 0;
  // Before each frame: pumps window events into the engine's input; false when the window closed.
  virtual bool BeginFrame() { return true; }
  // The real length of the frame about to run. Headless runs step the nominal length; a window
  // reads the steady clock so game time keeps pace with the wall when frames run long.
  virtual float FrameDelta(float nominalSeconds) { return nominalSeconds; }
  // After each frame: presents it and paces the loop.
  virtual void EndFrame(float frameSeconds) = 0;
  // False when no picture was written (headless has none).
  virtual bool Screenshot(const std::string& file) = 0;
  // The window made this size, as a player's drag of its border would; headless has none.
  virtual void Resize(int /*width*/, int /*height*/) {}
  // A message the player must see (the front end has printed it already); a window also shows it.
  virtual void ShowMessage(const std::string& /*text*/) {}
  // What a phone's system would tell the app (a script's "app" command): a window has SDL's
  // events for it queued, headless runs hand it to their lifecycle at once. False when the
  // front end could not do it.
  virtual bool AppEvent(engine::backends::AppLifecycle::Event event) = 0;
};

}  // namespace app
