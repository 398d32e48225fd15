#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace test_support {

// A file its reader may not open while the object lives, in a folder the reader may still write
// (a player's own file with its permissions taken away). As root, who opens every file, the
// process acts as another user (65534) that owns `root`'s tree; otherwise the file loses its
// permissions.
class UnreadableFile {
 public:
  UnreadableFile(const std::filesystem::path& root, const std::filesystem::path& file) : root_(root), file_(file) {
    ::chmod(file_.c_str(), 0);
    if (::geteuid() == 0) {
      Own(kOther);
      asOther_ = ::seteuid(kOther) == 0;
    }
  }
  ~UnreadableFile() {
    if (asOther_ && ::seteuid(0) == 0) Own(0);
    ::chmod(file_.c_str(), 0600);
  }
  UnreadableFile(const UnreadableFile&) = delete;
  UnreadableFile& operator=(const UnreadableFile&) = delete;

 private:
  static constexpr uid_t kOther = 65534;
  void Own(uid_t user) {
    std::error_code ec;
    if (::lchown(root_.c_str(), user, user) != 0) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ec))
      if (::lchown(entry.path().c_str(), user, user) != 0) return;
  }
  std::filesystem::path root_, file_;
  bool asOther_ = false;
};

}  // namespace test_support
