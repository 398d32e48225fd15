#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "engine/render/Texture.h"

namespace engine {

// One pending paint of a generated picture, run once by whichever thread gets to it first: a
// painter thread ahead of time, or the main thread on the picture's first pixel read. It paints
// into a private picture of the size given; the main thread copies that into the real one, so the
// picture's own state is touched by the main thread only.
class TexturePaint {
 public:
  // `start` gives the blank picture's name, size, filter and wrap; its pixels start clear.
  TexturePaint(const Texture& start, std::function<void(Texture&)> paint);

  // A file that gets one line per paint (name, size, milliseconds, ahead or on first use, a hash of
  // the pixels), to find the pictures that are slow to paint; empty: none. Set before painting.
  static void SetLog(const std::string& path);

  // Runs the paint here unless another thread has begun it, then waits until it is done.
  const Texture& Finish();
  // Runs the paint here if no thread has begun it; false when one has.
  bool RunIfWaiting();
  bool done() const;
  // True the first time only: a picture is queued for a painter thread once.
  bool MarkQueued() { return !queued_.exchange(true); }

  // What the picture looked like when the paint was made, to tell the painter's own changes of
  // the name, filter and wrap from the main thread's.
  const std::string& startName() const { return startName_; }
  TextureFilter startFilter() const { return startFilter_; }
  TextureWrap startWrap() const { return startWrap_; }

 private:
  enum class State { Waiting, Running, Done };
  void Run(bool ahead);

  mutable std::mutex mutex_;
  std::condition_variable finished_;
  State state_ = State::Waiting;
  std::atomic<bool> queued_{false};
  std::function<void(Texture&)> paint_;
  Texture result_;
  std::string startName_;
  TextureFilter startFilter_;
  TextureWrap startWrap_;
  int width_;
  int height_;
};

}  // namespace engine
