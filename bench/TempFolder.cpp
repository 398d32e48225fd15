/*
 * Makes a uniquely named folder on construction and deletes it with its contents on destruction.
 */
#include "bench/TempFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace bench {

TempFolder::TempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder for " + prefix);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload reports a failed removal without throwing, since an exception leaving
  // a destructor would terminate the program.
  std::filesystem::remove_all(path_, ignored);
}

const std::filesystem::path& TempFolder::OfRun() {
  static const TempFolder run("zarnok-bench");
  return run.path();
}

}  // namespace bench
