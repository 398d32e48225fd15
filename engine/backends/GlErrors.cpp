#include "engine/backends/GlErrors.h"

#include <epoxy/gl.h>

#include <cstdio>

namespace engine::backends {
namespace {
std::string& FirstMessage() {
  static std::string message;
  return message;
}

void GLAPIENTRY Heard(GLenum /*source*/, GLenum type, GLuint /*id*/, GLenum /*severity*/, GLsizei length,
                      const GLchar* message, const void* /*user*/) {
  if (type != GL_DEBUG_TYPE_ERROR || !message || !FirstMessage().empty()) return;
  FirstMessage() = length >= 0 ? std::string(message, static_cast<size_t>(length)) : std::string(message);
}

// Every error flag set, the first one's code (GL_NO_ERROR when none).
GLenum DrainFlags() {
  GLenum first = GL_NO_ERROR;
  // A lost context keeps answering with an error: a bound, not a loop until it stops.
  for (int i = 0; i < 16; ++i) {
    const GLenum e = glGetError();
    if (e == GL_NO_ERROR) break;
    if (first == GL_NO_ERROR) first = e;
  }
  return first;
}
}  // namespace

void GlErrors::Install() {
  const bool es = !epoxy_is_desktop_gl();
  const bool khr = epoxy_has_gl_extension("GL_KHR_debug");
  const bool plain = epoxy_gl_version() >= (es ? 32 : 43) || (!es && khr);
  if (plain) {
    glDebugMessageCallback(&Heard, nullptr);
    glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_FALSE);
    glDebugMessageControl(GL_DONT_CARE, GL_DEBUG_TYPE_ERROR, GL_DONT_CARE, 0, nullptr, GL_TRUE);
  } else if (khr) {
    // OpenGL ES before 3.2 names the extension's functions with its suffix.
    glDebugMessageCallbackKHR(&Heard, nullptr);
    glDebugMessageControlKHR(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_FALSE);
    glDebugMessageControlKHR(GL_DONT_CARE, GL_DEBUG_TYPE_ERROR_KHR, GL_DONT_CARE, 0, nullptr, GL_TRUE);
  }
  if (plain || khr) {
    glEnable(GL_DEBUG_OUTPUT);  // the same numbers as the _KHR names
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
  }
  Clear();
}

std::string GlErrors::Take() {
  const GLenum code = DrainFlags();
  std::string message;
  message.swap(FirstMessage());
  if (code == GL_NO_ERROR && message.empty()) return {};
  if (!message.empty()) return message;
  return Name(code) + " (the driver does not say in which call)";
}

void GlErrors::Clear() {
  DrainFlags();
  FirstMessage().clear();
}

std::string GlErrors::Name(unsigned code) {
  switch (code) {
    case GL_INVALID_ENUM:
      return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
      return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
      return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
      return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
      return "GL_OUT_OF_MEMORY";
    default: {
      char hex[16];
      std::snprintf(hex, sizeof hex, "0x%04X", code);
      return std::string("GL error ") + hex;
    }
  }
}

}  // namespace engine::backends
