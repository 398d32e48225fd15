#pragma once

#include <string>
#include <vector>

namespace app {

// One line of an input script. Coordinates are on the 1080x1920 reference screen, origin top left.
struct Command {
  // Crash exists in test builds only: it ends the run as a crash would ("crash segv|abort|exception").
  // App: what a phone's system tells the app ("app background"; AppLifecycle::ParseEvent).
  enum class Kind { Tap, Drag, Key, Type, Wait, Frames, Focus, App, Dump, Screenshot, Resize, Quit, Crash };
  Kind kind = Kind::Quit;
  int line = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double seconds = 0;    // drag length, wait
  long long frames = 0;  // frames
  bool focused = false;  // focus gained
  std::string text;      // key name, typed text, file, app event
};

struct Script {
  std::vector<Command> commands;
  std::string error;  // "FILE line N: ..." when a line could not be read
};

// Reads every line before anything runs, so a bad line stops the run before it starts.
Script ParseScript(const std::string& text, const std::string& fileName);
Script LoadScript(const std::string& file);

}  // namespace app
