#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A typed key-value store (int, float, string) kept in a JSON file. Every change is written at
// once, atomically
// (on the installed FileWriter's thread when there is one). A value read as another type than it was stored gives the
// default.
class Preferences {
 public:
  // Loads the file when it exists; an unreadable file is logged and the store starts empty.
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

 private:
  using Value = std::variant<int, float, std::string>;
  void Put(std::string_view key, Value value);
  void Write() const;
  void Load(std::string_view text);

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
