#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// A developer's frame-rate text: frames counted over at least m_UpdateShowDeltaTime seconds of
// real time. Creating it raises the engine's target frame rate to 100 for the rest of the run.
class ShowFPS : public engine::Component {
 public:
  static constexpr int kTargetFrameRate = 100;
  ShowFPS() = default;
  ShowFPS(const ShowFPS&) = default;

  void OnCreate() override;
  void OnFirstFrame() override;
  void Update() override;

  // The text it shows for a rate.
  static std::string Caption(float fps);

  engine::Ref<engine::ui::Text> text;
  float m_LastUpdateShowTime = 0;
  float m_UpdateShowDeltaTime = 0.01f;
  int m_FrameUpdate = 0;
  float m_FPS = 0;
};
