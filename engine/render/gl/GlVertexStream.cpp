/*
 * Uploads CPU-built triangles and draws them through one vertex array and one buffer. Create has
 * to run first; until then, and after Release, Draw returns without touching GL.
 */
#include "engine/render/gl/GlVertexStream.h"

#include <cstddef>

namespace engine {

GlVertexStream::~GlVertexStream() { Release(); }

void GlVertexStream::Create(GlApi& gl) {
  // Frees the names of an earlier Create through the old gl_ before that pointer is replaced.
  Release();
  gl_ = &gl;
  gl.GenVertexArrays(1, &vao_);
  gl.GenBuffers(1, &vbo_);
  gl.BindVertexArray(vao_);
  // The attribute pointers below record the buffer bound here, so this bind has to come before
  // them.
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(GlVertex);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, position)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, uv)));
  gl.EnableVertexAttribArray(2);
  gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, color)));
  gl.EnableVertexAttribArray(3);
  gl.VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, local)));
  gl.BindVertexArray(0);
}

void GlVertexStream::Release() {
  if (!gl_) return;
  if (vao_) gl_->DeleteVertexArrays(1, &vao_);
  if (vbo_) gl_->DeleteBuffers(1, &vbo_);
  // Zeroed names make a second Release, or the destructor after it, delete nothing.
  vao_ = vbo_ = 0;
}

void GlVertexStream::Draw(const std::vector<GlVertex>& triangles) {
  if (!vao_ || triangles.empty()) return;
  gl_->BindVertexArray(vao_);
  gl_->BindBuffer(GL_ARRAY_BUFFER, vbo_);
  // A fresh store each draw: the driver never waits for the previous draw to finish reading.
  gl_->BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(GlVertex)), triangles.data(),
                  GL_STREAM_DRAW);
  gl_->DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
  gl_->BindVertexArray(0);
}

}  // namespace engine
