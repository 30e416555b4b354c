/*
 * Creates materials, either from builders registered by path or under generated paths, and gives
 * typed access to their main properties. Register stores a builder, which LoadMaterial runs when
 * Resources asks for that path. Create and CreateInstance add finished materials to Resources
 * directly. SetPass connects a material to drawing by making it current in the immediate context.
 */
#include "engine/render/Material.h"

#include <map>

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Built on first use, so Register also works from static initialisers in other source files.
std::map<std::string, std::function<void(Material&)>>& Builders() {
  static std::map<std::string, std::function<void(Material&)>> b;
  return b;
}

std::unique_ptr<Asset> LoadMaterial(const std::string& path) {
  // A path without a builder gives null. The identity is set before the builder runs, so the
  // builder can already rely on it.
  auto it = Builders().find(path);
  if (it == Builders().end()) return nullptr;
  auto m = std::make_unique<Material>();
  m->SetIdentity(path);
  it->second(*m);
  return m;
}

const bool g_loaderRegistered = [] {
  Resources::RegisterLoader<Material>(&LoadMaterial);
  return true;
}();

// Keeps generated paths apart: two materials of the same name get different numbers in theirs.
std::uint64_t NextId() {
  static std::uint64_t counter = 0;
  return ++counter;
}
}  // namespace

Material::Material(std::string shaderName) : shader_(std::move(shaderName)) {}
Material::~Material() = default;

Material* Material::Create(const std::string& shaderName, const std::string& name) {
  (void)g_loaderRegistered;
  std::string path = "Generated/Material/" + std::to_string(NextId()) + "/" + (name.empty() ? shaderName : name);
  return Resources::Add<Material>(path, std::make_unique<Material>(shaderName));
}

Material* Material::CreateInstance(const Material& source) {
  auto m = std::make_unique<Material>(source.shader_);
  // This copies the properties only, so render state follows field by field; a new state field
  // needs its own line here.
  m->CopyPropertiesFromMaterial(source);
  m->blendMode = source.blendMode;
  m->colorMask = source.colorMask;
  m->renderQueue = source.renderQueue;
  m->passCount_ = source.passCount_;
  std::string path = "Generated/Material/" + std::to_string(NextId()) + "/" + source.name() + " (Instance)";
  return Resources::Add<Material>(path, std::move(m));
}

void Material::Register(const std::string& path, std::function<void(Material&)> build) {
  (void)g_loaderRegistered;
  // Registering a path again replaces its builder; materials already built are not touched.
  Builders()[path] = std::move(build);
}

Color Material::color() const {
  const Vector4* c = props_.FindVector("_Color");
  return c ? Color(*c) : Color::white;
}

Vector4 Material::mainTextureScaleOffset() const {
  const Vector4* st = props_.FindVector("_MainTex_ST");
  return st ? *st : Vector4(1, 1, 0, 0);
}

void Material::SetTextureOffset(const std::string& name, const Vector2& offset) {
  // Scale and offset share one vector, so the scale must be carried over. When unset it starts at
  // 1: an offset of (0.5, 0) stores (1, 1, 0.5, 0).
  Vector4 st = props_.HasVector(name + "_ST") ? props_.GetVector(name + "_ST") : Vector4(1, 1, 0, 0);
  st.z = offset.x;
  st.w = offset.y;
  props_.SetVector(name + "_ST", st);
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const Vector4* st = props_.FindVector(std::string(name) + "_ST");
  return st ? Vector2(st->z, st->w) : Vector2(0, 0);
}

Vector2 Material::GetTextureScale(std::string_view name) const {
  const Vector4* st = props_.FindVector(std::string(name) + "_ST");
  return st ? Vector2(st->x, st->y) : Vector2(1, 1);
}

void Material::CopyPropertiesFromMaterial(const Material& other) { props_ = other.props_; }

bool Material::SetPass(int pass) {
  // A refused pass leaves the context's previous material in place.
  if (pass < 0 || pass >= passCount_) return false;
  RenderSystem::Get().immediate().SetMaterial(this, pass);
  return true;
}

}  // namespace engine
