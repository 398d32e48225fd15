/*
 * Turns one environment variable into an API choice for windows and matching game arguments, so
 * both follow the same test.
 */
#include "tests/backends/GlMode.h"

#include <cstdlib>
#include <string>

namespace backends_test {

bool TestingEs() {
  const char* mode = std::getenv("ZARNOK_TEST_GL");
  // An unset variable gives null, which std::string cannot take.
  return mode && std::string(mode) == "es";
}

engine::backends::GlApi TestGlApi() {
  return TestingEs() ? engine::backends::GlApi::Es : engine::backends::GlApi::Desktop;
}

std::vector<std::string> GlArguments() {
  if (TestingEs()) return {"--set", "gl=es"};
  return {};
}

}  // namespace backends_test
