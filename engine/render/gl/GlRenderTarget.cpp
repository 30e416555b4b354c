/*
 * Manages a framebuffer that is either created here or stands for the window's own. Ensure builds
 * and owns the GL objects, while UseWindow only records a size and leaves all handles at 0. Bind
 * works for both, since framebuffer 0 is the window. ReadPixels and WritePixels move RGBA8 pixels
 * between the colour buffer and CPU memory.
 */
#include "engine/render/gl/GlRenderTarget.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

GlRenderTarget::~GlRenderTarget() { Release(); }

void GlRenderTarget::UseWindow(GlApi& gl, int width, int height) {
  // Frees offscreen buffers when switching over; a target already standing for the window has none
  // and just takes the new size.
  if (!window_) Release();
  gl_ = &gl;
  window_ = true;
  kind_ = Kind::ColorDepth;
  width_ = width;
  height_ = height;
}

void GlRenderTarget::Release() {
  // Cleared before the early return, so valid() is false after any Release. A window target has
  // only zero handles, so nothing of the window is deleted.
  window_ = false;
  if (!gl_) return;
  if (fbo_) gl_->DeleteFramebuffers(1, &fbo_);
  if (color_) gl_->DeleteTextures(1, &color_);
  if (depthTexture_) gl_->DeleteTextures(1, &depthTexture_);
  if (depth_) gl_->DeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = depthTexture_ = 0;
  width_ = height_ = 0;
}

bool GlRenderTarget::Ensure(GlApi& gl, int width, int height, Kind kind) {
  // Buffers that already match are kept along with their contents, and are not bound. A window
  // target has no fbo_, so it always goes on to be rebuilt as an offscreen one.
  if (fbo_ && width == width_ && height == height_ && kind == kind_) return true;
  Release();
  gl_ = &gl;
  // A framebuffer attachment needs a non-zero size, so zero or negative sizes become 1.
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  kind_ = kind;
  gl.GenFramebuffers(1, &fbo_);
  gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  if (kind == Kind::ColorDepth) {
    gl.GenTextures(1, &color_);
    gl.BindTexture(GL_TEXTURE_2D, color_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    gl.GenRenderbuffers(1, &depth_);
    gl.BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    gl.DrawBuffer(GL_COLOR_ATTACHMENT0);
    gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
  } else {
    gl.GenTextures(1, &depthTexture_);
    gl.BindTexture(GL_TEXTURE_2D, depthTexture_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width_, height_, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling then returns the result of comparing a reference depth with the stored one, and
    // linear filtering can blend those results into softer shadow edges.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
    // There is no colour attachment, so colour drawing and reading are switched off.
    gl.DrawBuffer(GL_NONE);
    gl.ReadBuffer(GL_NONE);
  }
  GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("OpenGL: an offscreen buffer of " + std::to_string(width_) + "x" + std::to_string(height_) +
               " is incomplete (" + std::to_string(status) + ")");
    // Deletes the partly built objects, leaving the target invalid; the message above needs the
    // size first, as Release resets it.
    Release();
    return false;
  }
  return true;
}

void GlRenderTarget::Bind() {
  if (gl_) gl_->BindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void GlRenderTarget::ReadPixels(std::vector<std::uint8_t>& out) {
  // Sized and zeroed first, so an unreadable target gives zero bytes rather than old data. A 2x2
  // target takes 2 * 2 * 4 = 16 bytes.
  out.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
  if (!valid() || kind_ != Kind::ColorDepth) return;
  gl_->BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  // The window's framebuffer has no colour attachment points; its picture is read from the back
  // buffer.
  gl_->ReadBuffer(window_ ? GL_BACK : GL_COLOR_ATTACHMENT0);
  gl_->PixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL rows start at the bottom, like the CPU images.
  gl_->ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
}

void GlRenderTarget::WritePixels(const std::vector<std::uint8_t>& rgba) {
  // Window and depth-only targets have no colour texture and are skipped. So is a buffer that is
  // too short, because the upload would read past its end.
  if (!color_ || rgba.size() < static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) return;
  gl_->BindTexture(GL_TEXTURE_2D, color_);
  gl_->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_->TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

}  // namespace engine
