#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The standard easing functions. Each maps a fraction of a tween's time in [0, 1] to a fraction
// of its change; 0 maps to 0 and 1 to 1 (back and elastic overshoot in between).
enum class Easing : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

constexpr Easing kDefaultEasing = Easing::OutQuad;
constexpr float kBackOvershoot = 1.70158f;

// `param` is the overshoot of the back family (a negative value picks 1.70158) and the amplitude
// of the elastic family (values below 1 count as 1); `period` is the elastic period (0 picks 0.3,
// or 0.45 for in-out).
float Ease(Easing easing, float t, float param = -1.0f, float period = 0.0f);

// The name of an easing ("OutQuad"), for log lines and tables.
const char* EasingName(Easing easing);

// An easing drawn as a curve of keys (time and value, with slopes for Hermite segments). Before
// the first key it holds the first value, after the last the last value.
struct EaseKey {
  float time = 0;
  float value = 0;
  float inSlope = 0;
  float outSlope = 0;
};

class EaseCurve {
 public:
  EaseCurve() = default;
  explicit EaseCurve(std::vector<EaseKey> keys);
  // Keys joined by straight lines (slopes computed from the neighbours).
  static EaseCurve Linear(const std::vector<std::pair<float, float>>& points);

  float Evaluate(float t) const;
  const std::vector<EaseKey>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<EaseKey> keys_;
};

}  // namespace engine
