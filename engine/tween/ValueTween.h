#pragma once

#include <cmath>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween::detail {

// How a value type blends; `t` may leave [0, 1] (overshooting eases, incremental loops).
template <class T>
struct Blend {
  static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
  static T Add(const T& a, const T& b) { return a + b; }
};
template <>
struct Blend<double> {
  static double Lerp(double a, double b, float t) { return a + (b - a) * static_cast<double>(t); }
  static double Add(double a, double b) { return a + b; }
};
template <>
struct Blend<int> {
  // Ints round to the nearest whole number.
  static int Lerp(int a, int b, float t) {
    return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * static_cast<double>(t)));
  }
  static int Add(int a, int b) { return a + b; }
};
template <>
struct Blend<Color> {
  static Color Lerp(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
  }
  static Color Add(const Color& a, const Color& b) { return Color(a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a); }
};

// A value driven through a getter and a setter.
template <class T>
class ValueTween : public TweenCore {
 public:
  // What every update reads comes first; the getter and the given end are read only at the start.
  std::function<void(const T&)> set;
  T start{};
  T end{};
  std::function<T()> get;
  T given{};
  bool captured = false;

  void Startup() override {
    if (captured) return;
    start = get();
    end = relative ? Blend<T>::Add(start, given) : given;
    captured = true;
  }

  bool MakeFrom(bool rel) override {
    const T now = get();
    start = rel ? Blend<T>::Add(now, given) : given;
    end = now;
    captured = true;
    set(start);
    return true;
  }

  ValueTween() { showsByLoop = true; }

  void Render(double /*from*/, double to, bool forward, int /*loopsBefore*/, bool /*fire*/) override {
    int loop;
    float fraction;
    LoopAt(to, forward, loop, fraction);
    ValueTween::Show(loop, fraction);
  }

  void Show(int loop, float fraction) override {
    if (loopType == LoopType::Yoyo && (loop & 1)) fraction = 1 - fraction;
    float e = EaseAt(fraction);
    if (loopType == LoopType::Incremental) e += static_cast<float>(loop);
    set(Blend<T>::Lerp(start, end, e));
  }
};

}  // namespace engine::tween::detail
