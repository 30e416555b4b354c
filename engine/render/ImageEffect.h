#pragma once
// A component on a camera's object that reworks the camera's picture once the camera (and its
// post-render drawing) is done, before the next camera draws. Pictures held on the CPU (render
// textures) go through OnRenderImage; the window's picture goes through the renderer's pass for
// the effect's material, which does on the GPU what Graphics::Blit with that material does.
namespace engine {

class Material;
class RenderTexture;
class Texture;

class ImageEffect {
 public:
  virtual ~ImageEffect() = default;
  // Writes `source` reworked into `destination` (of the same size).
  virtual void OnRenderImage(const Texture& source, RenderTexture& destination) = 0;
  // The material the picture passes through, its properties set for this frame; null leaves
  // the picture as it is.
  virtual Material* ImageEffectMaterial() = 0;
};

}  // namespace engine
