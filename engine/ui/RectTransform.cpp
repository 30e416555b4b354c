/*
 * Keeps a rectangle anchored to its parent by holding two views of its place in step: the anchored
 * fields and the transform's local position. Setters change the anchored side and ApplyPosition()
 * writes the local one; a local position changed from elsewhere comes in through OnLocalChanged(),
 * and DeriveAnchored() reads it back. AfterRectChange() passes a new rectangle down to the
 * children. The public setters go through EnsureTracked() first, which settles a change of parent.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

NZ_DEFINE_COMPONENT(RectTransform) {
  t.Field("m_AnchorMin", &RectTransform::anchorMin_)
      .Field("m_AnchorMax", &RectTransform::anchorMax_)
      .Field("m_AnchoredPosition", &RectTransform::anchoredPosition_)
      .Field("m_SizeDelta", &RectTransform::sizeDelta_)
      .Field("m_Pivot", &RectTransform::pivot_);
}

namespace {
bool Same(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
}  // namespace

std::uint64_t RectTransform::ParentId() const { return parent() ? parent()->InstanceId() : 0; }

RectTransform* RectTransform::parentRect() const { return SceneObject::As<RectTransform>(parent()); }

Vector3 RectTransform::WorldToLocalPoint(const Vector3& world) const {
  if (worldToLocalStamp_ != changeStamp()) {
    worldToLocal_ = localToWorldMatrix().inverse();
    worldToLocalStamp_ = changeStamp();
  }
  return worldToLocal_.MultiplyPoint3x4(world);
}

void RectTransform::NoteMoved() const {
  // A layout group puts its children back where it wants them, so moving one is a layout change.
  bool grouped = false;
  if (Transform* p = parent())
    p->gameObject().ForEachComponent<LayoutGroup>([&](LayoutGroup&) {
      grouped = true;
      return false;
    });
  if (grouped)
    UiChanges::Note();
  else
    UiChanges::NoteMoved();
}

Rect RectTransform::rect() const {
  const std::uint64_t counted = UiChanges::generation();
  // The kept rectangle holds while the generation stands still, so setters call UiChanges::Note()
  // before AfterRectChange() reads rect() again.
  if (rectCounted_ == counted) return rect_;
  Vector2 parentSize;
  if (RectTransform* p = parentRect()) parentSize = p->rect().size();
  rect_ = RectForParentSize(parentSize);
  rectCounted_ = counted;
  return rect_;
}

Rect RectTransform::RectForParentSize(const Vector2& parentSize) const {
  // With a parent 200 wide, anchors 0.25 to 0.75 and a size delta of 20, w is 120; a pivot of 0.5
  // then puts the left edge at -60.
  float w = parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  float h = parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  return Rect(-pivot_.x * w, -pivot_.y * h, w, h);
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return Vector2();
  Rect pr = p->rect();
  // The reference lies between the anchors at the pivot's share: anchors 0 and 1 with pivot 0.25
  // give a quarter of the way across the parent.
  float fx = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  float fy = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  return Vector2(pr.x + fx * pr.width, pr.y + fy * pr.height);
}

// Remembers the local position this class last agreed on, which shows later whether something else
// rewrote it.
void RectTransform::Snapshot() {
  lastLocalX_ = localPosition_.x;
  lastLocalY_ = localPosition_.y;
}

void RectTransform::EnsureTracked() const {
  std::uint64_t pid = ParentId();
  if (tracked_ && lastParentId_ == pid) return;
  auto* self = const_cast<RectTransform*>(this);
  // A re-parent that left the local position alone keeps the anchored layout (copies, templates);
  // one that rewrote it kept the world pose, so the anchored position follows the new local one.
  bool untouched = localPosition_.x == lastLocalX_ && localPosition_.y == lastLocalY_;
  // Recorded before the calls below, so a nested call under the same parent returns at once.
  tracked_ = true;
  lastParentId_ = pid;
  if (untouched)
    self->ApplyPosition();
  else
    self->DeriveAnchored();
  self->AfterRectChange();
}

void RectTransform::ApplyPosition() {
  Vector2 ref = AnchorReference();
  float x = ref.x + anchoredPosition_.x;
  float y = ref.y + anchoredPosition_.y;
  if (x != localPosition_.x || y != localPosition_.y) {
    // Keeps OnLocalChanged() from taking this write for an outside move and deriving the anchored
    // position from it.
    applying_ = true;
    localPosition_.x = x;
    localPosition_.y = y;
    MarkChanged();
    applying_ = false;
  }
  Snapshot();
}

// The inverse of ApplyPosition(): with a reference at 50 and a local x of 80, the anchored x
// becomes 30.
void RectTransform::DeriveAnchored() {
  Vector2 ref = AnchorReference();
  anchoredPosition_ = Vector2(localPosition_.x - ref.x, localPosition_.y - ref.y);
  Snapshot();
}

void RectTransform::AfterRectChange() {
  Rect r = rect();
  // An unchanged rectangle ends the descent. Position counts as well as size, since a pivot change
  // shifts the origin children are placed from.
  if (r == lastRect_) return;
  lastRect_ = r;
  for (Transform* c : children())
    if (auto* rc = SceneObject::As<RectTransform>(c)) rc->OnParentRectChanged();
}

void RectTransform::OnParentRectChanged() {
  if (!tracked_ || lastParentId_ != ParentId()) {
    EnsureTracked();
    return;
  }
  ApplyPosition();
  AfterRectChange();
}

void RectTransform::OnLocalChanged() {
  if (applying_) return;
  NoteMoved();
  if (!tracked_ || lastParentId_ != ParentId()) {
    EnsureTracked();
    return;
  }
  // A change of rotation, scale or z alone leaves the anchored position as it is.
  if (localPosition_.x != lastLocalX_ || localPosition_.y != lastLocalY_) DeriveAnchored();
}

void RectTransform::Awake() { EnsureTracked(); }

void RectTransform::OnFieldsCopied() {
  UiChanges::Note();
  tracked_ = true;
  lastParentId_ = ParentId();
  // The original was laid out under an equal parent, so its local position is normally already
  // right; keep its exact bits then, and lay out only what was never laid out.
  Vector2 ref = AnchorReference();
  float x = ref.x + anchoredPosition_.x, y = ref.y + anchoredPosition_.y;
  // The tolerance grows with the value: about 0.0001 near 0 and 0.1 at 1000.
  auto off = [](float want, float have) { return std::fabs(want - have) > 1e-4f * (1.0f + std::fabs(want)); };
  if (off(x, localPosition_.x)) localPosition_.x = x;
  if (off(y, localPosition_.y)) localPosition_.y = y;
  Snapshot();
  // Stored directly, without AfterRectChange(), so the copy doesn't lay out its children from
  // here.
  lastRect_ = rect();
  MarkChanged();
}

void RectTransform::SetAnchorMin(const Vector2& v) {
  // Settles a pending re-parent with the old anchors before they change.
  EnsureTracked();
  if (Same(v, anchorMin_)) return;
  anchorMin_ = v;
  UiChanges::Note();
  ApplyPosition();
  AfterRectChange();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
  EnsureTracked();
  if (Same(v, anchorMax_)) return;
  anchorMax_ = v;
  UiChanges::Note();
  ApplyPosition();
  AfterRectChange();
}

// Changes both ends in one step, so the children never see a rectangle made of one old and one new
// anchor.
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  EnsureTracked();
  if (Same(min, anchorMin_) && Same(max, anchorMax_)) return;
  anchorMin_ = min;
  anchorMax_ = max;
  UiChanges::Note();
  ApplyPosition();
  AfterRectChange();
}

void RectTransform::SetPivot(const Vector2& v) {
  EnsureTracked();
  if (Same(v, pivot_)) return;
  pivot_ = v;
  UiChanges::Note();
  ApplyPosition();
  AfterRectChange();
}

Vector2 RectTransform::anchoredPosition() const {
  EnsureTracked();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
  EnsureTracked();
  if (!Same(v, anchoredPosition_)) NoteMoved();
  anchoredPosition_ = v;
  ApplyPosition();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
  EnsureTracked();
  if (Same(v, sizeDelta_)) return;
  sizeDelta_ = v;
  UiChanges::Note();
  // Size delta plays no part in AnchorReference(), so the local position stays and only the
  // rectangle is passed on.
  AfterRectChange();
}

Vector2 RectTransform::offsetMin() const {
  EnsureTracked();
  return Vector2(anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y);
}

Vector2 RectTransform::offsetMax() const {
  EnsureTracked();
  return Vector2(anchoredPosition_.x + sizeDelta_.x * (1.0f - pivot_.x),
                 anchoredPosition_.y + sizeDelta_.y * (1.0f - pivot_.y));
}

// Moves the lower left corner and leaves the upper right one: pivot 0.5, size delta 100 and
// anchored 0 start at -50, and a new minimum of -30 gives size delta 80 and anchored 10, with the
// maximum still 50.
void RectTransform::SetOffsetMin(const Vector2& v) {
  Vector2 offset = v - offsetMin();
  UiChanges::Note();
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2(offset.x * (1.0f - pivot_.x), offset.y * (1.0f - pivot_.y));
  ApplyPosition();
  AfterRectChange();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  Vector2 offset = v - offsetMax();
  UiChanges::Note();
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2(offset.x * pivot_.x, offset.y * pivot_.y);
  ApplyPosition();
  AfterRectChange();
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
  const Rect r = rect();
  LocalCorners(r, corners);
}

void RectTransform::GetWorldCorners(const Rect& own, std::array<Vector3, 4>& corners) const {
  EnsureTracked();
  LocalCorners(own, corners);
  const Matrix4x4& m = localToWorldMatrix();
  for (auto& c : corners) c = m.MultiplyPoint3x4(c);
}

void RectTransform::LocalCorners(const Rect& r, std::array<Vector3, 4>& corners) {
  corners[0] = Vector3(r.xMin(), r.yMin(), 0.0f);
  corners[1] = Vector3(r.xMin(), r.yMax(), 0.0f);
  corners[2] = Vector3(r.xMax(), r.yMax(), 0.0f);
  corners[3] = Vector3(r.xMax(), r.yMin(), 0.0f);
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
  EnsureTracked();
  GetLocalCorners(corners);
  const Matrix4x4& m = localToWorldMatrix();
  for (auto& c : corners) c = m.MultiplyPoint3x4(c);
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
  std::array<Vector3, 4> c;
  GetWorldCorners(c);
  return c;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  EnsureTracked();
  int i = static_cast<int>(axis);
  Vector2 parentSize;
  if (RectTransform* p = parentRect()) parentSize = p->rect().size();
  Vector2 sd = sizeDelta_;
  // Solves RectForParentSize() for the size delta: size 150 in a parent 200 wide with anchors 0 to
  // 0.5 needs 50.
  sd[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  EnsureTracked();
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchor = end ? 1.0f : 0.0f;
  UiChanges::Note();
  anchorMin_[axis] = anchor;
  anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  // The pivot is what gets placed: inset 10, size 40 and pivot 0.5 give 30 from the left or bottom
  // edge, -30 from the right or top.
  anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  ApplyPosition();
  AfterRectChange();
}

}  // namespace engine
