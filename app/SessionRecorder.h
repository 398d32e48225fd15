#pragma once

#include <deque>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Input.h"

namespace app {

// Writes a window session's real input as a runner script (tap, drag, key, focus, frames, quit)
// that replays it headless frame for frame. It stands between the window and the engine and
// hands input on in the script's own shape, so the session is the one the script replays: a
// finger's down and up fall in different frames (an up in its down's frame waits for the next),
// a key is pressed for one frame, and a key or focus change while the finger is down waits until
// it lifts. A drag replays from its down to its up point in a straight line over the same frames
// and ends with a move onto its up point, so the game gets that move live as well.
class SessionRecorder {
 public:
  // Opens (and empties) `file`; ok() says whether it could.
  explicit SessionRecorder(const std::string& file);
  ~SessionRecorder();
  bool ok() const { return out_.good(); }

  // Before the window hands over a frame's input: held input that is due now goes on.
  void BeginFrame();
  // After the frame's world step.
  void EndFrame() { ++frame_; }
  void Pointer(const engine::PointerEvent& event);
  void Key(const std::string& name, bool down);
  void Focus(bool gained);
  // Typed text: written as "type TEXT" and handed to the focused text field in the same frame.
  void Text(const std::string& text);
  // The frames since the last command and a quit (also written by the destructor).
  void Finish();

 private:
  struct Held {
    enum class Kind { Pointer, Key, Focus, Text } kind;
    engine::PointerEvent pointer;
    std::string key;
    bool flag = false;
  };
  struct Press {
    long long frame;
    double realTime;
    engine::PointerEvent down;
  };
  void Release();
  bool Deliver(const Held& h);  // false when it must wait for a later frame
  void Write(const std::string& line);
  void CatchUp();  // "frames N" up to this frame
  static std::string Point(engine::Vector2 screen);

  std::ofstream out_;
  bool finished_ = false;
  long long frame_ = 0;   // frames stepped so far: the one about to run
  long long cursor_ = 0;  // where the script's next command starts
  std::deque<Held> held_;
  std::optional<Press> press_;
  long long pressChangedAt_ = -1;  // the frame a down or up went on
  std::optional<std::string> keyUp_;
};

}  // namespace app
