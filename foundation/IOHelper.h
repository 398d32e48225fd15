#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Crypto.h"
#include "foundation/SaveDataCom.h"

// What reading the save file gave: the record and its JSON text, or why there is none.
struct SaveFileRead {
  bool exists = false;
  // Something is at the path but could not be opened or read (permissions, an I/O error, a
  // folder in its place): it is not known to be broken and must be left as it is.
  bool cannotRead = false;
  std::optional<SaveDataCom> record;
  std::string json;   // the decrypted text, when decryption worked
  std::string error;  // empty when the record was read
};

// The save file's operations: the record as JSON (the exact save writer), encrypted with
// AES-256-ECB/PKCS7 and stored as Base64 text. Writes are crash-safe: a temporary file in the same
// folder is written, flushed and renamed over the file, so the old or the new file stays whole.
class IOHelper {
 public:
  // The largest save file read: a whole played record is a few KB, so anything larger is not one
  // (and a device in its place would never end).
  static constexpr size_t kMaxFileBytes = size_t{1} << 20;

  // Serialise, encrypt, then replace the file. False (and the old file untouched) on failure.
  static bool SetData(const std::string& path, const SaveDataCom& record, std::string* error = nullptr);
  // As SetData, but the file is written on the installed engine::FileWriter's thread when there
  // is one. False (with the reason, `done` not called) when nothing was written or queued;
  // otherwise `done` is told how the write went, on the main thread (at once without a writer).
  using WriteDone = std::function<void(bool, const std::string&)>;
  static bool SetDataLater(const std::string& path, const SaveDataCom& record, WriteDone done,
                           std::string* error = nullptr);
  // The newest record: the bytes still queued for the path when there are any, else the file's.
  static SaveFileRead GetData(const std::string& path);
  // The record from the file's text (Base64 of the ciphertext), as GetData reads it.
  static SaveFileRead ReadText(std::string_view text);
  // True only when nothing at all is at the path (not when it cannot be looked at) and nothing is
  // queued for it.
  static bool Missing(const std::string& path);
  static bool CreateDirectory(const std::string& path, std::string* error = nullptr);

  static std::string SerializeObject(const SaveDataCom& record);
  static std::optional<SaveDataCom> DeserializeObject(std::string_view text, std::string* error = nullptr);
  // Base64 of the AES-256-ECB/PKCS7 ciphertext of the text's bytes, and back.
  static engine::CryptoResult RijndaelEncrypt(std::string_view text, std::string_view key);
  static engine::CryptoResult RijndaelDecrypt(std::string_view base64Text, std::string_view key);

  // The save key: the platform's saveKey setting (its built-in default without a platform).
  static std::string SaveKey();

  // Renames an unreadable file to "<name>.unreadable-<local timestamp>" beside it (never
  // deletes it); the new path, or nothing when it could not be moved.
  static std::optional<std::string> MoveAside(const std::string& path, std::string* error = nullptr);

  // The steps of a write, for crash tests: a hook may end the process at any of them.
  enum class WriteStep { Encrypted, TempOpened, HalfWritten, Written, Flushed, Renamed };
  using WriteStepHook = std::function<void(WriteStep)>;
  static void SetWriteStepHook(WriteStepHook hook);
  // While not 0, writing the second half of the text fails with this errno (ENOSPC: a disk that
  // fills up during the write), as a test's stand-in for a full or failing disk.
  static void SetWriteFault(int errnoValue);

 private:
  static std::optional<std::string> FileText(const SaveDataCom& record, std::string* error);
};
