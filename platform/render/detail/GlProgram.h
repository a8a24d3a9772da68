// A linked GLSL ES 3.00 program with its uniform locations looked up by name.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <string>

namespace duv::detail {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; false with the driver's message in `error`. Attribute locations come from the
  // sources.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
  void Use() const { glUseProgram(program_); }
  // -1 for a uniform the program does not have (the driver dropped it or it was never there).
  GLint Uniform(const char* name);
  GLuint id() const { return program_; }

 private:
  GLuint program_ = 0;
  std::map<std::string, GLint> uniforms_;
};

}  // namespace duv::detail
