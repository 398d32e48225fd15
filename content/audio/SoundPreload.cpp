/*
 * A worker thread draws samples into one slot per sound id, and callers empty the slots through
 * the static Take, which reaches the running object by a global pointer. The object's mutex guards
 * the slots and the taken flags, but it is released during drawing, so a Take does not wait for a
 * clip to be finished. A second, global mutex guards the pointer.
 */
#include "content/audio/SoundPreload.h"

#include <algorithm>
#include <utility>

#include "content/audio/GeneratedSounds.h"

namespace content {
namespace {
std::mutex gLiveMutex;
SoundPreload* gLive = nullptr;  // the running preload, at most one
}  // namespace

SoundPreload::SoundPreload() : ready_(kAudioTypeCount), taken_(kAudioTypeCount, false) {
  {
    std::lock_guard<std::mutex> lock(gLiveMutex);
    gLive = this;
  }
  worker_ = std::thread([this] { Run(); });
}

SoundPreload::~SoundPreload() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
  std::lock_guard<std::mutex> lock(gLiveMutex);
  if (gLive == this) gLive = nullptr;
}

std::vector<AudioType> SoundPreload::Order() {
  std::vector<AudioType> order;
  for (int v = 0; v < kAudioTypeCount; ++v) order.push_back(static_cast<AudioType>(v));
  std::stable_sort(order.begin(), order.end(),
                   [](AudioType a, AudioType b) { return SoundSeconds(a) > SoundSeconds(b); });
  return order;
}

void SoundPreload::Run() {
  for (AudioType type : Order()) {
    if (stop_) return;
    const auto i = static_cast<size_t>(type);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (taken_[i]) continue;  // drawn on the spot already
    }
    std::vector<float> samples = SoundSamples(type);
    std::lock_guard<std::mutex> lock(mutex_);
    // Take may have claimed this id while the lock was free; its caller got nothing, so the late
    // result is dropped.
    if (!taken_[i]) ready_[i] = std::move(samples);
  }
}

void SoundPreload::Wait() {
  if (worker_.joinable()) worker_.join();
}

std::optional<std::vector<float>> SoundPreload::Take(AudioType type) {
  // Held to the end, so the destructor cannot finish while the slots are in use.
  std::lock_guard<std::mutex> live(gLiveMutex);
  const auto i = static_cast<size_t>(type);
  if (!gLive || i >= gLive->ready_.size()) return std::nullopt;
  std::lock_guard<std::mutex> lock(gLive->mutex_);
  // Set even for an empty slot, so the worker skips an id whose caller was sent away.
  gLive->taken_[i] = true;
  return std::exchange(gLive->ready_[i], std::nullopt);
}

}  // namespace content
