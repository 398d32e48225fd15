#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "foundation/AudioType.h"

namespace content {

// Draws every generated sound's samples on a worker thread while the loading screen runs, the
// music first, so no clip stalls a frame when first mixed. Only a front end that mixes sound
// starts one (a headless run never draws a sample). A clip drawn before the worker reached it
// is drawn on the spot, as without a preload; the results are the same either way.
class SoundPreload {
 public:
  SoundPreload();
  // Stops the worker after the clip it is drawing; what was not taken is dropped.
  ~SoundPreload();
  SoundPreload(const SoundPreload&) = delete;
  SoundPreload& operator=(const SoundPreload&) = delete;

  // The drawn samples of `type` if the running preload has them (each is handed out once).
  static std::optional<std::vector<float>> Take(AudioType type);
  // The order the worker draws in: the longest clips (the music) first.
  static std::vector<AudioType> Order();
  // Blocks until the worker has drawn everything (for tests and benchmarks).
  void Wait();

 private:
  void Run();

  std::mutex mutex_;
  std::vector<std::optional<std::vector<float>>> ready_;
  std::vector<bool> taken_;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace content
