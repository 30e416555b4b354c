#pragma once
// The dust mask of the loaded level. A camera of the level scene renders into a render texture
// (the mask) and draws no scene content of its own; after each of its renders an eraser stamp is
// drawn into the mask under every wipe target standing over the floor's dust overlay, so wiping
// accumulates. The overlay's material hides the dust where the mask is painted ("_MaskTex") and
// carries its opacity ("_Alpha"). The mask is saved as a PNG per level when the application loses
// focus and restored when the level is entered again. The camera owns its mask: the mask goes
// when the camera does (with the level scene).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
class Material;
class RenderTexture;
class SpriteRenderer;
}  // namespace engine

class DustCamera : public engine::Behaviour {
  NZ_COMPONENT(DustCamera, engine::Behaviour)

 public:
  // One object that wipes.
  struct WipeTarget {
    engine::Ref<engine::Transform> target;
    // Distance ahead of the object, along its forward axis, at which it wipes.
    float offset = 0.0f;
    float scale = 1.0f;
    // This frame's stamp centre in overlay pixels from the overlay's origin; empty while the
    // object is off the overlay.
    std::optional<engine::Vector2> holePixelPos;
    void RemapRefs(const engine::RefRemap& remap) { target = remap.Map(target); }
  };

  // The dust camera of the loaded level, or none.
  static DustCamera* Instance();

  // The data folder + "/DustTexture_{levelIndex}.png".
  static std::string DustTexturePath(int levelIndex);
  // Deletes that level's mask file if it exists.
  static void DeletLastDustTexture(int levelIndex);

  // Declared fields.
  engine::Ref<engine::Transform> target;  // not read
  engine::Ref<engine::SpriteRenderer> targetSprite;
  engine::Ref<engine::Material> EraserMaterial;
  engine::Vector2 holeScale{1.0f, 1.0f};
  engine::Ref<engine::Camera> dustCamera;
  std::vector<WipeTarget> ListTarget;
  bool firstFrame = true;
  engine::Rect textureRect{0.0f, 0.0f, 1.0f, 1.0f};
  engine::Rect dustRect;
  engine::Color colorWipe{0.0f, 0.0f, 0.0f, 0.0f};
  // Working values of the last wipe point.
  engine::Vector3 targetPosition;
  engine::Vector2 areaSize;
  engine::Vector2 localPos;
  engine::Vector2 rectPos;

  // Adding the same transform twice gives two entries.
  void AddWipTarget(engine::Transform* t, float offset, float scale);
  // Removes the first entry of `t`.
  void RemoveWipTarget(engine::Transform* t);
  // Changes the first entry of `t`; none listed: nothing.
  void SetTargetOffsetAndScale(engine::Transform* t, float offset, float scale);
  // The overlay's "_Alpha" to 0 at once.
  void SetAlphaTo0();
  // Fades the overlay's "_Alpha" from 1 to 0 over 1 s; may run on another component.
  engine::Routine DoAlphaTo0();
  // Writes the mask file of the level in play.
  void SaveRenderTexture();
  // Replaces the mask with the level's saved file, if there is one.
  void LoadRenderTexture();
  // One eraser stamp of `size` overlay pixels' worth of mask, centred at `centre`, into the active
  // target.
  void CutHole(const engine::Vector2& size, const engine::Vector2& centre, float scale);

  // The overlay's current "_Alpha" (1 when it has none).
  float OverlayAlpha() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPostRender() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

 private:
  engine::Routine Entry();
  int LevelIndexForFile() const;
  void SetOverlayAlpha(float alpha);

  // The level this camera was entered with, so that a mask never lands in another level's file
  // while the next level loads beside it.
  std::optional<int> entryLevel_;
  bool restorePending_ = false;
};
