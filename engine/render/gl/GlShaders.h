#pragma once
// GLSL 3.30 sources of the window renderer's programs.
namespace engine {

class GlShaders {
 public:
  // Meshes: flat shading from screen-space derivatives, one directional light with a shadow map,
  // a sky/ground ambient, "_MainTex" with its tiling and an optional mask texture that shows
  // (uUseMask 1) or hides (2) the surface where its alpha is set. With `cutout`, pixels under
  // uAlphaCutoff are dropped.
  static const char* MeshVertex();
  static const char* MeshFragment(bool cutout);
  // Depth only, from the light.
  static const char* ShadowVertex();
  static const char* ShadowFragment();
  // Streamed 2D/billboard geometry: texture x vertex colour, fills and soft round dots.
  static const char* StreamVertex();
  static const char* StreamFragment();
};

}  // namespace engine
