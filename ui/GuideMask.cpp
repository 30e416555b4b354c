/*
 * Computes a rectangular hole from a target's corners, builds the mesh around it and decides which
 * clicks the mask takes. SetTarget, or a change that Update notices in the target, sets
 * _canRefresh and calls _RefreshView, which stores the hole's corners and raises meshDirty when
 * they differ. BuildMesh later reads those corners. SetLerpSize animates by resizing the target
 * itself, so the hole follows through the same change check in Update.
 */
#include "ui/GuideMask.h"

#include <utility>

#include <algorithm>
#include <array>

#include "base/EventTriggerListener.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

using engine::Vector2;
using engine::Vector3;

NZ_DEFINE_COMPONENT(GuideMask) {
  t.Field("_target", &GuideMask::_target)
      .Field("_expand", &GuideMask::_expand)
      .Field("_lerpFactor", &GuideMask::_lerpFactor)
      .Field("_lerpDuration", &GuideMask::_lerpDuration)
      .Field("_blockClick", &GuideMask::_blockClick);
}

// Records the size and stamp against which Update detects a change; the corners themselves are
// left to _RefreshView.
void GuideMask::Awake() {
  _cacheTrans = rectTransform();
  if (engine::RectTransform* target = _target.get()) {
    _lastSizeDelta = target->sizeDelta();
    targetStamp_ = target->changeStamp();
  }
}

void GuideMask::SetTarget(engine::RectTransform* target) {
  _target = target;
  _canRefresh = true;
  _RefreshView();
}

void GuideMask::_RefreshView() {
  if (!_canRefresh) return;
  _canRefresh = false;
  engine::RectTransform* target = _target.get();
  engine::RectTransform* self = _cacheTrans ? _cacheTrans.get() : rectTransform();
  if (!target || !self) {
    _targetMin = Vector3::zero;
    _targetMax = Vector3::zero;
    meshDirty = true;
    return;
  }
  // The target's bounds in the mask's own space, grown by the margin.
  std::array<Vector3, 4> corners;
  target->GetWorldCorners(corners);
  Vector3 min = self->InverseTransformPoint(corners[0]);
  Vector3 max = min;
  // Taking the minimum and maximum over all four corners gives an upright box even when the target
  // is rotated relative to the mask.
  for (const Vector3& c : corners) {
    const Vector3 p = self->InverseTransformPoint(c);
    min = Vector3::Min(min, p);
    max = Vector3::Max(max, p);
  }
  // For a 100 by 50 target centred on the mask's origin at equal scale, an _expand of 10 adds 5 on
  // each side: the corners become (-55, -30) and (55, 30).
  const Vector3 grow(_expand * 0.5f, _expand * 0.5f, 0.0f);
  min = min - grow;
  max = max + grow;
  if (min == _targetMin && max == _targetMax) return;
  _targetMin = min;
  _targetMax = max;
  meshDirty = true;
}

GuideMask::Mesh GuideMask::BuildMesh() const {
  Mesh mesh;
  mesh.color = color();
  engine::RectTransform* self = rectTransform();
  const engine::Rect r = self ? self->rect() : engine::Rect();
  // Top-left, top-right, bottom-right, bottom-left.
  mesh.vertices = {Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0), Vector3(r.xMax(), r.yMin(), 0),
                   Vector3(r.xMin(), r.yMin(), 0)};
  if (_targetMin == Vector3::zero && _targetMax == Vector3::zero) {
    mesh.triangles = {0, 1, 2, 2, 3, 0};
    return mesh;
  }
  const Vector3 &lo = _targetMin, &hi = _targetMax;
  mesh.vertices.insert(mesh.vertices.end(), {Vector3(lo.x, hi.y, 0), Vector3(hi.x, hi.y, 0), Vector3(hi.x, lo.y, 0),
                                             Vector3(lo.x, lo.y, 0)});
  // Vertices 0 to 3 are the outer corners and 4 to 7 the hole's, both in the same order. Each
  // group of six indices fills one side: top, right, bottom, left. Changing either vertex order
  // breaks the frame.
  mesh.triangles = {4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6, 6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4};
  return mesh;
}

bool GuideMask::PopulateMesh(std::vector<Vector3>& vertices, std::vector<int>& triangles) const {
  Mesh mesh = BuildMesh();
  vertices = std::move(mesh.vertices);
  triangles = std::move(mesh.triangles);
  return true;
}

// True means the mask takes the click, false lets it pass to what lies below. The test uses the
// target's own rectangle, without the _expand margin.
bool GuideMask::IsRaycastLocationValid(const Vector2& screenPoint, engine::Camera* eventCamera) const {
  engine::RectTransform* target = _target.get();
  if (_blockClick || !target) return true;
  return !engine::RectTransformUtility::RectangleContainsScreenPoint(*target, screenPoint, eventCamera);
}

void GuideMask::Update() {
  engine::RectTransform* target = _target.get();
  if (!target) return;
  const Vector2 size = target->sizeDelta();
  if (target->changeStamp() == targetStamp_ && _lastSizeDelta && *_lastSizeDelta == size) return;
  targetStamp_ = target->changeStamp();
  _lastSizeDelta = size;
  _canRefresh = true;
  _RefreshView();
}

void GuideMask::SetLerpSize(Vector2 size, float expand, bool blockClick, std::function<void(GuideMask&)> onLerpOver) {
  _blockClick = blockClick;
  _targetSize = size;
  if (engine::RectTransform* target = _target.get()) target->SetSizeDelta(size * static_cast<float>(_lerpFactor));
  _expand = expand;
  // A running animation is stopped first, so two routines never resize the target at once.
  // blockClick is stored above before the new routine starts, because LerpSize reads it as the
  // value to restore.
  StopAllRoutines();
  StartRoutine(LerpSize(size, std::move(onLerpOver)));
}

engine::Routine GuideMask::LerpSize(Vector2 size, std::function<void(GuideMask&)> onLerpOver) {
  const bool block = _blockClick;
  _blockClick = true;
  auto* trigger = GetComponent<EventTriggerListener>();
  if (trigger) trigger->SetEnabled(false);
  const engine::Color from(0, 0, 0, 0), to(0, 0, 0, 0.7f);
  const Vector2 start = size * static_cast<float>(_lerpFactor);
  float elapsed = 0.0f;
  // The body runs at least once, so a zero duration finishes after one frame with t at 1. With a
  // factor of 15 and a duration of 1, at 0.5 seconds the target is 8 times its size and the alpha
  // is 0.35.
  do {
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
    const float t = _lerpDuration > 0.0f ? elapsed / _lerpDuration : 1.0f;
    if (engine::RectTransform* target = _target.get()) target->SetSizeDelta(Vector2::Lerp(start, size, t));
    SetColor(engine::Color::Lerp(from, to, t));
  } while (elapsed < _lerpDuration);
  // The last frame usually overshoots the duration, so the exact size is set here. The callback
  // comes last and finds the click rule restored and the trigger enabled.
  if (engine::RectTransform* target = _target.get()) target->SetSizeDelta(size);
  _blockClick = block;
  if (trigger) trigger->SetEnabled(true);
  if (onLerpOver) onLerpOver(*this);
}
