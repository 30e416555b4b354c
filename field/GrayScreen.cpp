/*
 * Advances the grey amount each frame in Update and applies it when the camera's picture is
 * rendered. ImageEffectMaterial writes the current amount into the material just before the blit
 * uses it.
 */
#include "field/GrayScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

NZ_DEFINE_COMPONENT(GrayScreen) {
  t.Field("curShader", &GrayScreen::curShader)
      .Field("grayScaleAmount", &GrayScreen::grayScaleAmount)
      .Field("duration", &GrayScreen::duration);
}

// Pictures are composed on the CPU, so every machine runs the effects; a shader needs a name.
bool GrayScreen::SupportsImageEffects() { return true; }
bool GrayScreen::IsShaderSupported(const std::string& shader) { return !shader.empty(); }

// The shader is read only when the material is made, so a later change of curShader shows only
// after OnDisable has dropped the material.
engine::Material* GrayScreen::curMaterial() {
  if (!material_) material_ = engine::Material::Create(curShader, "GrayScreen (not saved)");
  return material_.get();
}

void GrayScreen::Start() {
  if (!SupportsImageEffects() || (!curShader.empty() && !IsShaderSupported(curShader))) SetEnabled(false);
}

void GrayScreen::Update() {
  _duration += engine::Time::deltaTime();
  // With a duration of 2, half a second gives 0.25. A duration of zero or less goes straight to
  // full grey.
  grayScaleAmount = engine::Mathf::Lerp(0.0f, 1.0f, duration > 0.0f ? _duration / duration : 1.0f);
}

engine::Material* GrayScreen::ImageEffectMaterial() {
  if (curShader.empty()) return nullptr;
  engine::Material* material = curMaterial();
  material->SetFloat("_LuminosityAmount", grayScaleAmount);
  return material;
}

void GrayScreen::OnRenderImage(const engine::Texture& source, engine::RenderTexture& destination) {
  engine::Graphics::Blit(source, destination, ImageEffectMaterial());
}

void GrayScreen::OnDisable() {
  // This component made the material, so it destroys it; clearing the reference lets curMaterial
  // build a new one after re-enabling.
  if (material_) engine::Destroy(material_.get());
  material_ = nullptr;
}
