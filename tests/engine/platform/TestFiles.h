/*
 * Gives the platform tests the path of a named fixture and the shared TempFolder in one namespace.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include "tests/TempFolder.h"

namespace platform_test {

inline std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(ZARNOK_SOURCE_DIR) / "tests/engine/platform/fixtures" / name;
}

using test_support::TempFolder;

}  // namespace platform_test
