#pragma once
// A render target held on the CPU as RGBA8 pixels, or alpha alone for a mask (row 0 at the
// bottom). Cameras can draw into
// one; immediate-mode drawing (GL) goes to the active one; the dust mask and screen captures
// read them back.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// Alpha8 keeps one byte a pixel: drawing writes only its alpha, and it reads as white.
enum class RenderTextureFormat { ARGB32, Alpha8 };

class RenderTexture : public Texture {
 public:
  RenderTexture() = default;
  RenderTexture(int width, int height, int depthBits = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32)
      : depth(depthBits) {
    if (format == RenderTextureFormat::Alpha8) channels_ = 1;
    Resize(width, height);
  }
  ~RenderTexture() override;

  // A render texture owned by the current engine's resources (released with Destroy).
  static RenderTexture* Create(int width, int height, int depthBits = 0,
                               RenderTextureFormat format = RenderTextureFormat::ARGB32);

  RenderTextureFormat format() const {
    return channels_ == 1 ? RenderTextureFormat::Alpha8 : RenderTextureFormat::ARGB32;
  }

  void Resize(int width, int height) { Allocate(width, height); }
  void Clear(const Color& color);
  // Kept for compatibility with GPU targets: CPU targets always exist.
  bool Create() { return true; }
  bool IsCreated() const { return true; }
  void Release() {}

  // The target immediate-mode drawing and ReadPixels use; null means the screen.
  static RenderTexture* active();
  static void SetActive(RenderTexture* target);

  int depth = 0;
  bool enableRandomWrite = false;
};

}  // namespace engine
