#pragma once

#include <string>

namespace engine::backends {

// GL errors as faults. Where the driver has debug output (OpenGL 4.3, OpenGL ES 3.2, KHR_debug)
// its error messages are kept, and they name the call ("GL_INVALID_ENUM in glGetIntegerv(...)");
// elsewhere glGetError says only which error it was.
class GlErrors {
 public:
  // For the current context (once per context).
  static void Install();
  // The first error since the last Take or Clear, described; empty when there was none. Every
  // error waiting is taken.
  static std::string Take();
  // Forgets the errors made on purpose (a probe the driver may refuse).
  static void Clear();
  // "GL_INVALID_ENUM" and the others; the number for an unknown code.
  static std::string Name(unsigned code);
};

}  // namespace engine::backends
