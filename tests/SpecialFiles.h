#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace test_support {

// What a hostile or unlucky player may find in place of one of the game's files: a link to a
// device that never ends, a pipe that blocks whoever opens it, a folder, a file beyond the
// reader's limit.
enum class Planted { DeviceLink, Pipe, Folder, Oversized };

inline const std::vector<Planted>& EveryPlanted() {
  static const std::vector<Planted> all = {Planted::DeviceLink, Planted::Pipe, Planted::Folder, Planted::Oversized};
  return all;
}

// Its name in a test's trace, and the words the game gives for it.
inline const char* Name(Planted kind) {
  static const char* const names[] = {"a link to /dev/zero", "a pipe", "a folder", "an oversized file"};
  return names[static_cast<int>(kind)];
}
inline const char* Reason(Planted kind) {
  static const char* const reasons[] = {"it is a device, not a file", "it is a pipe, not a file", "it is a folder",
                                        "it is larger than"};
  return reasons[static_cast<int>(kind)];
}

// Puts `kind` at `path`; an oversized file holds `limit` + 1 bytes.
inline void Plant(const std::filesystem::path& path, Planted kind, size_t limit = 0) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  std::filesystem::create_directories(path.parent_path(), ec);
  switch (kind) {
    case Planted::DeviceLink:
      std::filesystem::create_symlink("/dev/zero", path, ec);
      break;
    case Planted::Pipe:
      ::mkfifo(path.c_str(), 0600);
      break;
    case Planted::Folder:
      std::filesystem::create_directories(path / "inside", ec);
      break;
    case Planted::Oversized:
      std::ofstream(path, std::ios::binary) << std::string(limit + 1, '{');
      break;
  }
}

// What is at `path`, to compare before and after: its kind and, for a file, its bytes.
inline std::string Look(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "nothing";
  if (S_ISLNK(st.st_mode)) return "link to " + std::filesystem::read_symlink(path).string();
  if (S_ISFIFO(st.st_mode)) return "pipe";
  if (S_ISDIR(st.st_mode)) return "folder";
  std::ifstream in(path, std::ios::binary);
  return "file: " + std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace test_support
