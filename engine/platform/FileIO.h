#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file helpers. Failures return false / nullopt with a reason; nothing throws.
class FileIO {
 public:
  // The newest bytes of the file: those an installed FileWriter still holds for it, else the disk's.
  static std::optional<std::string> ReadAll(const std::filesystem::path& path);
  // Creates or truncates the file and writes `data` (not crash-safe; see WriteAtomic).
  static bool WriteAll(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);
  // Writes a temporary file in the same folder, flushes it to disk, then renames it over
  // `path`: a crash at any moment leaves the old file or the new one whole.
  static bool WriteAtomic(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);
  // WriteAtomic on the installed FileWriter's thread (at once without one). `done` is told how it
  // went on the main thread (at once without a writer); by default a failure is logged.
  static void WriteDurable(const std::filesystem::path& path, std::string data,
                           std::function<void(bool, const std::string&)> done = {});
  // The one temporary file a write of `path` goes through (".NAME.tmp" beside it): a write killed
  // half way leaves at most this file, and the next write takes it over.
  static std::filesystem::path TempPath(const std::filesystem::path& path);
  // Removes what killed writes of `path` left beside it: its temporary file and the per-process
  // temporary files (".NAME.tmp-*") of earlier builds.
  static void RemoveLeftovers(const std::filesystem::path& path);
  static bool CreateDirectories(const std::filesystem::path& path, std::string* error = nullptr);
  static bool Exists(const std::filesystem::path& path);
  // A plain file name: no separators, not "." or "..", not empty (for names that come from data).
  static bool IsPlainName(std::string_view name);
};

}  // namespace engine
