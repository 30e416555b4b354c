/*
 * Fits a root canvas to the screen or to a camera's view, and answers scale, camera and sorting
 * queries by walking up the hierarchy. Place computes and writes the pose; PlaceRoot wraps it with
 * a snapshot of the inputs, so an unchanged canvas is skipped. Setters and OnEnable place at once,
 * without the snapshot. Nested and world-space canvases keep the transform they have.
 */
#include "engine/ui/Canvas.h"

#include <bit>
#include <cmath>

#include "engine/core/LiveEntries.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

NZ_DEFINE_COMPONENT(Canvas) {
  t.Field("m_RenderMode", &Canvas::renderMode_)
      .Field("m_Camera", &Canvas::worldCamera_)
      .Field("m_PlaneDistance", &Canvas::planeDistance_)
      .Field("m_OverrideSorting", &Canvas::overrideSorting_)
      .Field("m_SortingOrder", &Canvas::sortingOrder_)
      .Field("m_ScaleFactor", &Canvas::scaleFactor_)
      .Field("m_ReferencePixelsPerUnit", &Canvas::referencePixelsPerUnit_);
}

void Canvas::SetRenderMode(RenderMode m) {
  UiChanges::Set(renderMode_, m);
  // While the canvas is off only the value is stored; OnEnable does the placing later.
  if (isActiveAndEnabled()) UpdateRootLayout();
}

Camera* Canvas::worldCamera() const { return worldCamera_.get(); }

void Canvas::SetWorldCamera(Camera* camera) {
  UiChanges::Set(worldCamera_, Ref<Camera>(camera));
  if (isActiveAndEnabled()) UpdateRootLayout();
}

void Canvas::SetPlaneDistance(float d) {
  UiChanges::Set(planeDistance_, d);
  if (isActiveAndEnabled()) UpdateRootLayout();
}

Canvas* Canvas::parentCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    Canvas* found = nullptr;
    t->gameObject().ForEachComponent<Canvas>([&](Canvas& c) {
      // Switched-off canvases are passed over, so a nested canvas belongs to the nearest live one
      // above it and becomes a root when there is none.
      if (c.isActiveAndEnabled()) found = &c;
      return found == nullptr;
    });
    if (found) return found;
  }
  return nullptr;
}

bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = c->parentCanvas()) c = p;
  return const_cast<Canvas*>(c);
}

Canvas* Canvas::sortingCanvas() const {
  const Canvas* c = this;
  // Stops at the first canvas that overrides sorting, this one included, or else at the root. A
  // plain child of a root with order 5 therefore renders with order 5.
  while (!c->overrideSorting_) {
    Canvas* p = c->parentCanvas();
    if (!p) break;
    c = p;
  }
  return const_cast<Canvas*>(c);
}

int Canvas::renderOrder() const { return sortingCanvas()->sortingOrder_; }

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode_ != RenderMode::WorldSpace)
    if (auto* s = root->GetComponent<CanvasScaler>(); s && s->enabled()) return s->ComputeScaleFactor(root->screenSize());
  // A stored factor of zero or less reads as 1, because Place divides the screen size by the
  // result.
  return root->scaleFactor_ > 0 ? root->scaleFactor_ : 1.0f;
}

void Canvas::SetScaleFactor(float f) {
  UiChanges::Set(scaleFactor_, f);
  if (isActiveAndEnabled()) UpdateRootLayout();
}

float Canvas::referencePixelsPerUnit() const {
  const Canvas* root = rootCanvas();
  // Unlike in scaleFactor, an enabled scaler counts here in world space too.
  if (auto* s = root->GetComponent<CanvasScaler>(); s && s->enabled()) return s->referencePixelsPerUnit();
  return root->referencePixelsPerUnit_;
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
  // Null here means that the root has no camera set, which callers can't tell from overlay mode by
  // the result alone.
  return root->worldCamera_.get();
}

Vector2 Canvas::screenSize() const {
  if (renderMode_ == RenderMode::ScreenSpaceCamera)
    if (Camera* cam = worldCamera_.get()) return cam->pixelRect().size();
  return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

RectTransform* Canvas::rectTransform() const { return SceneObject::As<RectTransform>(&transform()); }

// Ignores the snapshot and leaves placed_ as it is, so the next PlaceRoot still makes its own
// comparison.
void Canvas::UpdateRootLayout() { Place(); }

Canvas::Placement Canvas::ReadPlacement() const {
  // Floats are compared by their bits, so a NaN equals itself and can't make the snapshot differ
  // on every call.
  auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  Placement p;
  p.valid = true;
  // Tree changes are counted only inside interface trees. Above a plain transform a canvas may
  // stop or start being a root through a move in the hierarchy or a canvas there coming, going
  // or switching: those counts stand in for it.
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (!SceneObject::As<RectTransform>(t)) {
      p.paths = SceneObject::pathChanges();
      p.activity = LiveEntries::changes();
      break;
    }
  }
  p.mode = renderMode_;
  p.screenWidth = Screen::width();
  p.screenHeight = Screen::height();
  p.dpi = bits(Screen::dpi());
  p.planeDistance = bits(planeDistance_);
  p.scaleFactor = bits(scaleFactor_);
  p.components = gameObject().componentsStamp();
  p.layout = UiChanges::generation();
  p.stamp = transform().changeStamp();
  // Recorded in every render mode; a camera the mode doesn't use can at worst cause a placement
  // that writes the same pose again.
  if (const Camera* cam = worldCamera_.get()) {
    p.camera = cam;
    p.cameraStamp = cam->transform().changeStamp();
    p.orthographic = cam->orthographic;
    p.orthographicSize = bits(cam->orthographicSize);
    p.fieldOfView = bits(cam->fieldOfView);
    p.viewport[0] = bits(cam->rect.x);
    p.viewport[1] = bits(cam->rect.y);
    p.viewport[2] = bits(cam->rect.width);
    p.viewport[3] = bits(cam->rect.height);
    if (const RenderTexture* target = cam->targetTexture.get()) {
      p.target = target;
      p.targetWidth = target->width();
      p.targetHeight = target->height();
    }
  }
  return p;
}

void Canvas::PlaceRoot() {
  if (placed_.valid) {
    const Placement now = ReadPlacement();
    if (now.valid && now == placed_) return;
  }
  const bool settled = Place();
  // Read after Place, whose own writes may move the change stamps; a snapshot from before them
  // would look outdated on the next call. An unsettled pose stores an empty placement instead, so
  // it is tried again.
  placed_ = settled ? ReadPlacement() : Placement();
}

// Returns whether the pose read back exactly as written; having nothing to place also counts as
// settled.
bool Canvas::Place() {
  if (renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return true;
  RectTransform* rt = rectTransform();
  if (!rt) return true;
  float sf = scaleFactor();
  Vector2 screen = screenSize();
  // Size in canvas units: a 1920x1080 screen at factor 2 gives 960x540, which the scale below
  // brings back to pixels.
  Vector2 size(screen.x / sf, screen.y / sf);
  rt->SetAnchors(Vector2::zero, Vector2::zero);
  rt->SetPivot(Vector2(0.5f, 0.5f));
  rt->SetSizeDelta(size);

  Vector3 pos;
  Quaternion rot = Quaternion::identity;
  float scale = sf;
  // Camera mode without a camera falls through to the overlay pose.
  Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
  if (cam) {
    const Transform& ct = cam->transform();
    rot = ct.rotation();
    pos = ct.position() + ct.forward() * planeDistance_;
    // Height of the view at the plane distance, which the canvas height has to fill. With a 60
    // degree field of view at distance 100 it is about 115.5, so a canvas 540 units high gets a
    // scale of about 0.214. An orthographic view is equally high at any distance.
    float worldHeight = cam->orthographic
                            ? 2.0f * cam->orthographicSize
                            : 2.0f * planeDistance_ * std::tan(cam->fieldOfView * Mathf::Deg2Rad * 0.5f);
    scale = worldHeight / size.y;
  } else {
    pos = Vector3(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
  }
  // Write only what changed, so a steady canvas keeps its change stamps.
  Vector3 p = rt->position();
  Quaternion q = rt->rotation();
  if (p.x != pos.x || p.y != pos.y || p.z != pos.z || q.x != rot.x || q.y != rot.y || q.z != rot.z || q.w != rot.w)
    rt->SetPositionAndRotation(pos, rot);
  // Divides out the parent's scale so that the world scale comes out as wanted: 2 under a parent
  // scaled by 4 needs a local 0.5. An axis where the parent has zero scale takes the value
  // undivided.
  Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3(1, 1, 1);
  Vector3 local(parentScale.x != 0 ? scale / parentScale.x : scale, parentScale.y != 0 ? scale / parentScale.y : scale,
                parentScale.z != 0 ? scale / parentScale.z : scale);
  Vector3 ls = rt->localScale();
  if (ls.x != local.x || ls.y != local.y || ls.z != local.z) rt->SetLocalScale(local);
  // Read back: a pose that does not come back bit for bit is written again by every placement.
  p = rt->position();
  q = rt->rotation();
  ls = rt->localScale();
  const Vector2 sized = rt->sizeDelta();
  return p.x == pos.x && p.y == pos.y && p.z == pos.z && q.x == rot.x && q.y == rot.y && q.z == rot.z &&
         q.w == rot.w && ls.x == local.x && ls.y == local.y && ls.z == local.z && sized.x == size.x &&
         sized.y == size.y;
}

void Canvas::ForceUpdateCanvases() {
  // Does nothing when there is no current engine.
  if (Engine::Current()) UiSystem::Get().Layout();
}

void Canvas::Awake() { UiSystem::Get().AddCanvas(this); }

// Catches up with values set while the canvas was off.
void Canvas::OnEnable() { UpdateRootLayout(); }

}  // namespace engine
