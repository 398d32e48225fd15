#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

// Durable file writes on one thread of their own, so a frame never waits for the disk's flush.
// Each path keeps only its newest bytes until the thread takes them (coalesced); paths are
// written in the order they were first queued. Reads go through Pending first, so a reader sees
// the newest bytes even before they reach the disk. How a write went is told on the thread that
// calls Deliver (the main thread): a failed write is reported there, never dropped.
//
// While one writer is installed (Install), FileIO::WriteDurable and the save go through it;
// without one they write at once, as before.
class FileWriter {
 public:
  // Writes `bytes` to `path` durably; false with a reason on failure.
  using WriteFn = std::function<bool(const std::filesystem::path&, std::string_view, std::string*)>;
  // Told once per write that ran: ok, and the reason when not.
  using DoneFn = std::function<void(bool, const std::string&)>;

  FileWriter();
  // Writes what is still queued, then stops the thread.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Queues the bytes for `path` (replacing bytes of it not yet taken). `write` does the work on
  // the writer's thread (FileIO::WriteAtomic when empty); `done` runs at the next Deliver.
  void Write(const std::filesystem::path& path, std::string bytes, WriteFn write = {}, DoneFn done = {});
  // The newest bytes for `path` not yet on the disk.
  std::optional<std::string> Pending(const std::filesystem::path& path) const;
  // Waits until everything queued so far is written, then delivers. True when every write
  // delivered here worked.
  bool Flush();
  // Runs the done callbacks of finished writes; true when every one of them worked.
  bool Deliver();
  // Writes that finished and failed since the writer began.
  int failures() const;

  static void Install(FileWriter* writer);
  static FileWriter* Installed();

 private:
  struct Job {
    std::string bytes;
    WriteFn write;
    DoneFn done;
  };
  struct Result {
    DoneFn done;
    bool ok = false;
    std::string error;
  };
  void Run();
  static std::string Key(const std::filesystem::path& path);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::string> order_;    // queued paths, first queued first
  std::map<std::string, Job> jobs_;  // queued bytes per path
  std::string busyKey_;              // the path being written now
  std::string busyBytes_;            // and its bytes, still pending for readers
  bool busy_ = false;
  bool stop_ = false;
  std::vector<Result> results_;
  int failures_ = 0;
  std::thread thread_;
};

}  // namespace engine
