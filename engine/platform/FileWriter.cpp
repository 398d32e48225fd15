/*
 * Runs file writes on a single worker thread and hands their outcomes back to whichever thread
 * asks for them. Write stores a job per normalized path in jobs_ and its place in order_; Run
 * takes the front job, writes it with the mutex released and puts the outcome in results_. Deliver
 * empties that list and calls the done callbacks, and Flush waits for an idle worker before
 * delivering. The queues, the busy fields and the results are shared under mutex_.
 */
#include "engine/platform/FileWriter.h"

#include <system_error>

#include "engine/platform/FileIO.h"

namespace engine {
namespace {
FileWriter*& Current() {
  static FileWriter* current = nullptr;
  return current;
}
}  // namespace

// Run may start before this constructor returns, so thread_ has to stay the last member: the mutex
// and queues it uses are then already built.
FileWriter::FileWriter() : thread_([this] { Run(); }) {}

FileWriter::~FileWriter() {
  Flush();
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
  if (Current() == this) Current() = nullptr;
}

std::string FileWriter::Key(const std::filesystem::path& path) {
  // One file under two spellings ("a/../b", relative or not) is one queue entry.
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal().string();
}

void FileWriter::Write(const std::filesystem::path& path, std::string bytes, WriteFn write, DoneFn done) {
  if (!write)
    write = [](const std::filesystem::path& p, std::string_view b, std::string* e) {
      return FileIO::WriteAtomic(p, b, e);
    };
  std::string key = Key(path);
  {
    std::lock_guard lock(mutex_);
    // A path still queued keeps its place in order_ and only its job is replaced, so the done
    // callback of the replaced job is not called. Queuing A, B, A writes B's bytes second and A's
    // newer bytes first.
    auto [it, fresh] = jobs_.try_emplace(key);
    if (fresh) order_.push_back(key);
    it->second = Job{std::move(bytes), std::move(write), std::move(done)};
  }
  wake_.notify_one();
}

std::optional<std::string> FileWriter::Pending(const std::filesystem::path& path) const {
  const std::string key = Key(path);
  std::lock_guard lock(mutex_);
  if (auto it = jobs_.find(key); it != jobs_.end()) return it->second.bytes;
  if (busy_ && busyKey_ == key) return busyBytes_;
  return std::nullopt;
}

bool FileWriter::Flush() {
  {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the worker empties order_ before its last write has run, so
    // busy_ must be false too.
    idle_.wait(lock, [this] { return order_.empty() && !busy_; });
  }
  return Deliver();
}

bool FileWriter::Deliver() {
  std::vector<Result> results;
  {
    std::lock_guard lock(mutex_);
    results.swap(results_);
  }
  bool allOk = true;
  for (Result& r : results) {
    allOk = allOk && r.ok;
    if (r.done) r.done(r.ok, r.error);
  }
  return allOk;
}

int FileWriter::failures() const {
  std::lock_guard lock(mutex_);
  return failures_;
}

void FileWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !order_.empty(); });
    if (order_.empty()) return;  // stopping with nothing left
    const std::string key = std::move(order_.front());
    order_.pop_front();
    auto it = jobs_.find(key);
    Job job = std::move(it->second);
    jobs_.erase(it);
    busy_ = true;
    busyKey_ = key;
    // Once the job has left jobs_, this copy lets Pending answer during the unlocked write.
    busyBytes_ = job.bytes;
    lock.unlock();
    std::string error;
    const bool ok = job.write(key, job.bytes, &error);
    lock.lock();
    busy_ = false;
    busyBytes_.clear();
    if (!ok) ++failures_;
    results_.push_back(Result{std::move(job.done), ok, std::move(error)});
    if (order_.empty()) idle_.notify_all();
  }
}

void FileWriter::Install(FileWriter* writer) { Current() = writer; }

FileWriter* FileWriter::Installed() { return Current(); }

}  // namespace engine
