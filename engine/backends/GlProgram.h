#pragma once

#include <epoxy/gl.h>

#include <string>

namespace engine::backends {

// A linked shader program. The sources carry no #version line: the same text compiles for
// OpenGL 3.3 core ("330 core") and OpenGL ES 3 ("300 es"), so the rules are those both share
// (precision lines, layout locations on vertex inputs and the fragment output, texture()).
class GlProgram {
 public:
  enum class Dialect { Gl33, Gles3 };
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False (and the compiler's message in error()) when a stage does not compile or link.
  // `defines` (whole #define lines) go right after the #version line of both stages.
  bool Build(const char* vertex, const char* fragment, Dialect dialect = Dialect::Gl33,
             const std::string& defines = {});
  static std::string WithVersion(const char* source, Dialect dialect, const std::string& defines = {});

  GLuint id() const { return id_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
  const std::string& error() const { return error_; }
  // Programs linked and not yet deleted, in every context: a count that grows leaks.
  static int live();

 private:
  void Release();
  GLuint id_ = 0;
  std::string error_;
};

}  // namespace engine::backends
