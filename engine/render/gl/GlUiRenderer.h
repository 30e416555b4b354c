#pragma once
// The interface part of the picture: the draw list's pictures (generated sprites, nine slices,
// linear and radial fills), textures, text runs and particle bursts, each clipped; the
// immediate-mode labels; the frame-time overlay; immediate-mode blocks aimed at the screen. Each
// command draws with the camera it names, overlay commands over everything.
#include <string>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/GUILabelCall.h"
#include "engine/render/ImmediateContext.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/GlContext.h"

namespace engine {

class Camera;
class Material;

class GlUiRenderer {
 public:
  explicit GlUiRenderer(GlContext& context) : ctx_(context) {}

  // Whether a command draws with `camera` (null: the overlay).
  static bool DrawsWith(const UiDrawCommand& command, const Camera* camera);

  // Draws the commands that belong to `camera` (null: overlay commands) into the bound target.
  // `viewport` is the camera's pixel rectangle in the target.
  void DrawCommands(const std::vector<UiDrawCommand>& commands, const Camera* camera, const Rect& viewport);
  // Immediate-mode labels: rectangles in pixels from the top left of a screen of that height.
  void DrawLabels(const std::vector<GUILabelCall>& labels, int screenWidth, int screenHeight);
  // Lines of text on a dark box at the top left.
  void DrawOverlay(const std::string& text, int screenWidth, int screenHeight);
  void DrawImmediate(const std::vector<ImmediateVertex>& vertices, int mode, const Matrix4x4& mvp,
                     const Material* material, int screenWidth, int screenHeight);

  static constexpr int kDefaultLabelSize = 16;

 private:
  struct Quad {
    Vector3 bl, right, up;  // right and up span the whole rectangle
    Vector3 At(float s, float t) const { return bl + right * s + up * t; }
  };
  void DrawPicture(const UiDrawCommand& c, const Quad& q, const Vector2& shown, float pixelsPerUnit);
  void DrawTexture(const UiDrawCommand& c, const Quad& q);
  void DrawTextRun(const UiDrawCommand& c, const Quad& q, float pixelsPerUnit);
  void DrawParticles(const UiDrawCommand& c, const Quad& q);
  void DrawMesh(const UiDrawCommand& c, const Quad& q);
  void SetScissor(const Rect& r);

  GlContext& ctx_;
  Matrix4x4 mvp_;
};

}  // namespace engine
