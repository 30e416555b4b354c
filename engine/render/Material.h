#pragma once
// A material: a shader name, properties by name ("_Color", "_MainTex", texture offsets and
// scales as "<name>_ST"), and the render state immediate-mode drawing honours (blend mode,
// channel mask, pass count). Materials are assets; instances are copies of their own.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Resources.h"
#include "engine/core/Vector2.h"
#include "engine/render/BlendMode.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Texture;

class Material : public Asset {
 public:
  explicit Material(std::string shaderName = "Default");
  ~Material() override;

  // A material owned by the current engine's resources.
  static Material* Create(const std::string& shaderName, const std::string& name = "");
  // A copy with its own properties, named "<name> (Instance)", owned by the resources.
  static Material* CreateInstance(const Material& source);
  // Lets Resources::Load<Material>(path) build the material at `path`.
  static void Register(const std::string& path, std::function<void(Material&)> build);

  const std::string& shader() const { return shader_; }
  void SetShader(std::string shaderName) { shader_ = std::move(shaderName); }

  // "_Color" (white when unset) and "_MainTex".
  Color color() const;
  void SetColor(const Color& c) { props_.SetColor("_Color", c); }
  Texture* mainTexture() const { return props_.GetTexture("_MainTex"); }
  void SetMainTexture(Texture* t) { props_.SetTexture("_MainTex", t); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  // Both at once, as "_MainTex_ST" holds them: scale in x and y, offset in z and w.
  Vector4 mainTextureScaleOffset() const;

  void SetFloat(const std::string& name, float v) { props_.SetFloat(name, v); }
  float GetFloat(std::string_view name) const { return props_.GetFloat(name); }
  void SetInt(const std::string& name, int v) { props_.SetInt(name, v); }
  int GetInt(std::string_view name) const { return props_.GetInt(name); }
  void SetVector(const std::string& name, const Vector4& v) { props_.SetVector(name, v); }
  Vector4 GetVector(std::string_view name) const { return props_.GetVector(name); }
  void SetColor(const std::string& name, const Color& c) { props_.SetColor(name, c); }
  Color GetColor(std::string_view name) const { return props_.GetColor(name); }
  void SetTexture(const std::string& name, Texture* t) { props_.SetTexture(name, t); }
  Texture* GetTexture(std::string_view name) const { return props_.GetTexture(name); }
  void SetTextureOffset(const std::string& name, const Vector2& offset);
  Vector2 GetTextureOffset(std::string_view name) const;
  Vector2 GetTextureScale(std::string_view name) const;
  bool HasProperty(std::string_view name) const { return props_.HasProperty(name); }
  void CopyPropertiesFromMaterial(const Material& other);

  const MaterialPropertyBlock& properties() const { return props_; }
  MaterialPropertyBlock& properties() { return props_; }

  int passCount() const { return passCount_; }
  void SetPassCount(int n) { passCount_ = n > 0 ? n : 1; }
  // Makes this material (pass `pass`) the one immediate-mode drawing uses. False for a pass
  // the material does not have.
  bool SetPass(int pass);

  BlendMode blendMode = BlendMode::Alpha;
  std::uint8_t colorMask = ColorWriteAll;
  int renderQueue = 2000;

 private:
  std::string shader_;
  MaterialPropertyBlock props_;
  int passCount_ = 1;
};

}  // namespace engine
