#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What reading a whole file gave. Only a regular file up to the reader's limit is read: a pipe
// would block, a device (/dev/zero) never ends.
struct FileRead {
  enum class Status { Read, Missing, Folder, NotAFile, TooLarge, CannotRead };
  Status status = Status::Missing;
  std::string bytes;
  std::string error;  // why nothing was read, in words for the player ("it is a pipe, not a file")
  bool ok() const { return status == Status::Read; }
};

// How FileIO::WriteAtomic writes: the new file's mode, and for crash tests a hook told at each
// step (it may end the process) and a fault that fails the second half of the data with an errno.
struct AtomicWrite {
  enum class Step { TempOpened, HalfWritten, Written, Flushed, Renamed };
  mode_t mode = 0644;
  std::function<void(Step)> step;
  int fault = 0;
};

// Whole-file helpers. Failures return false / nullopt with a reason; nothing throws.
class FileIO {
 public:
  // Limits of the readers: any file, and a text the player hands over (a script, settings).
  static constexpr size_t kReadLimit = size_t{16} << 20;
  static constexpr size_t kTextLimit = size_t{4} << 20;

  // The newest bytes of the file: those an installed FileWriter still holds for it, else the
  // disk's, when it is a regular file of at most `maxBytes`.
  static FileRead Read(const std::filesystem::path& path, size_t maxBytes);
  static std::optional<std::string> ReadAll(const std::filesystem::path& path, size_t maxBytes = kReadLimit);
  // Creates or truncates the file and writes `data` (not crash-safe; see WriteAtomic).
  static bool WriteAll(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);

  // Writes a temporary file of a name of its own in the same folder, flushes it to disk, then
  // renames it over `path`: a crash at any moment leaves the old file or the new one whole. The
  // temporary is always a new file (never an entry found there: a planted link or pipe is not
  // followed), so two writers never share one. The first write of a path in a process removes
  // what killed writes of earlier runs left (RemoveLeftovers).
  static bool WriteAtomic(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr,
                          const AtomicWrite& options = {});
  // WriteAtomic on the installed FileWriter's thread (at once without one). `done` is told how it
  // went on the main thread (at once without a writer); by default a failure is logged.
  static void WriteDurable(const std::filesystem::path& path, std::string data,
                           std::function<void(bool, const std::string&)> done = {});
  // The temporary files beside `path` (".NAME.tmp" and ".NAME.tmp-*").
  static std::vector<std::filesystem::path> Leftovers(const std::filesystem::path& path);
  // Removes the temporary files that writes of other processes left beside `path` (this
  // process's own writes may be running). Safe while this process is the folder's one instance.
  static void RemoveLeftovers(const std::filesystem::path& path);
  // Renames a file that cannot be used to "<name>.unreadable-<local timestamp>" beside it (never
  // deletes it); the new path, or nothing (with the reason) when it could not be moved.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                        std::string* error = nullptr);
  static bool CreateDirectories(const std::filesystem::path& path, std::string* error = nullptr);
  static bool Exists(const std::filesystem::path& path);
  // A plain file name: no separators, not "." or "..", not empty (for names that come from data).
  static bool IsPlainName(std::string_view name);
  // "4 MB", "512 bytes": a limit in words.
  static std::string SizeText(size_t bytes);
};

}  // namespace engine
