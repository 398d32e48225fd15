#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// The process id the holder wrote into the file, when it reads as one.
std::string Holder(int fd) {
  char text[24] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return {};
  std::string id(text, static_cast<size_t>(n));
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) return {};
  return id;
}

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::Take(const std::filesystem::path& folder, std::string* error) {
  const std::filesystem::path file = folder / kFileName;
  // O_NOFOLLOW: a link planted at the lock's place is refused, not followed; O_NONBLOCK: a pipe
  // there does not hold the start up.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == ELOOP)
      Fail(error, "the lock file " + file.string() + " is a link, not a file");
    else
      Fail(error, "the lock file " + file.string() + " cannot be opened: " + std::strerror(errno));
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    Fail(error, "the lock file " + file.string() + " is not a file");
    ::close(fd);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int code = errno;
    if (code == EWOULDBLOCK) {
      const std::string holder = Holder(fd);
      Fail(error, "the game is already running on the data folder " + folder.string() +
                      (holder.empty() ? std::string() : " (process " + holder + ")") +
                      "; only one run at a time may use it");
    } else {
      Fail(error, "the data folder " + folder.string() + " cannot be locked: " + std::strerror(code));
    }
    ::close(fd);
    return nullptr;
  }
  // Who holds it, for the message of a second start; the lock holds without the note too.
  const std::string id = std::to_string(::getpid()) + "\n";
  const bool noted = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, id.data(), id.size(), 0) == ssize_t(id.size());
  (void)noted;
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() { ::close(fd_); }

}  // namespace engine
