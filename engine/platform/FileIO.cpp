#include "engine/platform/FileIO.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/FileWriter.h"

namespace engine {
namespace {

void Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
}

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

}  // namespace

std::optional<std::string> FileIO::ReadAll(const std::filesystem::path& path) {
  if (FileWriter* writer = FileWriter::Installed())
    if (std::optional<std::string> pending = writer->Pending(path)) return pending;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

bool FileIO::WriteAll(const std::filesystem::path& path, std::string_view data, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Fail(error, "cannot open " + path.string());
    return false;
  }
  const bool ok = WriteFd(fd, data);
  if (!ok) Fail(error, "cannot write " + path.string());
  ::close(fd);
  return ok;
}

std::filesystem::path FileIO::TempPath(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::string name = path.filename().string();
  name.insert(0, 1, '.');
  name.append(".tmp");
  return folder / name;
}

void FileIO::RemoveLeftovers(const std::filesystem::path& path) {
  const std::filesystem::path temp = TempPath(path);
  const std::string older = temp.filename().string() + "-";
  std::error_code ec;
  std::filesystem::remove(temp, ec);
  for (const auto& entry : std::filesystem::directory_iterator(temp.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(older, 0) == 0) std::filesystem::remove(entry.path(), ec);
  }
}

bool FileIO::WriteAtomic(const std::filesystem::path& path, std::string_view data, std::string* error) {
  const std::filesystem::path temp = TempPath(path);
  const std::filesystem::path folder = temp.parent_path();
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Fail(error, "cannot create " + temp.string());
    return false;
  }
  if (!WriteFd(fd, data) || ::fsync(fd) != 0) {
    Fail(error, "cannot write " + temp.string());
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    Fail(error, "cannot close " + temp.string());
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    Fail(error, "cannot replace " + path.string());
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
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
  const bool ok = WriteAtomic(path, data, &error);
  done(ok, error);
}

bool FileIO::CreateDirectories(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec || !std::filesystem::is_directory(path, ec)) {
    if (error) *error = "cannot create folder " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool FileIO::Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool FileIO::IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace engine
