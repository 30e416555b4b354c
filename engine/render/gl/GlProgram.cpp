/*
 * Wraps one linked OpenGL program and the uniform locations found in it. Build compiles two
 * shaders, links them and keeps the result only if every step succeeds, so a failed Build leaves
 * the object invalid. The Set overloads resolve a name through the Location cache and hand over to
 * SetAt, which skips negative locations. OpenGL sends uniform values to the program in use, so Use
 * has to come before Set or SetAt.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/core/Log.h"
#include "engine/core/Matrix4x4.h"

namespace engine {

GlProgram::~GlProgram() { Release(); }

void GlProgram::Release() {
  if (program_ && gl_) gl_->DeleteProgram(program_);
  program_ = 0;
  locations_.clear();
}

// Needs gl_ and name_ set beforehand. On failure the shader is deleted here and 0 returned, so the
// caller owns only a non-zero result.
GLuint GlProgram::Compile(GLenum type, const char* source) {
  GLuint s = gl_->CreateShader(type);
  gl_->ShaderSource(s, 1, &source, nullptr);
  gl_->CompileShader(s);
  GLint ok = 0;
  gl_->GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl_->GetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error("OpenGL: the " + name_ + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
               " shader does not compile: " + log);
    gl_->DeleteShader(s);
    return 0;
  }
  return s;
}

bool GlProgram::Build(GlApi& gl, const char* name, const char* vertexSource, const char* fragmentSource,
                      const std::vector<std::string>& attributes) {
  // Cached locations belong to the old program, so they are dropped with it before a rebuild.
  Release();
  gl_ = &gl;
  name_ = name;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (!vs || !fs) {
    if (vs) gl.DeleteShader(vs);
    return false;
  }
  GLuint p = gl.CreateProgram();
  gl.AttachShader(p, vs);
  gl.AttachShader(p, fs);
  // Attribute bindings take effect at link time, so they must come before LinkProgram.
  for (std::size_t i = 0; i < attributes.size(); ++i) gl.BindAttribLocation(p, static_cast<GLuint>(i), attributes[i].c_str());
  gl.LinkProgram(p);
  // The shaders are still attached, so OpenGL only marks them for deletion and frees them along
  // with the program.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = 0;
  gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl.GetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error("OpenGL: the " + name_ + " program does not link: " + log);
    gl.DeleteProgram(p);
    return false;
  }
  program_ = p;
  return true;
}

void GlProgram::Use() {
  if (program_) gl_->UseProgram(program_);
}

GLint GlProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint loc = program_ ? gl_->GetUniformLocation(program_, uniform) : -1;
  // A missing uniform is cached as -1 too, so its name is not queried again.
  locations_.emplace(uniform, loc);
  return loc;
}

void GlProgram::Set(const char* u, int v) { SetAt(Location(u), v); }
void GlProgram::Set(const char* u, float v) { SetAt(Location(u), v); }
void GlProgram::Set(const char* u, float x, float y) {
  if (GLint l = Location(u); l >= 0) gl_->Uniform2f(l, x, y);
}
void GlProgram::Set(const char* u, float x, float y, float z) { SetAt(Location(u), x, y, z); }
void GlProgram::Set(const char* u, float x, float y, float z, float w) { SetAt(Location(u), x, y, z, w); }
void GlProgram::Set(const char* u, const Matrix4x4& m) { SetAt(Location(u), m); }

void GlProgram::SetAt(GLint l, int v) {
  if (l >= 0) gl_->Uniform1i(l, v);
}
void GlProgram::SetAt(GLint l, float v) {
  if (l >= 0) gl_->Uniform1f(l, v);
}
void GlProgram::SetAt(GLint l, float x, float y, float z) {
  if (l >= 0) gl_->Uniform3f(l, x, y, z);
}
void GlProgram::SetAt(GLint l, float x, float y, float z, float w) {
  if (l >= 0) gl_->Uniform4f(l, x, y, z, w);
}
void GlProgram::SetAt(GLint l, const Matrix4x4& m) {
  if (l >= 0) gl_->UniformMatrix4fv(l, 1, GL_FALSE, m.data());
}

}  // namespace engine
