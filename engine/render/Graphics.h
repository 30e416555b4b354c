#pragma once
// Whole-image copies between textures on the CPU, plain or through an image shader.
#include <string_view>

namespace engine {

class Material;
class Texture;
class RenderTexture;

class Graphics {
 public:
  // Copies `source` over all of `dest`, scaled to fit (filtered by the source's filter mode).
  static void Blit(const Texture& source, RenderTexture& dest);
  // The same through `material`: its image shader reworks each pixel (a material without one,
  // or none, copies as above).
  static void Blit(const Texture& source, RenderTexture& dest, const Material* material);
  // The image shaders both the CPU and the window renderer run.
  static constexpr std::string_view kGreyScaleShader = "Nozzle/GreyScale";  // "_LuminosityAmount" 0..1
};

}  // namespace engine
