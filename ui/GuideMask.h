#pragma once
// A tutorial's darkening of the screen with a rectangular hole around a target: drawn as a frame of
// eight triangles around the hole (the plain quad without one), and with `_blockClick` off it lets
// clicks through only inside the hole. The game itself never creates it; a window's template may
// carry it and point it at a control.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IRaycastFilter.h"

namespace engine {
class RectTransform;
}

class GuideMask : public engine::Graphic, public engine::IRaycastFilter {
  NZ_COMPONENT(GuideMask, engine::Graphic)

 public:
  // The drawn geometry in the mask's local space, in the graphic's colour.
  struct Mesh {
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    engine::Color color;
  };

  engine::Ref<engine::RectTransform> _target;
  // The hole's width and height each grow by this much (half on each side).
  float _expand = 10.0f;
  // The target starts this many times its size in the size animation.
  int _lerpFactor = 15;
  float _lerpDuration = 1.0f;
  engine::Vector2 _targetSize;
  bool _blockClick = true;
  // The hole's corners in the mask's local space; both zero means no hole.
  engine::Vector3 _targetMin;
  engine::Vector3 _targetMax;
  std::optional<engine::Vector2> _lastSizeDelta;
  bool _canRefresh = true;
  engine::Ref<engine::RectTransform> _cacheTrans;

  engine::RectTransform* MaskTarget() const { return _target.get(); }
  void SetTarget(engine::RectTransform* target);
  // Shrinks the target from `_lerpFactor` times `size` to `size` while the screen darkens, taking
  // every click meanwhile; then `blockClick` holds and `onLerpOver` runs.
  void SetLerpSize(engine::Vector2 size, float expand, bool blockClick, std::function<void(GuideMask&)> onLerpOver);

  Mesh BuildMesh() const;
  bool PopulateMesh(std::vector<engine::Vector3>& vertices, std::vector<int>& triangles) const override;
  // Set whenever the corners change; whoever draws the mask clears it.
  bool meshDirty = true;

  bool IsRaycastLocationValid(const engine::Vector2& screenPoint, engine::Camera* eventCamera) const override;

  void Awake() override;
  void Update() override;

 private:
  void _RefreshView();
  engine::Routine LerpSize(engine::Vector2 size, std::function<void(GuideMask&)> onLerpOver);

  std::uint64_t targetStamp_ = 0;
};
