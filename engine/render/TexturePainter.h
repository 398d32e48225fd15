#pragma once

#include <cfenv>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/TexturePaint.h"

namespace engine {

// A few threads that paint generated pictures ahead of their first use, so the window's loading
// frames only copy finished pixels. A picture's paint runs once, here or on the main thread when
// its pixels are read first (which then waits for a paint already running); the pixels are the
// same either way. Painters must read nothing shared: only what they captured and their picture.
class TexturePainter {
 public:
  // No threads: nothing is painted ahead.
  explicit TexturePainter(int threads = DefaultThreads());
  // Stop()s: the paints not begun paint on first use as ever.
  ~TexturePainter();
  TexturePainter(const TexturePainter&) = delete;
  TexturePainter& operator=(const TexturePainter&) = delete;

  // Queues the picture's pending paint; false when it has none or it was queued already.
  bool Start(const Texture& texture);
  // Queues every registered picture with a pending paint (the textures, then the sprites'
  // textures, in the registries' order: the order the window uploads them in). Looks again only
  // when the registries' sizes changed. Returns how many it queued.
  int StartRegistered();
  // Blocks until nothing is queued or running.
  void Wait();
  // Drops the paints not begun and joins the threads (a later Start starts them again): the
  // window stops its painter before the program's statics, which painters may read, go away.
  void Stop();

  // The window's painter, started by its first frame; a headless run never makes it.
  static TexturePainter& Shared();
  // One less than the cores, at most two; SetDefaultThreads(n) sets it (0: every picture paints
  // on first use, as a headless run does; -1: back to the machine's count). Set before Shared().
  static int DefaultThreads();
  static void SetDefaultThreads(int threads);

 private:
  struct Entry {
    std::weak_ptr<TexturePaint> paint;
    std::fenv_t env;
  };
  void Work();

  const int threadCount_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Entry> queue_;
  std::vector<std::thread> threads_;
  int running_ = 0;
  bool stop_ = false;
  size_t registeredAt_ = 0;
};

}  // namespace engine
