#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// One run per data folder: an exclusive lock on the file "instance.lock" in it, held while the
// object lives. The system lets it go however the process ends (a kill included), so a crashed
// run never keeps the next one out. The file itself stays, empty (two runs leave alike folders);
// only the lock on it counts.
class InstanceLock {
 public:
  static constexpr const char* kFileName = "instance.lock";

  // The lock of `folder`, or null with the reason in words (another run holds it, or what is at
  // the lock file's place is not a file: a link or a pipe is neither followed nor used).
  static std::unique_ptr<InstanceLock> Take(const std::filesystem::path& folder, std::string* error = nullptr);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
