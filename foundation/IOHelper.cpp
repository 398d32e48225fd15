#include "foundation/IOHelper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/platform/DateTime.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SaveJsonWriter.h"
#include "foundation/SaveDataJson.h"

namespace {

IOHelper::WriteStepHook& Hook() {
  static IOHelper::WriteStepHook hook;
  return hook;
}

int& Fault() {
  static int fault = 0;
  return fault;
}

void Step(IOHelper::WriteStep step) {
  if (Hook()) Hook()(step);
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why) + (errno ? std::string(": ") + std::strerror(errno) : std::string());
  return false;
}

bool WriteBytes(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool WriteAtomic(const std::string& path, std::string_view data, std::string* error) {
  const std::string temp = IOHelper::TempPath(path);
  errno = 0;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return Fail(error, "cannot create " + temp);
  Step(IOHelper::WriteStep::TempOpened);
  const size_t half = data.size() / 2;
  bool ok = WriteBytes(fd, data.substr(0, half));
  if (ok) Step(IOHelper::WriteStep::HalfWritten);
  if (ok && Fault() != 0) {
    errno = Fault();
    ok = false;
  }
  ok = ok && WriteBytes(fd, data.substr(half));
  if (ok) Step(IOHelper::WriteStep::Written);
  ok = ok && ::fsync(fd) == 0;
  if (ok) Step(IOHelper::WriteStep::Flushed);
  if (::close(fd) != 0) ok = false;
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    const bool result = Fail(error, "cannot write " + path);
    ::unlink(temp.c_str());
    return result;
  }
  Step(IOHelper::WriteStep::Renamed);
  // The rename itself reaches the disk with the folder.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

template <class T>
void WriteMember(engine::SaveJsonWriter& w, std::string_view name, const T& member) {
  w.Member(name, member);
}

}  // namespace

std::string IOHelper::TempPath(const std::string& path) { return engine::FileIO::TempPath(path).string(); }

void IOHelper::SetWriteStepHook(WriteStepHook hook) { Hook() = std::move(hook); }

void IOHelper::SetWriteFault(int errnoValue) { Fault() = errnoValue; }

std::string IOHelper::SaveKey() {
  if (engine::Platform::Started()) return engine::Platform::Get().settings().saveKey.reveal();
  return engine::PlatformSettings{}.saveKey.reveal();
}

std::string IOHelper::SerializeObject(const SaveDataCom& record) {
  engine::SaveJsonWriter w;
  w.BeginObject();
  record.ForEachMember([&](std::string_view name, const auto& member) { WriteMember(w, name, member); });
  w.EndObject();
  return w.TakeText();
}

std::optional<SaveDataCom> IOHelper::DeserializeObject(std::string_view text, std::string* error) {
  return SaveDataJson::Read(text, error);
}

engine::CryptoResult IOHelper::RijndaelEncrypt(std::string_view text, std::string_view key) {
  return engine::Crypto::EncryptToBase64(text, key);
}

engine::CryptoResult IOHelper::RijndaelDecrypt(std::string_view base64Text, std::string_view key) {
  return engine::Crypto::DecryptFromBase64(base64Text, key);
}

bool IOHelper::SetData(const std::string& path, const SaveDataCom& record, std::string* error) {
  // The whole text is ready before the file is touched.
  const engine::CryptoResult encrypted = RijndaelEncrypt(SerializeObject(record), SaveKey());
  if (!encrypted) {
    if (error) *error = "cannot encrypt the record: " + encrypted.error;
    return false;
  }
  Step(WriteStep::Encrypted);
  return WriteAtomic(path, encrypted.bytes, error);
}

bool IOHelper::SetDataLater(const std::string& path, const SaveDataCom& record, WriteDone done, std::string* error) {
  engine::FileWriter* writer = engine::FileWriter::Installed();
  if (!writer) {
    if (!SetData(path, record, error)) return false;
    if (done) done(true, {});
    return true;
  }
  engine::CryptoResult encrypted = RijndaelEncrypt(SerializeObject(record), SaveKey());
  if (!encrypted) {
    if (error) *error = "cannot encrypt the record: " + encrypted.error;
    return false;
  }
  Step(WriteStep::Encrypted);
  writer->Write(
      path, std::move(encrypted.bytes),
      [](const std::filesystem::path& p, std::string_view bytes, std::string* why) {
        return WriteAtomic(p.string(), bytes, why);
      },
      std::move(done));
  return true;
}

bool IOHelper::Missing(const std::string& path) {
  if (engine::FileWriter* writer = engine::FileWriter::Installed())
    if (writer->Pending(path)) return false;
  struct stat st {};
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

SaveFileRead IOHelper::GetData(const std::string& path) {
  if (engine::FileWriter* writer = engine::FileWriter::Installed())
    if (std::optional<std::string> pending = writer->Pending(path)) return ReadText(*pending);
  SaveFileRead read;
  errno = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    read.error = "no file";
    return read;
  }
  read.exists = true;
  auto unreadable = [&](const std::string& why) {
    read.cannotRead = true;
    read.error = why;
    if (fd >= 0) ::close(fd);
    return read;
  };
  if (fd < 0) return unreadable(std::string("it cannot be opened: ") + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) return unreadable(std::string("it cannot be looked at: ") + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return unreadable("it is a folder, not a save file");
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return unreadable(std::string("it cannot be read: ") + std::strerror(errno));
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  SaveFileRead result = ReadText(text);
  result.exists = true;
  return result;
}

SaveFileRead IOHelper::ReadText(std::string_view text) {
  SaveFileRead read;
  read.exists = true;
  if (text.empty()) {
    read.error = "the file is empty";
    return read;
  }
  engine::CryptoResult plain = RijndaelDecrypt(text, SaveKey());
  if (!plain) {
    read.error = "cannot decrypt the file: " + plain.error;
    return read;
  }
  read.json = std::move(plain.bytes);
  std::string why;
  read.record = DeserializeObject(read.json, &why);
  if (!read.record) read.error = "the text is not a save record: " + why;
  return read;
}

bool IOHelper::CreateDirectory(const std::string& path, std::string* error) {
  return engine::FileIO::CreateDirectories(path, error);
}

std::optional<std::string> IOHelper::MoveAside(const std::string& path, std::string* error) {
  const engine::DateTime now = engine::DateTime::Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year(), now.month(), now.day(), now.hour(),
                now.minute(), now.second());
  const std::string base = path + ".unreadable-" + stamp;
  std::string target = base;
  for (int n = 2; engine::FileIO::Exists(target); ++n) target = base + "-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(path, target, ec);
  if (ec) {
    if (error) *error = ec.message();
    return std::nullopt;
  }
  return target;
}
