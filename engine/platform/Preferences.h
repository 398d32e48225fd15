#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A typed key-value store (int, float, string) kept in a JSON file. Every change is written at
// once, atomically (on the installed FileWriter's thread when there is one). A value read as
// another type than it was stored gives the default.
//
// The file is treated as the save is: one that cannot be read (permissions, a pipe or a folder in
// its place) is left as it is, the store plays on defaults in memory and never writes; one that
// is damaged (not a JSON object, larger than kMaxFileBytes) is moved aside and the store starts
// empty. Either way the player is told in one line that names the file.
class Preferences {
 public:
  // A store holds a few small values; no file the game wrote comes near this.
  static constexpr size_t kMaxFileBytes = size_t{1} << 20;
  // Entries of the file that this run never reads or sets are carried into its rewrites only up
  // to these bounds (the first ones in key order), so a file stuffed with keys costs nothing.
  static constexpr size_t kCarriedEntries = 64;
  static constexpr size_t kCarriedBytes = size_t{16} << 10;

  explicit Preferences(std::filesystem::path file);
  // As if `file` held `text` (for readers of outside bytes such as a fuzzer); nothing is read.
  Preferences(std::filesystem::path file, std::string_view text);

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  const std::filesystem::path& file() const { return file_; }
  // False when the file was there but could not be read: changes stay in memory.
  bool writable() const { return !readOnly_; }

 private:
  using Value = std::variant<int, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  // The entry of `key`, taken into the carried ones when it was only in the file.
  Value* Find(std::string_view key) const;
  void Put(std::string_view key, Value value);
  void Write() const;
  bool Parse(std::string_view text);
  void Open();

  std::filesystem::path file_;
  mutable Values values_;   // written at every change
  mutable Values dormant_;  // read from the file beyond the carried bounds, untouched so far
  bool readOnly_ = false;
};

}  // namespace engine
