/*
 * Runs pending texture paints on a small pool of worker threads. Start queues a weak reference to
 * a paint and adds a thread while the pool is below its limit; Work takes entries in order and
 * paints with the lock released. The queue, the thread list, running_ and stop_ are shared under
 * mutex_, with wake_ signalling work or a stop and idle_ serving Wait.
 */
#include "engine/render/TexturePainter.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/RenderAssets.h"

namespace engine {

TexturePainter::TexturePainter(int threads) : threadCount_(std::max(0, threads)) {}

TexturePainter::~TexturePainter() { Stop(); }

void TexturePainter::Stop() {
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    queue_.clear();
    // Swapped into a local so the joins happen without the mutex, which Work has to take again
    // before it can see stop_ and return.
    threads.swap(threads_);
  }
  wake_.notify_all();
  for (std::thread& t : threads) t.join();
  std::lock_guard<std::mutex> lock(mutex_);
  // Cleared only after the joins; earlier, a worker still waking up could miss the stop and wait
  // on.
  stop_ = false;
}

namespace {
int g_defaultThreads = -1;
}  // namespace

void TexturePainter::SetDefaultThreads(int threads) { g_defaultThreads = threads; }

int TexturePainter::DefaultThreads() {
  if (g_defaultThreads >= 0) return std::clamp(g_defaultThreads, 0, 8);
  // The main thread and a software GL driver want the rest of a small machine.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0 when the count is unknown; the lower bound still gives one
  // thread.
  return std::clamp(cores - 1, 1, 2);
}

TexturePainter& TexturePainter::Shared() {
  static TexturePainter painter;
  return painter;
}

bool TexturePainter::Start(const Texture& texture) {
  if (threadCount_ == 0) return false;
  const std::shared_ptr<TexturePaint>& paint = texture.pendingPaint();
  if (!paint || !paint->MarkQueued()) return false;
  Entry entry{paint, {}};
  // The painter threads round and flush as the main thread does: the same pixels either way.
  std::fegetenv(&entry.env);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stop_) return false;
    queue_.push_back(std::move(entry));
    // One thread is added per queued paint until the limit, so a painter with no work has none.
    if (threads_.size() < static_cast<size_t>(threadCount_)) threads_.emplace_back([this] { Work(); });
  }
  wake_.notify_one();
  return true;
}

int TexturePainter::StartRegistered() {
  const size_t registered = TextureRegistry::Count() + SpriteRegistry::Count();
  if (registered == registeredAt_) return 0;
  registeredAt_ = registered;
  int started = 0;
  for (const std::string& path : TextureRegistry::PathsIn(""))
    if (const auto texture = TextureRegistry::Get(path)) started += Start(*texture) ? 1 : 0;
  // A sprite whose texture was queued above adds nothing to the count, since MarkQueued succeeds
  // once per paint.
  for (const std::string& path : SpriteRegistry::PathsIn(""))
    if (const auto sprite = SpriteRegistry::Get(path))
      if (sprite->texture()) started += Start(*sprite->texture()) ? 1 : 0;
  return started;
}

void TexturePainter::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  // An empty queue is not enough: the last entry may have been taken off and still be painting.
  idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

void TexturePainter::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    Entry entry = std::move(queue_.front());
    queue_.pop_front();
    // Raised under the same lock as the pop, so Wait can't see the gap between the two.
    ++running_;
    lock.unlock();
    // A picture dropped or repainted since it was queued has no one waiting for its pixels.
    if (const std::shared_ptr<TexturePaint> paint = entry.paint.lock()) {
      std::fesetenv(&entry.env);
      // Does nothing if the main thread has already begun this paint.
      paint->RunIfWaiting();
    }
    lock.lock();
    --running_;
    if (queue_.empty() && running_ == 0) idle_.notify_all();
  }
}

}  // namespace engine
