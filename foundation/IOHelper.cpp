/*
 * Saves and loads the game record as encrypted Base64 text in one file. Saving turns the record
 * into JSON and then into cipher text in memory, and only then starts an atomic file write, either
 * directly or through the installed writer. Loading goes the other way: the file's bytes are
 * decrypted, then parsed, and each stage that fails leaves its own error text. Both directions ask
 * SaveKey for the key, so the setting must be the same for a file to be read back. The step hook
 * and the fault value are shared by all writes in the process.
 */
#include "foundation/IOHelper.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "engine/platform/FileIO.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SaveJsonWriter.h"
#include "foundation/SaveDataJson.h"

namespace {

// A static inside a function is built on first use, so the hook can be set or called without
// depending on start-up order. The returned reference lets the setter and Step share one object.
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

bool WriteAtomic(const std::string& path, std::string_view data, std::string* error) {
  engine::AtomicWrite options;
  // Read and write for the file's owner, nothing for anyone else.
  options.mode = 0600;
  // The fault is read when the write runs, not when it is queued, so a change made in between
  // applies to a queued write.
  options.fault = Fault();
  // Passes the engine's steps on under this class's names. Encrypted has no case here because
  // FileText reports it before the file write begins.
  options.step = [](engine::AtomicWrite::Step step) {
    switch (step) {
      case engine::AtomicWrite::Step::TempOpened:
        return Step(IOHelper::WriteStep::TempOpened);
      case engine::AtomicWrite::Step::HalfWritten:
        return Step(IOHelper::WriteStep::HalfWritten);
      case engine::AtomicWrite::Step::Written:
        return Step(IOHelper::WriteStep::Written);
      case engine::AtomicWrite::Step::Flushed:
        return Step(IOHelper::WriteStep::Flushed);
      case engine::AtomicWrite::Step::Renamed:
        return Step(IOHelper::WriteStep::Renamed);
    }
  };
  return engine::FileIO::WriteAtomic(path, data, error, options);
}

template <class T>
void WriteMember(engine::SaveJsonWriter& w, std::string_view name, const T& member) {
  w.Member(name, member);
}

}  // namespace

void IOHelper::SetWriteStepHook(WriteStepHook hook) { Hook() = std::move(hook); }

void IOHelper::SetWriteFault(int errnoValue) { Fault() = errnoValue; }

std::string IOHelper::SaveKey() {
  if (engine::Platform::Started()) return engine::Platform::Get().settings().saveKey.reveal();
  return engine::PlatformSettings{}.saveKey.reveal();
}

std::string IOHelper::SerializeObject(const SaveDataCom& record) {
  engine::SaveJsonWriter w;
  w.BeginObject();
  // The lambda is generic because the members differ in type; each reaches the writer with its own
  // type.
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

// The file's whole text, ready before the file is touched.
std::optional<std::string> IOHelper::FileText(const SaveDataCom& record, std::string* error) {
  engine::CryptoResult encrypted = RijndaelEncrypt(SerializeObject(record), SaveKey());
  if (!encrypted) {
    if (error) *error = "cannot encrypt the record: " + encrypted.error;
    return std::nullopt;
  }
  Step(WriteStep::Encrypted);
  return std::move(encrypted.bytes);
}

bool IOHelper::SetData(const std::string& path, const SaveDataCom& record, std::string* error) {
  const std::optional<std::string> text = FileText(record, error);
  // A failed encryption ends here, before the old file is touched.
  return text && WriteAtomic(path, *text, error);
}

bool IOHelper::SetDataLater(const std::string& path, const SaveDataCom& record, WriteDone done, std::string* error) {
  engine::FileWriter* writer = engine::FileWriter::Installed();
  if (!writer) {
    // Without a writer the file is written within this call: a failure is returned and `done` is
    // not called, a success calls `done` before returning.
    if (!SetData(path, record, error)) return false;
    if (done) done(true, {});
    return true;
  }
  // The text is made before queuing, so later changes to the record cannot reach the queued write,
  // and an encryption failure can still be returned to the caller.
  std::optional<std::string> text = FileText(record, error);
  if (!text) return false;
  // From here true means queued, not written; a disk error is reported through `done`. The write
  // function captures nothing, so it holds no reference to this call's locals when it runs later.
  writer->Write(
      path, std::move(*text),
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
  // lstat does not follow links, so a link whose target is gone still counts as present. Other
  // errors, such as EACCES on a parent folder, also give false, because they don't prove that the
  // path is empty.
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

SaveFileRead IOHelper::GetData(const std::string& path) {
  engine::FileRead file = engine::FileIO::Read(path, kMaxFileBytes);
  SaveFileRead read;
  switch (file.status) {
    case engine::FileRead::Status::Read:
      break;
    case engine::FileRead::Status::Missing:
      read.error = "no file";
      return read;
    case engine::FileRead::Status::Folder:
      file.error = "it is a folder, not a save file";
      [[fallthrough]];
    case engine::FileRead::Status::NotAFile:
    case engine::FileRead::Status::CannotRead:
      // Not known to be broken: it is left as it is.
      read.exists = true;
      // Tells the caller that the content was never seen, as opposed to seen and found bad.
      read.cannotRead = true;
      read.error = std::move(file.error);
      return read;
    // `cannotRead` stays false here, unlike in the cases above: the size alone rules the file out
    // as a save.
    case engine::FileRead::Status::TooLarge:
      read.exists = true;
      read.error = std::move(file.error);
      return read;
  }
  return ReadText(file.bytes);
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
  // The decrypted text is kept even when parsing fails below, so a result can have `json` but no
  // `record`.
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
  if (std::optional<std::filesystem::path> aside = engine::FileIO::MoveAside(path, error)) return aside->string();
  return std::nullopt;
}
