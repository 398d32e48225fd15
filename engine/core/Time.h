#pragma once

#include <cstdint>

namespace engine {

// Frame timing. The frame clock is injected: Runtime::Step is given each frame's real delta.
class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxDelta = 1.0f / 3.0f;
  static constexpr int kMaxFixedStepsPerFrame = 5;

  // Scaled delta of this frame; inside a fixed step, the fixed step.
  static float delta();
  static float unscaledDelta();
  static double time();
  static double unscaledTime();
  // Real time since start, as given by the frame clock, uncapped and unscaled.
  static double realTime();
  static float fixedStep() { return kFixedStep; }
  static float timeScale();
  static void SetTimeScale(float scale);
  static uint64_t frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool inFixedStep();
};

struct TimeState {
  float delta = 0;
  float unscaledDelta = 0;
  double time = 0;
  double unscaledTime = 0;
  double realTime = 0;
  float timeScale = 1;
  uint64_t frameCount = 0;
  int targetFrameRate = -1;
  bool inFixedStep = false;
  double fixedAccumulator = 0;
};

}  // namespace engine
