#include "field/DustCamera.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/PerRun.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "field/GameManager.h"
#include "field/PlayerController.h"
#include "state/DustTextureFile.h"
#include "state/LevelConfig.h"

using engine::Vector2;
using engine::Vector3;

NZ_DEFINE_COMPONENT(DustCamera) {
  t.Field("target", &DustCamera::target)
      .Field("targetSprite", &DustCamera::targetSprite)
      .Field("EraserMaterial", &DustCamera::EraserMaterial)
      .Field("holeScale", &DustCamera::holeScale)
      .Field("ListTarget", &DustCamera::ListTarget)
      .Field("textureRect", &DustCamera::textureRect)
      .Field("colorWipe", &DustCamera::colorWipe);
}

namespace {
// The overlay is drawn at this many pixels per world unit.
constexpr float kPixelsPerUnit = 100.0f;

engine::Ref<DustCamera>& Slot() {
  static PerRun<engine::Ref<DustCamera>> instance;
  return *instance;
}

void Release(engine::Ref<engine::RenderTexture>& mask) {
  if (engine::RenderTexture* t = mask.get())
    if (engine::Resources::IsLoaded(t)) engine::Resources::UnloadAsset(t);
  mask = engine::Ref<engine::RenderTexture>();
}
}  // namespace

DustCamera* DustCamera::Instance() { return Slot().get(); }

std::string DustCamera::DustTexturePath(int levelIndex) { return DustTextureFile::Path(levelIndex); }

void DustCamera::DeletLastDustTexture(int levelIndex) { DustTextureFile::Delete(levelIndex); }

void DustCamera::Awake() {
  Slot() = this;
  dustCamera = GetComponent<engine::Camera>();
}

void DustCamera::Start() { StartRoutine(Entry()); }

engine::Routine DustCamera::Entry() {
  firstFrame = true;
  if (engine::SpriteRenderer* sprite = targetSprite.get(); sprite && sprite->sprite()) {
    const engine::Rect r = sprite->sprite()->rect();
    const Vector3 scale = sprite->transform().localScale();
    areaSize = Vector2(r.width * scale.x, r.height * scale.y);
    const Vector3 origin = sprite->transform().position();
    dustRect = engine::Rect(origin.x, origin.z, areaSize.x / kPixelsPerUnit, areaSize.y / kPixelsPerUnit);
  }
  if (LevelConfig* level = GameManager::CurrentLevel()) entryLevel_ = level->Index;
  if (PlayerController* player = PlayerController::Instance()) AddWipTarget(&player->transform(), 1.3f, 1.0f);
  restorePending_ = true;
  co_await engine::Seconds(1.0f);
  // A focus loss in the first second restores before it saves; then nothing is left to restore.
  if (restorePending_) LoadRenderTexture();
}

void DustCamera::AddWipTarget(engine::Transform* t, float offset, float scale) {
  WipeTarget entry;
  entry.target = t;
  entry.offset = offset;
  entry.scale = scale;
  ListTarget.push_back(entry);
}

void DustCamera::RemoveWipTarget(engine::Transform* t) {
  auto it = std::find_if(ListTarget.begin(), ListTarget.end(), [t](const WipeTarget& w) { return w.target.get() == t; });
  if (it != ListTarget.end()) ListTarget.erase(it);
}

void DustCamera::SetTargetOffsetAndScale(engine::Transform* t, float offset, float scale) {
  auto it = std::find_if(ListTarget.begin(), ListTarget.end(), [t](const WipeTarget& w) { return w.target.get() == t; });
  if (it == ListTarget.end()) return;
  it->offset = offset;
  it->scale = scale;
}

void DustCamera::Update() {
  engine::SpriteRenderer* sprite = targetSprite.get();
  // A target whose object is gone wipes nothing; its entry goes.
  ListTarget.erase(std::remove_if(ListTarget.begin(), ListTarget.end(), [](const WipeTarget& w) { return !w.target; }),
                   ListTarget.end());
  for (WipeTarget& w : ListTarget) {
    w.holePixelPos.reset();
    if (!sprite) continue;
    const engine::Transform& t = *w.target;
    targetPosition = t.position() + t.forward() * w.offset;
    rectPos = Vector2(targetPosition.x, targetPosition.z);
    if (!dustRect.Contains(rectPos)) continue;
    const engine::Transform& overlay = sprite->transform();
    const Vector3 local = overlay.InverseTransformPoint(targetPosition);
    const Vector3 scale = overlay.localScale();
    localPos = Vector2(local.x * scale.x * kPixelsPerUnit, local.y * scale.y * kPixelsPerUnit);
    w.holePixelPos = localPos;
  }
}

void DustCamera::OnPostRender() {
  if (firstFrame) {
    engine::GL::Clear(false, true, colorWipe);
    firstFrame = false;
  }
  // Without an overlay there is no area to map stamps onto.
  if (areaSize.x <= 0.0f || areaSize.y <= 0.0f) return;
  for (const WipeTarget& w : ListTarget)
    if (w.holePixelPos) CutHole(areaSize, *w.holePixelPos, w.scale);
}

void DustCamera::CutHole(const Vector2& size, const Vector2& centre, float scale) {
  engine::Material* eraser = EraserMaterial.get();
  if (!eraser || size.x <= 0.0f || size.y <= 0.0f) return;
  const engine::Texture* brush = eraser->mainTexture();
  const float w = brush ? static_cast<float>(brush->width()) : 1.0f;
  const float h = brush ? static_cast<float>(brush->height()) : 1.0f;
  const float left = (centre.x - holeScale.x * (w * 0.5f) * scale) / size.x;
  const float bottom = (centre.y - holeScale.y * (h * 0.5f) * scale) / size.y;
  const float width = holeScale.x * w * scale / size.x;
  const float height = holeScale.y * h * scale / size.y;
  const float right = left + width, top = bottom + height;
  engine::GL::PushMatrix();
  engine::GL::LoadOrtho();
  for (int pass = 0; pass < eraser->passCount(); ++pass) {
    eraser->SetPass(pass);
    engine::GL::Begin(engine::GL::QUADS);
    engine::GL::Color(engine::Color::white);
    engine::GL::TexCoord2(textureRect.xMin(), textureRect.yMax());
    engine::GL::Vertex3(left, top, 0);
    engine::GL::TexCoord2(textureRect.xMax(), textureRect.yMax());
    engine::GL::Vertex3(right, top, 0);
    engine::GL::TexCoord2(textureRect.xMax(), textureRect.yMin());
    engine::GL::Vertex3(right, bottom, 0);
    engine::GL::TexCoord2(textureRect.xMin(), textureRect.yMin());
    engine::GL::Vertex3(left, bottom, 0);
    engine::GL::End();
  }
  engine::GL::PopMatrix();
}

int DustCamera::LevelIndexForFile() const {
  if (entryLevel_) return *entryLevel_;
  LevelConfig* level = GameManager::CurrentLevel();
  return level ? level->Index : -1;
}

void DustCamera::SaveRenderTexture() {
  engine::Camera* cam = dustCamera.get();
  engine::RenderTexture* mask = cam ? cam->targetTexture.get() : nullptr;
  const int level = LevelIndexForFile();
  if (!mask || level < 0 || engine::Resources::persistentDataPath().empty()) {
    engine::Log::Warning("DustCamera: no mask or no level to save the dust for");
    return;
  }
  // Encoded from the mask's own pixels in place, with the small compressor: this runs at the
  // exit with the level loaded. An RGBA file either way (a mask of alpha alone is written white
  // with its alpha): the look reads only the alpha, and any build reads the file.
  const std::vector<std::uint8_t> png = engine::ImageCodec::EncodePng(
      mask->pixels().data(), mask->width(), mask->height(), 4, mask->channels(), engine::ImageCodec::Compressor::Small);
  const std::string path = DustTexturePath(level);
  if (png.empty()) {
    engine::Log::Error("DustCamera: could not encode the mask for " + path);
    return;
  }
  // Replaced whole: the mask saved on an earlier visit stays readable until the new one is complete.
  std::string error;
  const bool written = engine::AtomicFile::Write(path, png, error);
  // The older mask left in place no longer matches the level's snapshot: the run must not end as
  // if everything was saved.
  if (engine::Engine* e = engine::Engine::Current()) e->NoteFileSaved(path, written, error);
  if (!written) {
    engine::Log::Error("DustCamera: could not write " + path + ": " + error);
    return;
  }
  engine::Log::Info("===Save DustTexture Success===" + path);
}

void DustCamera::LoadRenderTexture() {
  restorePending_ = false;
  const int level = LevelIndexForFile();
  if (level < 0 || engine::Resources::persistentDataPath().empty()) return;
  const std::string path = DustTexturePath(level);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  engine::Camera* cam = dustCamera.get();
  engine::RenderTexture* current = cam ? cam->targetTexture.get() : nullptr;
  if (!current) {
    engine::Log::Warning("DustCamera: no mask to restore " + path + " into");
    return;
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const int w = current->width(), h = current->height();
  engine::Texture2D image(w, h, engine::TextureFormat::RGBA32, false);
  // A damaged file leaves the live mask as it is.
  if (!image.LoadImage(bytes)) return;
  engine::RenderTexture* mask = engine::RenderTexture::Create(w, h, 0, current->format());
  mask->enableRandomWrite = true;
  mask->Create();
  engine::Graphics::Blit(image, *mask);
  engine::Ref<engine::RenderTexture> replaced(current);
  cam->targetTexture = mask;
  if (engine::SpriteRenderer* sprite = targetSprite.get())
    if (engine::Material* m = sprite->material()) m->SetTexture("_MaskTex", mask);
  // The camera owns its mask: the one replaced goes.
  Release(replaced);
  engine::Log::Info("===Load DustTexture Success===" + path);
}

float DustCamera::OverlayAlpha() const {
  engine::SpriteRenderer* sprite = targetSprite.get();
  engine::Material* m = sprite ? sprite->sharedMaterial() : nullptr;
  return m && m->HasProperty("_Alpha") ? m->GetFloat("_Alpha") : 1.0f;
}

void DustCamera::SetOverlayAlpha(float alpha) {
  if (engine::SpriteRenderer* sprite = targetSprite.get())
    if (engine::Material* m = sprite->material()) m->SetFloat("_Alpha", alpha);
}

void DustCamera::SetAlphaTo0() { SetOverlayAlpha(0.0f); }

engine::Routine DustCamera::DoAlphaTo0() {
  // The fade may run on the level manager: stop if this camera goes first.
  const engine::Ref<DustCamera> self(this);
  float duration = 0.0f;
  do {
    duration += engine::Time::deltaTime();
    if (!self) co_return;
    SetOverlayAlpha(engine::Mathf::Lerp(1.0f, 0.0f, duration));
    co_await engine::NextFrame();
  } while (duration < 1.0f);
}

void DustCamera::OnApplicationFocus(bool focused) {
  if (focused) return;
  // Saving before the restore would replace the earlier visit's mask with this visit's first second.
  if (restorePending_) LoadRenderTexture();
  SaveRenderTexture();
}

void DustCamera::OnDestroy() {
  // The mask lives as long as the level scene: each level builds its own.
  if (engine::Camera* cam = dustCamera.get()) {
    engine::Ref<engine::RenderTexture> mask = cam->targetTexture;
    cam->targetTexture = engine::Ref<engine::RenderTexture>();
    Release(mask);
  }
}
