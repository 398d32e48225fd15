#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvok {

// Byte files by name in the app's persistent data folder. Only plain names are taken: a name
// with a path separator, a "..", or nothing in it is refused, so no name reaches outside the folder.
class Archive {
 public:
  static bool IsAcceptedName(std::string_view name);
  // The file's bytes; none when the name is refused or the file cannot be read.
  static std::optional<std::string> Read(std::string_view name);
  // Replaces the file whole; false when the name is refused or the write fails.
  static bool Write(std::string_view name, std::string_view bytes);
};

}  // namespace tarvok
