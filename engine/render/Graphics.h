#pragma once
// Whole-image copies between textures on the CPU.
namespace engine {

class Texture;
class RenderTexture;

class Graphics {
 public:
  // Copies `source` over all of `dest`, scaled to fit (filtered by the source's filter mode).
  static void Blit(const Texture& source, RenderTexture& dest);
  // Copies texels one to one into the overlapping area; sizes may differ.
  static void CopyTexture(const Texture& source, Texture& dest);
};

}  // namespace engine
