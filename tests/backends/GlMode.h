#pragma once

#include <string>
#include <vector>

#include "engine/backends/Window.h"

namespace backends_test {

// The OpenGL the window tests run in: ZARNOK_TEST_GL=es (CTest's "gles." copies of the window
// tests) asks for OpenGL ES 3.0, anything else for desktop OpenGL 3.3 core.
bool TestingEs();
engine::backends::GlApi TestGlApi();
// The game's settings for that mode ("--set gl=es"; none for desktop, the default).
std::vector<std::string> GlArguments();

}  // namespace backends_test
