/*
 * Reads whole files up to a size limit and replaces them so that an interrupted write cannot leave
 * a half-written one. A read first asks the installed FileWriter for bytes not yet on disk, then
 * checks what sits at the path before and after opening it. An atomic write goes to a temporary
 * file beside the target, is flushed, and is renamed into place. Process-wide state, a running
 * number and the set of paths already written, keeps temporary names distinct and clears old
 * leftovers once per path. Durable writes take the same route when no writer is installed.
 */
#include "engine/platform/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/FileWriter.h"

namespace engine {
namespace {

// The errno value is passed in because a close or unlink made in between may have overwritten
// errno. A null error means the caller wants no reason.
void Fail(std::string* error, const std::string& what, int code) {
  if (error) *error = what + ": " + std::strerror(code);
}

// write may accept only part of the data, so it repeats from where it stopped. On false, errno
// still holds the cause for the caller; empty data succeeds without a call.
bool WriteFd(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// What sits at a path that is not a regular file, in words.
std::string NotAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a file";
}

FileRead Refused(FileRead::Status status, std::string why) {
  FileRead read;
  read.status = status;
  read.error = std::move(why);
  return read;
}

// The type is judged before the size, which is meaningful for regular files. An accepted file
// comes back as status Read with no bytes yet, which Read then fills.
FileRead ByType(const struct stat& st, size_t maxBytes) {
  if (S_ISDIR(st.st_mode)) return Refused(FileRead::Status::Folder, NotAFile(st.st_mode));
  if (!S_ISREG(st.st_mode)) return Refused(FileRead::Status::NotAFile, NotAFile(st.st_mode));
  if (static_cast<unsigned long long>(st.st_size) > maxBytes)
    return Refused(FileRead::Status::TooLarge, "it is larger than " + FileIO::SizeText(maxBytes));
  return Refused(FileRead::Status::Read, {});
}

// "save.json" gives ".save.json.tmp". Creating, finding and removing temporaries all build on this
// prefix, so they must keep sharing it.
std::string TempPrefix(const std::filesystem::path& path) { return "." + path.filename().string() + ".tmp"; }

// Leftovers are cleared once per path and process, before its first write (a forked child is a
// process of its own).
bool FirstWrite(const std::filesystem::path& path) {
  static std::mutex mutex;
  static std::set<std::string> seen;
  static pid_t owner = 0;
  // Writes can come from several threads, so the set and its owner change only under the lock.
  std::lock_guard lock(mutex);
  // A forked child inherits a copy of the set; the differing process id makes it start empty.
  if (owner != ::getpid()) {
    owner = ::getpid();
    seen.clear();
  }
  // Normalised so that "a/./b" and "a/b" are one entry. This works on the text alone: two paths
  // joined by a symbolic link count as different. insert reports true only the first time.
  return seen.insert(std::filesystem::absolute(path).lexically_normal().string()).second;
}

// A new file of a name no other write uses: this process's id and a running number. O_EXCL
// never follows or reuses an entry that is already there (a link or a pipe planted there).
int CreateTemp(const std::filesystem::path& path, mode_t mode, std::filesystem::path& temp) {
  static std::atomic<unsigned long long> counter{0};
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const std::string prefix = TempPrefix(path) + "-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    // For process 4242 the first name would be ".save.json.tmp-4242-0".
    temp = folder / (prefix + std::to_string(counter.fetch_add(1)));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    // Only a taken name is worth another number. Any other error ends the search at once, with
    // errno left for the caller.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::string FileIO::SizeText(size_t bytes) {
  // A larger unit is used only when it divides evenly: 4194304 is "4 MB", but 1536 stays "1536
  // bytes".
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

FileRead FileIO::Read(const std::filesystem::path& path, size_t maxBytes) {
  // Bytes still waiting to be written are newer than the disk's. They are returned whole, without
  // applying maxBytes.
  if (FileWriter* writer = FileWriter::Installed())
    if (std::optional<std::string> pending = writer->Pending(path)) {
      FileRead read;
      read.status = FileRead::Status::Read;
      read.bytes = std::move(*pending);
      return read;
    }
  // Looked at before it is opened: opening a pipe would wait for a writer, a device may act.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return Refused(FileRead::Status::Missing, "it does not exist");
    return Refused(FileRead::Status::CannotRead, std::string("it cannot be opened: ") + std::strerror(errno));
  }
  if (FileRead type = ByType(st, maxBytes); !type.ok()) return type;
  // O_NONBLOCK keeps the open from hanging if a pipe took the file's place after the check, and
  // O_NOCTTY keeps a terminal from becoming the controlling one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // The file may have vanished since the check, which still counts as missing.
    if (errno == ENOENT) return Refused(FileRead::Status::Missing, "it does not exist");
    return Refused(FileRead::Status::CannotRead, std::string("it cannot be opened: ") + std::strerror(errno));
  }
  // What was opened may have replaced what was looked at.
  FileRead read = ::fstat(fd, &st) == 0 ? ByType(st, maxBytes)
                                        : Refused(FileRead::Status::CannotRead,
                                                  std::string("it cannot be looked at: ") + std::strerror(errno));
  char buffer[65536];
  // Skipped when the second check refused the file; the descriptor is closed below either way.
  while (read.ok()) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      read = Refused(FileRead::Status::CannotRead, std::string("it cannot be read: ") + std::strerror(errno));
      break;
    }
    if (n == 0) break;
    // Exactly maxBytes is still accepted. Replacing the result also discards the part already
    // read.
    if (read.bytes.size() + static_cast<size_t>(n) > maxBytes) {  // it grew while it was read
      read = Refused(FileRead::Status::TooLarge, "it is larger than " + SizeText(maxBytes));
      break;
    }
    read.bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return read;
}

std::optional<std::string> FileIO::ReadAll(const std::filesystem::path& path, size_t maxBytes) {
  FileRead read = Read(path, maxBytes);
  if (!read.ok()) return std::nullopt;
  return std::move(read.bytes);
}

bool FileIO::WriteAll(const std::filesystem::path& path, std::string_view data, std::string* error) {
  // Opening already empties the old file, so a failed write leaves it short or empty.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Fail(error, "cannot open " + path.string(), errno);
    return false;
  }
  const bool ok = WriteFd(fd, data);
  if (!ok) Fail(error, "cannot write " + path.string(), errno);
  ::close(fd);
  return ok;
}

std::vector<std::filesystem::path> FileIO::Leftovers(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const std::string temp = TempPrefix(path);
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  // With an error code given, a folder that cannot be opened yields an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // The dash keeps out names that merely begin alike, such as ".save.json.tmpx".
    if (name == temp || name.rfind(temp + "-", 0) == 0) found.push_back(entry.path());
  }
  return found;
}

void FileIO::RemoveLeftovers(const std::filesystem::path& path) {
  const std::string mine = TempPrefix(path) + "-" + std::to_string(::getpid()) + "-";
  std::error_code ec;
  // A leftover that cannot be removed is passed over; it does not stop the write that follows.
  for (const std::filesystem::path& leftover : Leftovers(path))
    if (leftover.filename().string().rfind(mine, 0) != 0) std::filesystem::remove(leftover, ec);
}

bool FileIO::WriteAtomic(const std::filesystem::path& path, std::string_view data, std::string* error,
                         const AtomicWrite& options) {
  auto step = [&](AtomicWrite::Step s) {
    if (options.step) options.step(s);
  };
  if (FirstWrite(path)) RemoveLeftovers(path);
  std::filesystem::path temp;
  // The temporary sits in the target's folder because a rename cannot cross file systems.
  const int fd = CreateTemp(path, options.mode, temp);
  if (fd < 0) {
    Fail(error, "cannot create a temporary file beside " + path.string(), errno);
    return false;
  }
  step(AtomicWrite::Step::TempOpened);
  // Callers save errno and close the descriptor first, then come here to report and delete the
  // temporary. The target is untouched up to this point.
  auto failed = [&](const std::string& what, int code) {
    Fail(error, what, code);
    ::unlink(temp.c_str());
    return false;
  };
  // Written in two parts so that the HalfWritten step sees a truly partial file: 5 bytes are split
  // into 2 and 3.
  const size_t half = data.size() / 2;
  if (!WriteFd(fd, data.substr(0, half))) {
    const int code = errno;
    ::close(fd);
    return failed("cannot write " + path.string(), code);
  }
  step(AtomicWrite::Step::HalfWritten);
  // A set fault skips the second write and is reported as if it were the system's error.
  if (options.fault != 0 || !WriteFd(fd, data.substr(half))) {
    const int code = options.fault != 0 ? options.fault : errno;
    ::close(fd);
    return failed("cannot write " + path.string(), code);
  }
  step(AtomicWrite::Step::Written);
  // Must come before the rename: otherwise a power loss could leave the new name pointing at data
  // that never reached the disk.
  if (::fsync(fd) != 0) {
    const int code = errno;
    ::close(fd);
    return failed("cannot write " + path.string(), code);
  }
  step(AtomicWrite::Step::Flushed);
  // close can still report a delayed write error, so it is checked while the old file is in place.
  if (::close(fd) != 0) return failed("cannot write " + path.string(), errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return failed("cannot replace " + path.string(), errno);
  step(AtomicWrite::Step::Renamed);
  // Make the rename itself durable.
  const std::filesystem::path folder = temp.parent_path();
  // A failure here does not change the result, since the new file has already replaced the old
  // one.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

void FileIO::WriteDurable(const std::filesystem::path& path, std::string data,
                          std::function<void(bool, const std::string&)> done) {
  if (!done)
    done = [path](bool ok, const std::string& error) {
      if (!ok) Log::Error("FileIO: " + path.string() + " was not written: " + error);
    };
  if (FileWriter* writer = FileWriter::Installed()) {
    writer->Write(path, std::move(data), {}, std::move(done));
    return;
  }
  std::string error;
  // Without a writer the caller waits for the disk, and done runs before this returns.
  const bool ok = WriteAtomic(path, data, &error);
  done(ok, error);
}

std::optional<std::filesystem::path> FileIO::MoveAside(const std::filesystem::path& path, std::string* error) {
  // The game's wall clock (which --now sets) when a run is on, else the machine's.
  const DateTime now = Runtime::Exists() ? DateTime::Now() : DateTime::LocalNow();
  char stamp[32];
  // Midnight on 1 January 2019 gives "20190101-000000", so "save.json" becomes
  // "save.json.unreadable-20190101-000000".
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year(), now.month(), now.day(), now.hour(),
                now.minute(), now.second());
  const std::string base = path.string() + ".unreadable-" + stamp;
  std::filesystem::path target = base;
  std::error_code ec;
  // rename would replace an existing file, so a free name is sought, adding "-2", "-3" and so on.
  // symlink_status also sees a link whose target is gone, which exists on the path alone would
  // report as free.
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n)
    target = base + "-" + std::to_string(n);
  std::filesystem::rename(path, target, ec);
  if (ec) {
    if (error) *error = ec.message();
    return std::nullopt;
  }
  return target;
}

bool FileIO::CreateDirectories(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // create_directories also returns false for a folder that was already there, so success is
  // judged by the error code and by the folder's presence.
  if (ec || !std::filesystem::is_directory(path, ec)) {
    if (error) *error = "cannot create folder " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool FileIO::Exists(const std::filesystem::path& path) {
  std::error_code ec;
  // Follows symbolic links, so a dangling one does not exist; a path that cannot be examined also
  // gives false.
  return std::filesystem::exists(path, ec);
}

bool FileIO::IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Both slashes are refused on every platform. A zero byte would cut the name short once it is
  // passed as a C string.
  return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace engine
