/*
 * Drives a frame in the order BeginFrame, RenderCamera for the cameras, EndFrame, then Present.
 * BeginFrame points picture_ at either the window or the offscreen screen_, and the later steps
 * draw through that pointer, doing nothing for the screen when it is not valid. Present records
 * the window's size and depth bits, which decide BeginFrame's choice for the next frame. Cameras
 * with a target texture use their own framebuffers in targets_, and picture_ is bound again after
 * them.
 */
#include "engine/render/gl/GlRenderDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

// Rounds the edges rather than the size, so neighbouring viewports meet without a gap or overlap:
// split at 50.5, the left one ends at 51 and the right one starts at 51. Clamping keeps the result
// inside the target, possibly with no area.
Rect RoundRect(const Rect& r, int maxW, int maxH) {
  float x0 = std::clamp(std::round(r.xMin()), 0.0f, static_cast<float>(maxW));
  float y0 = std::clamp(std::round(r.yMin()), 0.0f, static_cast<float>(maxH));
  float x1 = std::clamp(std::round(r.xMax()), 0.0f, static_cast<float>(maxW));
  float y1 = std::clamp(std::round(r.yMax()), 0.0f, static_cast<float>(maxH));
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool HasCommandsFor(const UiDrawList& list, const Camera* camera) {
  for (const auto& command : list.commands)
    if (GlUiRenderer::DrawsWith(command, camera)) return true;
  return false;
}

}  // namespace

GlRenderDevice::GlRenderDevice() : scene_(ctx_), ui_(ctx_), effects_(ctx_) {}

GlRenderDevice::~GlRenderDevice() {
  // The targets delete their framebuffers through ctx_.gl, so the context is released last.
  effects_.Release();
  targets_.clear();
  screen_.Release();
  scene_.Release();
  ctx_.Release();
}

std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(GlApi::Loader loader) {
  // The constructor is private, which std::make_unique could not call.
  std::unique_ptr<GlRenderDevice> d(new GlRenderDevice());
  if (!d->Init(loader)) return nullptr;
  return d;
}

bool GlRenderDevice::Init(GlApi::Loader loader) {
  if (!ctx_.Create(loader)) return false;
  return scene_.Create();
}

void GlRenderDevice::BeginFrame() {
  frameStartDraws_ = ctx_.gl.drawCalls();
  ctx_.textures.Sweep();
  scene_.Sweep();
  // Framebuffers go once the texture they were made for is gone; erase returns the next entry, so
  // the loop advances only when it keeps one.
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (!it->second.owner)
      it = targets_.erase(it);
    else
      ++it;
  }
  GlApi& gl = ctx_.gl;
  // The window is used only when its size equals the screen's and a depth buffer is known to
  // exist. windowDepth_ starts at -1, so frames before the first Present are drawn offscreen.
  const bool direct = !keepPicture_ && windowDepth_ > 0 && windowWidth_ == Screen::width() &&
                      windowHeight_ == Screen::height();
  if (direct) {
    window_.UseWindow(gl, windowWidth_, windowHeight_);
    picture_ = &window_;
    // The offscreen picture is not needed while the window takes it.
    screen_.Release();
  } else {
    window_.Release();
    picture_ = &screen_;
    if (!screen_.Ensure(gl, Screen::width(), Screen::height())) return;
  }
  picture_->Bind();
  // Clearing obeys the scissor box and the write masks, so whatever earlier drawing left set must
  // be undone for the whole picture to be cleared.
  gl.Disable(GL_SCISSOR_TEST);
  gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl.DepthMask(GL_TRUE);
  gl.Viewport(0, 0, picture_->width(), picture_->height());
  gl.ClearColor(0, 0, 0, 1);
  gl.ClearDepth(1.0);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Finds or creates the framebuffer kept under the texture's instance id. Ensure runs on each call,
// so a resized texture gets buffers of its new size; null means they could not be made.
GlRenderTarget* GlRenderDevice::TargetFor(RenderTexture& texture) {
  TextureTarget& t = targets_[texture.InstanceId()];
  if (!t.target) {
    t.owner = Ref<Object>(&texture);
    t.target = std::make_unique<GlRenderTarget>();
  }
  if (!t.target->Ensure(ctx_.gl, texture.width(), texture.height())) return nullptr;
  return t.target.get();
}

void GlRenderDevice::Clear(const Camera& camera, const Rect& vp) {
  GlApi& gl = ctx_.gl;
  GLbitfield bits = 0;
  if (camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor) {
    const Color& c = camera.backgroundColor;
    gl.ClearColor(c.r, c.g, c.b, c.a);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  // Any flag but Nothing clears depth, while colour is cleared only for Skybox and SolidColor. A
  // camera that clears depth alone thus draws over the earlier picture.
  if (camera.clearFlags != CameraClearFlags::Nothing) {
    gl.ClearDepth(1.0);
    bits |= GL_DEPTH_BUFFER_BIT;
  }
  if (!bits) return;
  gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl.DepthMask(GL_TRUE);
  // OpenGL's clear ignores the viewport but respects the scissor box. Without it, a camera
  // covering the right half would wipe the left half as well.
  gl.Enable(GL_SCISSOR_TEST);
  gl.Scissor(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
             static_cast<GLsizei>(vp.height));
  gl.Clear(bits);
  gl.Disable(GL_SCISSOR_TEST);
}

void GlRenderDevice::RenderCamera(Camera& camera) {
  GlApi& gl = ctx_.gl;
  RenderTexture* texture = camera.targetTexture.get();
  GlSceneRenderer::DrawList& list = list_;
  scene_.Collect(camera, list);
  const bool hasUi = HasCommandsFor(uiList_, &camera);
  // A mask of alpha alone only takes immediate-mode stamps; the scene is not drawn into it.
  if (texture && ((list.empty() && !hasUi) || texture->channels() != 4)) {
    // Nothing to draw: the CPU image only needs its clear.
    if (camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox)
      texture->Clear(camera.backgroundColor);
    return;
  }
  GlRenderTarget* target = nullptr;
  if (texture) {
    target = TargetFor(*texture);
    if (!target) return;
    // Start from the CPU pixels, so what the camera does not clear keeps what was drawn there.
    target->WritePixels(texture->pixels());
  } else {
    if (!picture_->valid()) return;
    target = picture_;
  }
  target->Bind();
  Rect vp = RoundRect(camera.pixelRect(), target->width(), target->height());
  if (vp.width <= 0 || vp.height <= 0) return;
  gl.Viewport(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
              static_cast<GLsizei>(vp.height));
  Clear(camera, vp);
  // The last argument allows shadows, which are therefore drawn only for cameras that render to
  // the screen.
  if (!list.empty()) scene_.Draw(camera, list, *target, vp, texture == nullptr);
  if (hasUi) ui_.DrawCommands(uiList_.commands, &camera, vp);
  // Puts blending and depth writes back to a known state for whatever draws next.
  ctx_.ApplyBlend(BlendMode::Alpha);
  gl.DepthMask(GL_TRUE);
  if (texture) {
    // Copies the result back to the CPU image before marking it changed, so that users of the
    // texture see the new pixels.
    target->ReadPixels(texture->pixels());
    texture->MarkChanged();
    picture_->Bind();
  }
  gl.Check("drawing a camera");
}

void GlRenderDevice::ApplyImageEffects(Camera& camera, const std::vector<ImageEffect*>& effects) {
  // A target texture's picture is on the CPU by now.
  if (camera.targetTexture) {
    RenderDevice::ApplyImageEffects(camera, effects);
    return;
  }
  if (!picture_->valid()) return;
  // The same rounding as in RenderCamera, so the effects cover exactly the pixels the camera drew.
  // They run in list order, each on the picture the previous one left.
  const Rect vp = RoundRect(camera.pixelRect(), picture_->width(), picture_->height());
  for (ImageEffect* effect : effects)
    if (Material* material = effect->ImageEffectMaterial()) effects_.Apply(*picture_, vp, *material);
  picture_->Bind();
}

void GlRenderDevice::EndFrame() {
  if (!picture_->valid()) return;
  GlApi& gl = ctx_.gl;
  picture_->Bind();
  const int w = picture_->width(), h = picture_->height();
  gl.Viewport(0, 0, w, h);
  // Later layers cover earlier ones: the interface commands drawn without a camera, then the
  // labels, then the overlay text.
  ui_.DrawCommands(uiList_.commands, nullptr, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
  ui_.DrawLabels(uiList_.labels, w, h);
  ui_.DrawOverlay(overlay_, w, h);
  gl.Check("drawing the interface");
  // The difference from the count taken in BeginFrame, so it includes camera and immediate-mode
  // draws as well as the interface.
  lastFrameDraws_ = gl.drawCalls() - frameStartDraws_;
  ++frames_;
}

void GlRenderDevice::DrawImmediateToScreen(const std::vector<ImmediateVertex>& vertices, int mode, const Matrix4x4& mvp,
                                           Material* material) {
  if (!picture_->valid()) return;
  picture_->Bind();
  ui_.DrawImmediate(vertices, mode, mvp, material, picture_->width(), picture_->height());
}

void GlRenderDevice::ClearScreen(const Color& c) {
  if (!picture_->valid()) return;
  GlApi& gl = ctx_.gl;
  picture_->Bind();
  gl.Disable(GL_SCISSOR_TEST);
  gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl.ClearColor(c.r, c.g, c.b, c.a);
  gl.Clear(GL_COLOR_BUFFER_BIT);
}

bool GlRenderDevice::ReadScreen(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (!picture_->valid() || frames_ == 0) return false;
  picture_->ReadPixels(rgba);
  // Alpha is the fourth byte of each pixel (indices 3, 7, 11 and so on). Drawing can leave any
  // value there, so it is forced to opaque.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  width = picture_->width();
  height = picture_->height();
  picture_->Bind();
  return true;
}

bool GlRenderDevice::CaptureScreen(RenderTexture& out) {
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  // The channel count is tested first, which spares a slow read-back. On failure `out` is left
  // untouched.
  if (out.channels() != 4 || !ReadScreen(px, w, h)) return false;
  out.Resize(w, h);
  out.pixels() = std::move(px);
  out.MarkChanged();
  return true;
}

void GlRenderDevice::Present(int windowWidth, int windowHeight) {
  GlApi& gl = ctx_.gl;
  if (windowDepth_ < 0) {
    // A window without a depth buffer can only show a copy.
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint type = GL_NONE, bits = 0;
    gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    // OpenGL allows the depth size to be queried only if an attachment exists. Without one, bits
    // stays 0, which rules out direct drawing and, no longer being negative, stops this query from
    // running again.
    if (type != GL_NONE)
      gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    windowDepth_ = bits;
  }
  // Stored even when nothing is copied, so a resized window is noticed by the next BeginFrame.
  windowWidth_ = windowWidth;
  windowHeight_ = windowHeight;
  if (picture_ == &window_) {
    // Drawn in place.
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  if (!screen_.valid()) return;
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl.Disable(GL_SCISSOR_TEST);
  gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl.Viewport(0, 0, windowWidth, windowHeight);
  // Read from the picture, write to the window: the copy covers all of it, so no clear first.
  screen_.Bind();
  // Bind set both the read and the draw side to the picture; only the draw side goes back to the
  // window.
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Equal sizes copy pixel for pixel with GL_NEAREST; otherwise, such as 1280x720 into 1920x1080,
  // GL_LINEAR smooths the scaling.
  gl.BlitFramebuffer(0, 0, screen_.width(), screen_.height(), 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                     screen_.width() == windowWidth && screen_.height() == windowHeight ? GL_NEAREST : GL_LINEAR);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl.Check("presenting");
}

}  // namespace engine
