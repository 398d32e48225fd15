/*
 * Reads and sets the frame timing kept in the Runtime's TimeState. Without a Runtime, getters
 * return the same values a fresh TimeState holds (scale 1, frame rate -1, zeros) and setters do
 * nothing.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {
TimeState* State() { return Runtime::Exists() ? &Runtime::Get().time() : nullptr; }
}  // namespace

float Time::delta() { return State() ? State()->delta : 0.0f; }
float Time::unscaledDelta() { return State() ? State()->unscaledDelta : 0.0f; }
double Time::time() { return State() ? State()->time : 0.0; }
double Time::unscaledTime() { return State() ? State()->unscaledTime : 0.0; }
double Time::realTime() { return State() ? State()->realTime : 0.0; }
float Time::timeScale() { return State() ? State()->timeScale : 1.0f; }
// A negative scale is stored as 0, so scaled time can stop but not run backwards.
void Time::SetTimeScale(float scale) {
  if (State()) State()->timeScale = scale < 0.0f ? 0.0f : scale;
}
uint64_t Time::frameCount() { return State() ? State()->frameCount : 0; }
int Time::targetFrameRate() { return State() ? State()->targetFrameRate : -1; }
void Time::SetTargetFrameRate(int fps) {
  if (State()) State()->targetFrameRate = fps;
}
bool Time::inFixedStep() { return State() && State()->inFixedStep; }

}  // namespace engine
