#pragma once

namespace app {

// SIGTERM, SIGINT and SIGHUP end a run through its quit path (the quit hooks save the game)
// instead of killing it: the first is noted here and the run loop stops after the frame. The
// handlers are installed before a window opens, so SDL leaves these signals to them. A second
// signal of the same kind ends the process at once; the save file is written atomically, so it
// stays whole either way.
class QuitSignals {
 public:
  QuitSignals();   // installs the handlers
  ~QuitSignals();  // puts back the ones before
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // The signal that asked the run to end, 0 while none did.
  static int Received();
};

}  // namespace app
