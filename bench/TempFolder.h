#pragma once

#include <filesystem>
#include <string>

namespace bench {

// A folder of its own under the system's temporary folder (mkdtemp), removed with the object.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

  // One folder for the whole run, made on first use and removed when the bench exits.
  static const std::filesystem::path& OfRun();

 private:
  std::filesystem::path path_;
};

}  // namespace bench
