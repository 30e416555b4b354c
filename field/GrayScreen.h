#pragma once
// A camera image effect that turns the picture grey over `duration` seconds from its creation.
// The material is made on first use from the shader and never saved; the fade does not restart
// when the component is enabled again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"

namespace engine {
class Material;
class RenderTexture;
class Texture;
}  // namespace engine

class GrayScreen : public engine::Behaviour, public engine::ImageEffect {
  NZ_COMPONENT(GrayScreen, engine::Behaviour)

 public:
  // The shader name; empty copies the picture unchanged.
  std::string curShader{engine::Graphics::kGreyScaleShader};
  float grayScaleAmount = 1.0f;
  float duration = 1.0f;
  float _duration = 0.0f;

  engine::Material* curMaterial();
  bool HasMaterial() const { return static_cast<bool>(material_); }
  // Whether this machine runs image effects and knows the shader.
  static bool SupportsImageEffects();
  static bool IsShaderSupported(const std::string& shader);

  // One rendered picture through the effect.
  void OnRenderImage(const engine::Texture& source, engine::RenderTexture& destination) override;
  engine::Material* ImageEffectMaterial() override;

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Material> material_;
};
