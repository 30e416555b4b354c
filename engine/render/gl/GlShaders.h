#pragma once
// GLSL 3.30 sources of the window renderer's programs.
#include <string>

namespace engine {

class GlShaders {
 public:
  // Meshes: flat shading from screen-space derivatives, one directional light with a shadow map,
  // a sky/ground ambient, "_MainTex" with its tiling and an optional mask texture that shows
  // (uUseMask 1) or hides (2) the surface where its alpha is set. The fragment program has only
  // the features asked for: a texture, the cut-out under uAlphaCutoff, the mask, lighting, and
  // the shadow on top of the lighting.
  enum MeshFeature { kTextured = 1, kCutout = 2, kMasked = 4, kLit = 8, kShadowed = 16, kMeshFeatures = 32 };
  static const char* MeshVertex();
  static std::string MeshFragment(int features);
  // Depth only, from the light.
  static const char* ShadowVertex();
  static const char* ShadowFragment();
  // Streamed 2D/billboard geometry: texture x vertex colour, fills and soft round dots.
  static const char* StreamVertex();
  static const char* StreamFragment();
};

}  // namespace engine
