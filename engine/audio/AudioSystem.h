#pragma once

#include <vector>

namespace engine {

class AudioListener;

// Once a frame, after rendering (FramePhase::Render, order 50), tells the backend where the
// listener is, so a mixer can place and scale its voices.
class AudioSystem {
 public:
  static constexpr int kOrder = 50;
  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The running world's (made on first use).
  static AudioSystem& Get();
  // Makes sure the running world has one (sources call this when created).
  static void Ensure();

  std::vector<AudioListener*> listeners;
  void Run();

 private:
  int system_ = 0;
};

}  // namespace engine
