#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
struct ClockState {
  DateTime start = Clock::SystemNow();
  double realAtStart = Time::realTime();
};

ClockState& State() { return Runtime::Get().Service<ClockState>(); }
}  // namespace

DateTime Clock::SystemNow() {
  const auto now = std::chrono::system_clock::now();
  const int64_t unixTicks = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  const int offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return DateTime::FromParts(1970, 1, 1, 0, 0, 0, 0, offsetMinutes)
      .Plus(TimeSpan{unixTicks + offsetMinutes * TimeSpan::kTicksPerMinute});
}

DateTime Clock::Now() {
  ClockState& s = State();
  return s.start.AddSeconds(Time::realTime() - s.realAtStart);
}

DateTime Clock::UtcNow() {
  const DateTime now = Now();
  return DateTime::FromParts(1970, 1, 1, 0, 0, 0, 0, 0).Plus(TimeSpan{now.utcTicks()});
}

void Clock::Set(const DateTime& now) {
  ClockState& s = State();
  if (now.hasOffset()) {
    s.start = now;
  } else {
    const DateTime system = SystemNow();
    s.start = DateTime::FromParts(1970, 1, 1, 0, 0, 0, 0, system.offsetMinutes()).Plus(TimeSpan{now.localTicks()});
  }
  s.realAtStart = Time::realTime();
}

void Clock::SetToSystemTime() { Set(SystemNow()); }

}  // namespace engine
