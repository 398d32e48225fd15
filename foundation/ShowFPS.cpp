/*
 * Counts updates and, once enough real time has passed, divides the count by the elapsed seconds
 * and starts a new count.
 */
#include "foundation/ShowFPS.h"

#include <charconv>

#include "engine/core/Time.h"

void ShowFPS::OnCreate() { engine::Time::SetTargetFrameRate(kTargetFrameRate); }

void ShowFPS::OnFirstFrame() { m_LastUpdateShowTime = static_cast<float>(engine::Time::realTime()); }

void ShowFPS::Update() {
  ++m_FrameUpdate;
  const float now = static_cast<float>(engine::Time::realTime());
  const float elapsed = now - m_LastUpdateShowTime;
  // The second test keeps the division valid when the interval is set to 0. Two updates in 0.02 s
  // give a rate of 100.
  if (elapsed >= m_UpdateShowDeltaTime && elapsed > 0) {
    m_FPS = static_cast<float>(m_FrameUpdate) / elapsed;
    m_FrameUpdate = 0;
    m_LastUpdateShowTime = now;
  }
  if (engine::ui::Text* t = text.Get()) t->SetText(Caption(m_FPS));
}

std::string ShowFPS::Caption(float fps) {
  // The shortest digits that read back as the same float.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, fps);
  return "FPS: " + (ec == std::errc() ? std::string(buffer, end) : std::string("0"));
}
