/*
 * Compiles and links a vertex and a fragment shader into one GL program and owns it until it is
 * rebuilt or destroyed. Build puts the version line and the defines before each source, and keeps
 * the id only if the link succeeds. A step that fails leaves its log in error_ and no program
 * behind. Building and destruction both need the context current.
 */
#include "engine/backends/GlProgram.h"

#include <vector>

namespace engine::backends {
namespace {
int g_live = 0;

GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
  const GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing zero. At least one zeroed byte is kept, so data() reads as an
    // empty string when there is no log.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() { Release(); }

void GlProgram::Release() {
  if (!id_) return;
  glDeleteProgram(id_);
  id_ = 0;
  --g_live;
}

int GlProgram::live() { return g_live; }

std::string GlProgram::WithVersion(const char* source, Dialect dialect, const std::string& defines) {
  return std::string(dialect == Dialect::Gl33 ? "#version 330 core\n" : "#version 300 es\n") + defines + source;
}

bool GlProgram::Build(const char* vertex, const char* fragment, Dialect dialect, const std::string& defines) {
  Release();  // a rebuilt program replaces the old one
  const GLuint vs = Compile(GL_VERTEX_SHADER, WithVersion(vertex, dialect, defines), error_);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, WithVersion(fragment, dialect, defines), error_);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Shaders still attached are only marked here and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    error_ = std::string("link: ") + log;
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  ++g_live;
  return true;
}

}  // namespace engine::backends
