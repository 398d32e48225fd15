#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Entity;

// What a clip curve drives on the transform found at its path.
enum class ClipProperty {
  PositionX,
  PositionY,
  PositionZ,  // local position
  RotationX,
  RotationY,
  RotationZ,  // local Euler angles, degrees
  ScaleX,
  ScaleY,
  ScaleZ,  // local scale
  Active   // the entity's own active flag (value > 0.5)
};

struct Keyframe {
  float time = 0;
  float value = 0;
};

// Keys interpolated linearly (or held, when `step`), held before the first and after the last.
struct ClipCurve {
  std::string path;  // child path from the animated entity ("a/b"); empty for the entity itself
  ClipProperty property = ClipProperty::PositionX;
  std::vector<Keyframe> keys;
  bool step = false;
  float Evaluate(float time) const;
};

// A named message sent to the animated entity (Entity::Notify, the text as argument) when
// playback passes its time.
struct ClipEvent {
  float time = 0;
  std::string message;
  std::string argument;
};

// A keyframed animation of transforms (and active flags) below an entity.
class AnimationClip {
 public:
  AnimationClip() = default;
  explicit AnimationClip(std::string_view name, float length = 0, bool loop = false)
      : name_(name), length_(length), loop_(loop) {}

  const std::string& name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  // Seconds; at least the last key's or event's time.
  float length() const { return length_; }
  void SetLength(float seconds) { length_ = seconds; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  // "localPosition.x", "localEulerAngles.y", "localScale.z", "active".
  static std::optional<ClipProperty> ParseProperty(std::string_view text);
  // The returned curve stays valid until the next AddCurve.
  ClipCurve& AddCurve(std::string_view path, ClipProperty property, std::vector<Keyframe> keys);
  void AddEvent(float time, std::string_view message, std::string_view argument = {});
  const std::vector<ClipCurve>& curves() const { return curves_; }
  const std::vector<ClipEvent>& events() const { return events_; }

  // Poses `root` (and the children the curves name) at `time` seconds (wrapped when looping,
  // clamped otherwise). Paths that name no child are skipped.
  void Sample(Entity& root, float time) const;
  // Sends the events with from < time <= to (clip seconds, unwrapped, from < to).
  void FireEvents(Entity& root, float from, float to) const;

 private:
  void Grow(float time);
  std::string name_;
  float length_ = 0;
  bool loop_ = false;
  std::vector<ClipCurve> curves_;
  std::vector<ClipEvent> events_;
};

}  // namespace engine
