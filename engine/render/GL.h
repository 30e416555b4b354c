#pragma once
// Immediate-mode drawing into the active render target (RenderTexture::active()):
//   GL::PushMatrix(); GL::LoadOrtho(); material->SetPass(0);
//   GL::Begin(GL::QUADS); GL::TexCoord2(0, 1); GL::Vertex3(l, t, 0); ... GL::End();
//   GL::PopMatrix();
// Render textures are drawn on the CPU; the shaded colour is texture x vertex colour x the
// material's "_Color", blended by the material's blend mode and channel mask.
#include "engine/core/Color.h"

namespace engine {

class GL {
 public:
  static constexpr int TRIANGLES = 4;
  static constexpr int QUADS = 7;

  static void PushMatrix();
  static void PopMatrix();
  static void LoadOrtho();
  // Pixels of the active target (or the screen).
  static void LoadPixelMatrix();

  static void Begin(int mode);
  static void End();
  static void Color(const engine::Color& c);
  static void TexCoord2(float u, float v);
  static void Vertex3(float x, float y, float z);

  // Clears the active target's colour (depth is not kept on CPU targets).
  static void Clear(bool clearDepth, bool clearColor, const engine::Color& backgroundColor, float depth = 1.0f);
};

}  // namespace engine
