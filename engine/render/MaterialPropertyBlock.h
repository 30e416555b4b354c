#pragma once
// Shader property values by name: floats, vectors/colours and textures. Plain data, copyable.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"

namespace engine {

class Texture;

class MaterialPropertyBlock {
 public:
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  void SetInt(const std::string& name, int value) { floats_[name] = static_cast<float>(value); }
  void SetVector(const std::string& name, const Vector4& value) { vectors_[name] = value; }
  // Colours and vectors share one store: a colour reads back as a vector and the other way.
  void SetColor(const std::string& name, const Color& value) { vectors_[name] = Vector4(value); }
  void SetTexture(const std::string& name, Texture* texture);

  float GetFloat(std::string_view name) const;
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  Vector4 GetVector(std::string_view name) const;
  Color GetColor(std::string_view name) const { return Color(GetVector(name)); }
  Texture* GetTexture(std::string_view name) const;
  // The vector or colour set under `name`, or null: one look-up where Has and Get make two.
  const Vector4* FindVector(std::string_view name) const;

  bool HasFloat(std::string_view name) const { return floats_.count(std::string(name)) > 0; }
  bool HasVector(std::string_view name) const { return vectors_.count(std::string(name)) > 0; }
  bool HasColor(std::string_view name) const { return HasVector(name); }
  bool HasTexture(std::string_view name) const { return textures_.count(std::string(name)) > 0; }
  bool HasProperty(std::string_view name) const { return HasFloat(name) || HasVector(name) || HasTexture(name); }

  bool isEmpty() const { return floats_.empty() && vectors_.empty() && textures_.empty(); }

  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, Vector4>& vectors() const { return vectors_; }
  const std::map<std::string, Ref<Texture>>& textures() const { return textures_; }

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Vector4> vectors_;
  std::map<std::string, Ref<Texture>> textures_;
};

}  // namespace engine
