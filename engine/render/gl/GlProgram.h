#pragma once
// One linked shader program with its uniform locations looked up once and cached.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/gl/GlApi.h"

namespace engine {

struct Matrix4x4;

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; attribute names get the locations of their positions in `attributes`.
  // False (logged with the compiler's message) on failure.
  bool Build(GlApi& gl, const char* name, const char* vertexSource, const char* fragmentSource,
             const std::vector<std::string>& attributes);
  void Release();
  bool valid() const { return program_ != 0; }

  void Use();
  GLint Location(const char* uniform);
  void Set(const char* uniform, int v);
  void Set(const char* uniform, float v);
  void Set(const char* uniform, float x, float y);
  void Set(const char* uniform, float x, float y, float z);
  void Set(const char* uniform, float x, float y, float z, float w);
  void Set(const char* uniform, const Matrix4x4& m);
  // The same at a location looked up before (with Location); -1 sets nothing.
  void SetAt(GLint location, int v);
  void SetAt(GLint location, float v);
  void SetAt(GLint location, float x, float y, float z);
  void SetAt(GLint location, float x, float y, float z, float w);
  void SetAt(GLint location, const Matrix4x4& m);

 private:
  GLuint Compile(GLenum type, const char* source);

  GlApi* gl_ = nullptr;
  std::string name_;
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
