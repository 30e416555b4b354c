/*
 * Forwards immediate-mode drawing to the context held by the render system, so matrices, colour
 * and texture coordinates set by one call apply to later ones. The active render texture is looked
 * up at the time of the call, not remembered.
 */
#include "engine/render/GL.h"

#include "engine/core/Vector3.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
ImmediateContext& Ctx() { return RenderSystem::Get().immediate(); }
}  // namespace

void GL::PushMatrix() { Ctx().PushMatrix(); }
void GL::PopMatrix() { Ctx().PopMatrix(); }
void GL::LoadOrtho() { Ctx().LoadOrtho(); }
// Sized for the target active now; after switching to a target of another size it has to be called
// again.
void GL::LoadPixelMatrix() {
  RenderTexture* t = RenderTexture::active();
  float w = t ? static_cast<float>(t->width()) : static_cast<float>(Screen::width());
  float h = t ? static_cast<float>(t->height()) : static_cast<float>(Screen::height());
  Ctx().LoadPixelMatrix(0, w, 0, h);
}

void GL::Begin(int mode) { Ctx().Begin(mode); }
// The target is passed here, so the one active at End counts, not the one active at Begin.
void GL::End() { Ctx().End(RenderTexture::active()); }
void GL::Color(const engine::Color& c) { Ctx().SetColor(c); }
void GL::TexCoord2(float u, float v) { Ctx().SetTexCoord(Vector2(u, v)); }
void GL::Vertex3(float x, float y, float z) { Ctx().AddVertex(Vector3(x, y, z)); }

void GL::Clear(bool clearDepth, bool clearColor, const engine::Color& backgroundColor, float depth) {
  (void)clearDepth;
  (void)depth;
  if (!clearColor) return;
  if (RenderTexture* t = RenderTexture::active())
    t->Clear(backgroundColor);
  else
    RenderSystem::Get().device().ClearScreen(backgroundColor);
}

}  // namespace engine
