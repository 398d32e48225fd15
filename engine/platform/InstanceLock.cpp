/*
 * Guards a data folder with an exclusive flock whose lifetime is that of the returned object. Take
 * opens the file, checks its kind and then locks it; a failure at any step reports a reason and
 * returns null, with an opened descriptor closed first. On success the object owns the descriptor,
 * and closing it in the destructor releases the lock.
 */
#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

void Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
}

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::Take(const std::filesystem::path& folder, std::string* error) {
  const std::filesystem::path file = folder / kFileName;
  // O_NOFOLLOW: a link planted at the lock's place is refused, not followed; O_NONBLOCK: a pipe
  // there does not hold the start up.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    // errno is copied before the message is built, since the string work may change it.
    const int code = errno;
    if (code == ELOOP)
      Fail(error, "the lock file " + file.string() + " is a link, not a file");
    else
      Fail(error, "the lock file " + file.string() + " cannot be opened: " + std::strerror(code));
    return nullptr;
  }
  struct stat st {};
  // Checking the opened descriptor rather than the path ensures that the file examined is the one
  // locked below.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    Fail(error, "the lock file " + file.string() + " is not a file");
    ::close(fd);
    return nullptr;
  }
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other run
  // to end.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int code = errno;
    if (code == EWOULDBLOCK)
      Fail(error,
           "the game is already running on the data folder " + folder.string() + "; only one run at a time may use it");
    else
      Fail(error, "the data folder " + folder.string() + " cannot be locked: " + std::strerror(code));
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() { ::close(fd_); }

}  // namespace engine
