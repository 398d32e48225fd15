#pragma once

#include <cstddef>

#include "app/Backend.h"
#include "app/Script.h"
#include "engine/core/Math.h"

namespace app {

// Plays a script against the running engine, a little before every frame: pointer events go
// into engine::Input, focus changes to the runtime, dumps to files.
class ScriptPlayer {
 public:
  enum class Status { Running, Finished, Quit };
  ScriptPlayer(Script script, Backend& backend) : script_(std::move(script)), backend_(backend) {}
  // Runs what is due before the next frame.
  Status BeforeFrame();
  bool finished() const { return index_ >= script_.commands.size(); }

  // A reference-screen point (top-left origin) in engine screen points (bottom-left origin).
  static engine::Vector2 ToScreen(float x, float y);

 private:
  void Next() {
    ++index_;
    step_ = 0;
  }
  Script script_;
  Backend& backend_;
  size_t index_ = 0;
  int step_ = 0;          // progress within the current command
  double startedAt_ = 0;  // real time the current command began
  long long framesLeft_ = 0;
};

}  // namespace app
