#pragma once
// A render target held on the CPU as RGBA8 pixels (row 0 at the bottom). Cameras can draw into
// one; immediate-mode drawing (GL) goes to the active one; the dust mask and screen captures
// read them back.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
 public:
  RenderTexture() = default;
  RenderTexture(int width, int height, int depthBits = 0) : depth(depthBits) { Resize(width, height); }
  ~RenderTexture() override;

  // A render texture owned by the current engine's resources (released with Destroy).
  static RenderTexture* Create(int width, int height, int depthBits = 0);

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
