#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/tween/Easing.h"

namespace engine {

// What happens when a looping tween finishes one loop.
enum class LoopType : uint8_t {
  Restart,     // start again from the start value
  Yoyo,        // play back the other way; each direction counts as one loop
  Incremental  // start again from where the last loop ended
};

// Which clock a tween advances on.
enum class TweenTick : uint8_t {
  Frame,     // once a frame, after the routines (FramePhase::Late, order 10)
  FixedStep  // once per fixed step (FramePhase::FixedStep)
};

namespace tween::detail {
class TweenCore;
}

// A weak handle to a tween (or a sequence). It reads as empty once the tween is gone: done,
// killed, or its owner destroyed. Every operation on an empty handle does nothing.
//
// The settings return the handle so they chain; set them right after making the tween (before
// its first update). Callbacks run on the main thread; an exception escaping one is logged and
// ends only that call.
class Tween {
 public:
  Tween() = default;

  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  bool IsPlaying() const;
  // Reached its end and kept (see KeepWhenDone).
  bool IsDone() const;
  bool IsBackward() const;
  // Length of one loop or of all loops (-1 when endless), without the delay.
  float Length(bool includeLoops = true) const;
  // Played time of the current loop or of all loops, without the delay.
  float Position(bool includeLoops = true) const;
  int LoopsDone() const;
  float timeScale() const;

  // Settings.
  Tween& Delay(float seconds);
  Tween& Ease(Easing easing);
  Tween& Ease(Easing easing, float overshootOrAmplitude, float period = 0);
  Tween& Ease(const EaseCurve& curve);
  // count -1 loops for ever; 0 counts as 1.
  Tween& Loop(int count, LoopType type = LoopType::Restart);
  // The end value is an offset from the value the tween starts from.
  Tween& Relative(bool relative = true);
  // Runs from the given value to the present one instead; the target jumps there at once.
  Tween& From(bool relative = false);
  Tween& Id(std::string_view id);
  Tween& Id(int id);
  // The tween's own time scale, multiplied with the clock's delta. May change at any time.
  Tween& TimeScale(float scale);
  Tween& Tick(TweenTick tick);
  // Counts real (unscaled) time, so the game's time scale does not slow it.
  Tween& RealTime(bool real = true);
  // Keeps the tween when it reaches its end (paused there) instead of killing it.
  Tween& KeepWhenDone(bool keep = true);

  // Callbacks: started (once, when its delay has passed), each update (after the value is set),
  // each loop done, done (all loops), killed (also after done, never when its owner was destroyed).
  Tween& WhenStarted(std::function<void()> fn);
  Tween& WhenUpdated(std::function<void()> fn);
  Tween& WhenLoopDone(std::function<void()> fn);
  Tween& WhenDone(std::function<void()> fn);
  Tween& WhenKilled(std::function<void()> fn);

  // Control.
  void Play();
  void Pause();
  void PlayForward();
  // Plays toward the start; at the start it pauses.
  void PlayBackward();
  void Restart(bool includeDelay = true);
  // Jumps to the end (endless loops: the end of the running loop) and finishes, with callbacks.
  void Complete();
  void Kill(bool complete = false);
  // Moves to a played time (loops included, delay not) without callbacks; reaching the end
  // completes it.
  void Goto(float position, bool andPlay = false);

  // Forgets the tween without touching it.
  void Reset() {
    slot_ = 0;
    serial_ = 0;
  }
  bool operator==(const Tween& other) const { return slot_ == other.slot_ && serial_ == other.serial_; }

 protected:
  friend class tween::detail::TweenCore;
  tween::detail::TweenCore* Core() const;
  // The same, left in its lane if it runs in one: for reading what a lane never changes.
  tween::detail::TweenCore* Peek() const;
  // A nested tween may be read but not controlled; logs when asked to.
  tween::detail::TweenCore* ControllableCore(const char* what) const;

  uint32_t slot_ = 0;
  uint64_t serial_ = 0;
};

}  // namespace engine
