#include "engine/render/TexturePaint.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace engine {
namespace {
FILE*& PaintLog() {
  static FILE* log = nullptr;
  return log;
}
}  // namespace

void TexturePaint::SetLog(const std::string& path) {
  if (PaintLog()) std::fclose(PaintLog());
  PaintLog() = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
}

TexturePaint::TexturePaint(const Texture& start, std::function<void(Texture&)> paint)
    : paint_(std::move(paint)),
      startName_(start.name()),
      startFilter_(start.filter),
      startWrap_(start.wrap),
      width_(start.width()),
      height_(start.height()) {}

const Texture& TexturePaint::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (state_ == State::Waiting) {
    state_ = State::Running;
    lock.unlock();
    Run(false);
    lock.lock();
    state_ = State::Done;
    finished_.notify_all();
  } else {
    finished_.wait(lock, [this] { return state_ == State::Done; });
  }
  return result_;
}

bool TexturePaint::RunIfWaiting() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != State::Waiting) return false;
    state_ = State::Running;
  }
  Run(true);
  std::lock_guard<std::mutex> lock(mutex_);
  state_ = State::Done;
  finished_.notify_all();
  return true;
}

bool TexturePaint::done() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_ == State::Done;
}

void TexturePaint::Run(bool ahead) {
  // Only the thread that moved the state to Running gets here: the painter and the private
  // picture are its own until Done. The painter's captures are let go with it.
  std::function<void(Texture&)> paint = std::move(paint_);
  paint_ = nullptr;
  // The blank picture is made here, not with the paint: art never drawn costs no pixels.
  result_ = Texture(startName_, width_, height_);
  result_.filter = startFilter_;
  result_.wrap = startWrap_;
  const auto start = std::chrono::steady_clock::now();
  paint(result_);
  if (FILE* log = PaintLog()) {
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // A hash of the pixels, to compare runs (ahead against on first use, one painter's code
    // against another's).
    uint64_t hash = 1469598103934665603ull;
    for (const uint8_t b : result_.pixels()) hash = (hash ^ b) * 1099511628211ull;
    std::fprintf(log, "paint %s %dx%d %.2f ms %s pixels %016llx\n", startName_.c_str(), width_, height_, ms,
                 ahead ? "ahead" : "on first use", static_cast<unsigned long long>(hash));
    std::fflush(log);
  }
}

}  // namespace engine
