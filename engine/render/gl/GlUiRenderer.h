#pragma once
// The interface part of the picture: the draw list's images (generated sprites, textures, nine
// slices, linear and radial fills), raw images, texts and interface particles, each clipped by
// its masks; the immediate-mode labels; the frame-time overlay; immediate-mode blocks aimed at the
// screen. Canvases draw with the camera they are placed for, overlay canvases over everything.
#include <string>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/ImmediateContext.h"
#include "engine/render/gl/GlContext.h"
#include "engine/ui/GUILabelCall.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class Camera;
class Graphic;
class Image;
class Material;
class RawImage;
class Text;
class UiParticleSystem;

class GlUiRenderer {
 public:
  explicit GlUiRenderer(GlContext& context) : ctx_(context) {}

  // The camera an item is drawn with: false when it is not drawn by any; a null camera means the
  // overlay (screen pixels).
  static bool ItemCamera(const UiDrawItem& item, Camera*& camera);

  // Draws the items that belong to `camera` (null: overlay items) into the bound target.
  // `viewport` is the camera's pixel rectangle in the target.
  void DrawItems(const std::vector<UiDrawItem>& items, const Camera* camera, const Rect& viewport);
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
  void DrawImage(const UiDrawItem& item, const Image& image, const Quad& q, const Vector2& shown, float pixelsPerUnit);
  void DrawRawImage(const UiDrawItem& item, const RawImage& raw, const Quad& q);
  void DrawText(const UiDrawItem& item, const Text& text, const Quad& q, float pixelsPerUnit);
  void DrawParticles(const UiDrawItem& item, const UiParticleSystem& particles, const Quad& q);
  void DrawMesh(const UiDrawItem& item, const Graphic& graphic, const Quad& q);
  void SetScissor(const Rect& r);

  GlContext& ctx_;
  Matrix4x4 mvp_;
};

}  // namespace engine
