/*
 * Lays out the interface, flattens the canvas trees into a sorted list of items, turns that list
 * into commands for the render device and answers pointer hit tests. OnRender lays out before it
 * collects, so the walk reads rectangles that are up to date. The walk puts items into pooled
 * batches, and sorting the batches gives the back-to-front order that drawing follows and Raycast
 * reads from the end. Change counters decide whether the roots, layout or lists of an earlier pass
 * still hold, so a change that affects them has to be counted. The const queries also refresh
 * shared caches and scratch buffers.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/LiveEntries.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SortingGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponentKinds.h"
#include "engine/ui/UiParticleSystem.h"

namespace engine {

UiSystem& UiSystem::Get() {
  Engine& e = Engine::Get();
  if (UiSystem* s = e.FindSystem<UiSystem>()) return *s;
  // The input system samples first and the event system reads it, so they exist in that order.
  Input::System();
  UiSystem& ui = e.System<UiSystem>();
  e.System<EventSystem>();
  return ui;
}

void UiSystem::OnInput() { Layout(); }

void UiSystem::OnRender() {
  Layout();
  RenderSystem* render = Engine::Get().FindSystem<RenderSystem>();
  // The render phase comes after this one; a device without interface drawing costs nothing here:
  // its draw list is built only if asked for, and hit tests walk for themselves.
  const bool drawn = render && render->device().WantsUiDrawList();
  drawItemsPending_ = !drawn;
  // Generation 0 makes ListStands refuse the stamp, so Raycast cannot use the drawn list while it
  // is being rebuilt, nor in a frame that leaves it unbuilt.
  drawn_.generation = 0;
  if (drawn) {
    CollectDrawItems(drawItems_);
    Stamp(drawn_, drawItems_);
  }
  // Has to run before BuildDrawList, which copies guiCalls_ into the list as its labels.
  RunGuiPass();
  if (drawn) render->device().SetUiDrawList(BuildDrawList());
}

const std::vector<UiDrawItem>& UiSystem::drawItems() const {
  // The list is collected at most once per rendered frame on this path, and later calls get the
  // same one even if the interface has changed since. It gets no stamp, so hit tests do not pick
  // it up.
  if (drawItemsPending_) {
    drawItemsPending_ = false;
    CollectDrawItems(drawItems_);
  }
  return drawItems_;
}

namespace {

// The camera an item is drawn with: false when no camera draws it; a null camera means the overlay.
bool ItemCamera(const UiDrawItem& item, Camera*& camera) {
  camera = nullptr;
  Canvas* root = item.rootCanvas.get();
  // Sorting group items carry no root canvas and stop here, as do items whose source has been
  // destroyed since the list was collected.
  if (!root || !item.source || item.culled) return false;
  switch (root->renderMode()) {
    case Canvas::RenderMode::ScreenSpaceOverlay: return true;
    // Without a world camera this still returns true with a null camera, so the canvas is drawn as
    // an overlay. A world-space canvas falls back to the main camera instead, and is skipped if
    // there is none.
    case Canvas::RenderMode::ScreenSpaceCamera: camera = root->worldCamera(); return true;
    case Canvas::RenderMode::WorldSpace:
      camera = root->worldCamera() ? root->worldCamera() : Camera::main();
      return camera != nullptr;
  }
  return false;
}

UiDrawCommand::Fit FitOf(Image::Type type) {
  switch (type) {
    case Image::Type::Simple: return UiDrawCommand::Fit::Simple;
    case Image::Type::Sliced: return UiDrawCommand::Fit::Sliced;
    case Image::Type::Tiled: return UiDrawCommand::Fit::Tiled;
    case Image::Type::Filled: return UiDrawCommand::Fit::Filled;
  }
  return UiDrawCommand::Fit::Simple;
}

void FillPicture(UiDrawCommand& c, const Image& image) {
  c.kind = UiDrawCommand::Kind::Picture;
  c.sprite = Ref<Sprite>(image.activeSprite());
  c.fit = FitOf(image.type());
  c.preserveAspect = image.preserveAspect();
  c.fillCenter = image.fillCenter();
  c.pixelsPerUnit = image.pixelsPerUnit();
  c.fillMethod = static_cast<int>(image.fillMethod());
  c.fillOrigin = image.fillOrigin();
  c.fillAmount = image.fillAmount();
  c.fillClockwise = image.fillClockwise();
}

void FillTextRun(UiDrawCommand& c, const Text& text) {
  c.kind = UiDrawCommand::Kind::TextRun;
  const int size = text.resolvedFontSize();
  const bool wrap = text.horizontalOverflow() == Text::HorizontalWrapMode::Wrap;
  // Reads c.localRect, so the caller must set the rectangle before filling the text run. Only
  // wrapping text passes its width on.
  c.lines = text.Lines(size, wrap ? c.localRect.width : 0.0f);
  c.richText = text.supportRichText();
  if (c.richText) c.source = text.text();
  c.fontSize = size;
  c.lineHeight = text.lineHeight(size);
  c.alignment = text.alignment();
  c.bold = text.fontStyle() == Text::FontStyle::Bold || text.fontStyle() == Text::FontStyle::BoldAndItalic;
  c.fitWidth = wrap;
  c.truncate = text.verticalOverflow() == Text::VerticalWrapMode::Truncate;
}

}  // namespace

UiDrawList UiSystem::BuildDrawList() const {
  UiDrawList list;
  list.labels = guiCalls_;
  for (const UiDrawItem& item : drawItems()) {
    Camera* camera = nullptr;
    if (!ItemCamera(item, camera)) continue;
    Graphic* g = SceneObject::As<Graphic>(item.source.get());
    // A particle system is not a Graphic, so its rectangle comes from the transform of its object.
    // Sources on a plain transform have no rectangle and are left out.
    RectTransform* rt = g ? g->rectTransform() : SceneObject::As<RectTransform>(item.object ? &item.object->transform() : nullptr);
    if (!rt) continue;
    UiDrawCommand c;
    c.overlay = camera == nullptr;
    c.camera = Ref<Camera>(camera);
    c.worldCorners = item.worldCorners;
    c.localRect = rt->rect();
    c.color = item.color;
    c.hasClip = item.hasClip;
    c.screenClipRect = item.screenClipRect;
    // A continue inside this switch belongs to the item loop: it drops the half-filled command
    // before it reaches the list.
    switch (item.kind) {
      case UiDrawKind::Image: {
        auto* image = SceneObject::As<Image>(g);
        if (!image) continue;
        FillPicture(c, *image);
        break;
      }
      case UiDrawKind::RawImage: {
        auto* raw = SceneObject::As<RawImage>(g);
        if (!raw) continue;
        c.kind = UiDrawCommand::Kind::Texture;
        c.texture = Ref<Object>(raw->texture());
        c.uvRect = raw->uvRect();
        break;
      }
      case UiDrawKind::Text: {
        auto* text = SceneObject::As<Text>(g);
        if (!text) continue;
        FillTextRun(c, *text);
        break;
      }
      case UiDrawKind::Particles: {
        auto* particles = SceneObject::As<UiParticleSystem>(item.source.get());
        if (!particles) continue;
        c.kind = UiDrawCommand::Kind::Particles;
        c.playing = particles->isPlaying();
        c.duration = particles->duration();
        c.time = particles->time();
        c.seed = particles->InstanceId();
        break;
      }
      case UiDrawKind::Custom:
        // PopulateMesh writes straight into the command's buffers. A refusal or a mesh without
        // triangles drops the whole command, so partly written vertices go no further.
        if (!g || !g->PopulateMesh(c.meshVertices, c.meshTriangles) || c.meshTriangles.empty()) continue;
        c.kind = UiDrawCommand::Kind::Mesh;
        break;
      case UiDrawKind::External:
        continue;
    }
    list.commands.push_back(std::move(c));
  }
  return list;
}

void UiSystem::AddCanvas(Canvas* canvas) {
  for (auto& c : canvases_)
    if (c.get() == canvas) return;
  // The registry keeps a reference, and Layout drops the entry once the canvas is gone. Noting the
  // change makes the cached root list and the last layout stale; a repeated registration returns
  // earlier and counts nothing.
  canvases_.emplace_back(canvas);
  UiChanges::Note();
}

void UiSystem::AddSortingSource(Component* source) {
  for (auto& s : sortingSources_)
    if (s.get() == source) return;
  sortingSources_.emplace_back(source);
  UiChanges::Note();
}

std::vector<Canvas*> UiSystem::rootCanvases() const {
  std::vector<Canvas*> out;
  CollectRootCanvases(out);
  return out;
}

void UiSystem::CollectRootCanvases(std::vector<Canvas*>& out) const {
  out.clear();
  // The roots found last time are reused while the generation is the one they were found at. A
  // stored 0 means there is nothing to reuse, so the full scan below runs.
  const std::uint64_t counted = UiChanges::generation();
  if (counted != 0 && counted == rootsCounted_) {
    // Every change that can make or unmake a root counts; the cheap tests are made again.
    bool stands = true;
    for (auto& r : roots_) {
      Canvas* c = r.get();
      if (!c || !c->isActiveAndEnabled() || c->IsDestroyPending()) {
        stands = false;
        break;
      }
      out.push_back(c);
    }
    if (stands) return;
    // The quick pass may have added some roots before it met a dead one, so the output starts
    // again from empty.
    out.clear();
  }
  roots_.clear();
  bool onRects = true;
  for (auto& r : canvases_) {
    Canvas* c = r.get();
    // One registered canvas on a plain transform, even an inactive one, turns the reuse off: the
    // stored generation becomes 0 and each call scans again.
    if (c && !c->rectTransform()) onRects = false;
    if (c && c->isActiveAndEnabled() && !c->IsDestroyPending() && c->isRootCanvas()) {
      out.push_back(c);
      roots_.push_back(r);
    }
  }
  rootsCounted_ = onRects ? counted : 0;
}

void UiSystem::Layout() {
  const std::size_t registered = canvases_.size();
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c; }),
                  canvases_.end());
  // Must come before the roots are collected: a destroyed canvas that left the registry then
  // counts as a change, and the root list is worked out anew.
  if (canvases_.size() != registered) UiChanges::Note();
  CollectRootCanvases(layoutRoots_);
  // Screen size, camera and scaler are looked at each time; a change there moves a root's
  // rectangle, which counts as a change below.
  for (Canvas* c : layoutRoots_) c->PlaceRoot();
  // If the last pass ended at generation 57 and nothing has counted since, the same roots need no
  // work. Should PlaceRoot above move a rectangle, the count is past 57 and the pass runs. The
  // roots are compared as well, because one can drop out through the cheap tests of
  // CollectRootCanvases.
  if (laidOut_ == UiChanges::generation() && layoutRoots_ == laidOutRoots_) return;
  bool settled = true, statesChanged = false;
  for (Canvas* c : layoutRoots_) {
    c->PlaceRoot();
    if (RectTransform* rt = c->rectTransform()) {
      selectables_.clear();
      // Rebuild stands on the left of the && so that it runs for this root even when an earlier
      // one did not settle. It also gathers the selectables that are refreshed next.
      settled = LayoutRebuilder::Rebuild(*rt, &selectables_) && settled;
      // Comparing the count around the refreshes tells changes made by selectable states from
      // those made by the rebuild. Only the former force another pass by themselves.
      const std::uint64_t before = UiChanges::generation();
      for (Selectable* s : selectables_)
        if (s->isActiveAndEnabled()) s->RefreshState();
      statesChanged = statesChanged || UiChanges::generation() != before;
    }
  }
  selectables_.clear();
  ++layoutPasses_;
  laidOutRoots_ = layoutRoots_;
  // The pass's own writes are its result; a pass that did not settle, or state changes that
  // feed layout (swapped sprites), leave the next pass to run again.
  laidOut_ = settled && !statesChanged ? UiChanges::generation() : 0;
}

// --- draw list -------------------------------------------------------------------------------

namespace {

// Position of a scene in the search order (loaded scenes, then the keep-across-loads scene); past
// the end for any other.
int SceneIndex(const Scene* scene) {
  Engine* e = Engine::Current();
  if (!e) return 0;
  const auto& loaded = e->scenes().loaded();
  for (std::size_t i = 0; i < loaded.size(); ++i)
    if (loaded[i].get() == scene) return static_cast<int>(i);
  // With three loaded scenes, those take 0 to 2, the keep-across-loads scene takes 3 and any other
  // takes 4.
  return static_cast<int>(loaded.size()) + (scene == e->scenes().keepScene() ? 0 : 1);
}

// Scene position, then sibling indices from the root: compares in hierarchy order.
void HierarchyKey(const SceneObject& o, std::vector<int>& key) {
  key.clear();
  // Indices are gathered from the object upwards and then reversed. Sibling 2 under a root at
  // position 1 in scene 0 pushes 2, 1, 0 and ends as 0, 1, 2. Keys compare element by element and
  // a parent's key is a prefix of its child's, so parents sort before their children.
  for (Transform* t = &o.transform(); t; t = t->parent()) key.push_back(t->GetSiblingIndex());
  key.push_back(SceneIndex(o.scene()));
  std::reverse(key.begin(), key.end());
}

using Batch = UiSystem::Batch;

// The components of one object that the walk reads, each sorted into its role by one climb of its
// type chain (instead of one climb per role asked). Objects with more than a handful fall back
// to plain lookups.
class WalkRoles {
 public:
  enum Role : unsigned char { kNone, kCanvas, kGroup, kMask, kGraphic, kParticles };

  explicit WalkRoles(const SceneObject& o) : object_(o) {
    for (auto& c : o.components()) {
      const Role r = RoleOf(*c);
      if (r == kNone) continue;
      // Eight components with a role fit. A ninth sets the overflow flag, after which Visit
      // ignores what was gathered and asks the object itself, so none is lost.
      if (n_ == kMax) {
        overflow_ = true;
        return;
      }
      comps_[n_] = c.get();
      roles_[n_++] = r;
    }
  }

  // Calls `visit(T&)` for the components of T's role in order, as ForEachComponent<T> would; a
  // visitor returning bool stops by returning false.
  template <class T, class F>
  void Visit(Role role, F&& visit) const {
    if (overflow_) {
      object_.ForEachComponent<T>(visit);
      return;
    }
    for (int i = 0; i < n_; ++i) {
      if (roles_[i] != role) continue;
      // The cast is unchecked and holds because RoleOf found T's type in the component's chain. A
      // caller must therefore pass the role that belongs to T.
      T& t = *static_cast<T*>(comps_[i]);
      if constexpr (std::is_same_v<decltype(visit(t)), bool>) {
        if (!visit(t)) return;
      } else {
        visit(t);
      }
    }
  }

 private:
  static constexpr int kMax = 8;

  static Role RoleOf(const Component& c) {
    static const TypeInfo* const canvas = &Canvas::StaticType();
    static const TypeInfo* const group = &CanvasGroup::StaticType();
    static const TypeInfo* const mask = &RectMask2D::StaticType();
    static const TypeInfo* const graphic = &Graphic::StaticType();
    static const TypeInfo* const particles = &UiParticleSystem::StaticType();
    // Climbs from the component's own type towards its bases, so an Image or a Text is found as a
    // Graphic. Types are compared by address, and a component gets one role, that of the first
    // match.
    for (const TypeInfo* t = &c.GetType(); t; t = t->Base()) {
      if (t == graphic) return kGraphic;
      if (t == canvas) return kCanvas;
      if (t == group) return kGroup;
      if (t == mask) return kMask;
      if (t == particles) return kParticles;
    }
    return kNone;
  }

  const SceneObject& object_;
  Component* comps_[kMax] = {};
  Role roles_[kMax] = {};
  int n_ = 0;
  bool overflow_ = false;
};

// What an object inherits from those above it. Walk takes it by value, so the changes an object
// makes reach its own subtree but not its siblings.
struct WalkState {
  float alpha = 1.0f;
  bool blocks = true;
  bool interactable = true;
  bool hasClip = false;
  Rect clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not overlap give an empty one instead of a negative size: spans 0 to 10 and
  // 20 to 30 give x0 = 20 and x1 = 10, which is raised to 20. Fill counts an empty clip as hiding
  // the item.
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Walks root canvases depth first and writes their items into batches, one for each root, for each
// nested canvas that overrides sorting and for each particle system. Batches are named by index,
// not by reference, because growing the pool can move them.
class DrawListBuilder {
 public:
  // `forHits`: only what hit tests read (order, flags, clips), not the drawing data.
  DrawListBuilder(std::vector<Batch>& pool, bool forHits) : batches_(pool), forHits_(forHits) {}

  std::size_t count() const { return count_; }

  // A fresh batch from the pool (its buffers keep their capacity).
  std::size_t NewBatch(int order, const SceneObject& o) {
    // The pool grows only when all its batches are in use in this pass. Otherwise an old one is
    // taken over, which is why its order, key and items are all set again here.
    if (count_ == batches_.size()) batches_.emplace_back();
    Batch& b = batches_[count_];
    b.order = order;
    HierarchyKey(o, b.key);
    b.items.clear();
    return count_++;
  }

  void WalkCanvas(Canvas& root) {
    RectTransform* rt = root.rectTransform();
    if (!rt) return;
    // Set before the walk starts, since Walk and its helpers read the root, its rectangle and its
    // camera from these members.
    root_ = &root;
    rootRect_ = rt;
    camera_ = root.eventCamera();
    RectTransform* parent = rt->parentRect();
    Walk(*rt, NewBatch(root.sortingOrder(), root.gameObject()), WalkState(), parent ? parent->rect().size() : Vector2());
  }

 private:
  Rect ToCanvasSpace(const RectTransform& rt, const Rect& local) const {
    Vector3 pts[4] = {{local.xMin(), local.yMin(), 0}, {local.xMin(), local.yMax(), 0},
                      {local.xMax(), local.yMax(), 0}, {local.xMax(), local.yMin(), 0}};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Takes the box around all four corners, because a rotated rectangle is no longer aligned with
    // the canvas axes. A 10 by 10 square turned by 45 degrees gives a box about 14.1 on each side.
    for (int i = 0; i < 4; ++i) {
      Vector3 p = rootRect_->WorldToLocalPoint(rt.TransformPoint(pts[i]));
      if (i == 0 || p.x < x0) x0 = p.x;
      if (i == 0 || p.y < y0) y0 = p.y;
      if (i == 0 || p.x > x1) x1 = p.x;
      if (i == 0 || p.y > y1) y1 = p.y;
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
  }

  Rect ToScreen(const Rect& canvasRect) const {
    Vector2 a = RectTransformUtility::WorldToScreenPoint(
        camera_, rootRect_->TransformPoint(Vector3(canvasRect.xMin(), canvasRect.yMin(), 0)));
    Vector2 b = RectTransformUtility::WorldToScreenPoint(
        camera_, rootRect_->TransformPoint(Vector3(canvasRect.xMax(), canvasRect.yMax(), 0)));
    // Minimum and maximum put the edges back in order when the projection swaps the two corners.
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  }

  // `own` is rt's rectangle, worked out once on the way down.
  void Fill(UiDrawItem& item, const WalkState& st, const RectTransform* rt, const Rect& own, const SceneObject& o,
            int order) {
    item.object = Ref<SceneObject>(&o);
    item.rootCanvas = Ref<Canvas>(root_);
    if (rt && !forHits_) rt->GetWorldCorners(own, item.worldCorners);
    item.groupAlpha = st.alpha;
    item.hasClip = st.hasClip;
    item.interactable = st.interactable;
    item.sortingOrder = order;
    if (st.hasClip) {
      item.clipRect = st.clip;
      // Hit tests compare points with clipRect in canvas space, so the projection to pixels is
      // made only for drawing.
      if (!forHits_) item.screenClipRect = ToScreen(st.clip);
      if (rt) {
        Rect box = ToCanvasSpace(*rt, own);
        // Boxes that merely touch the clip's edge count as inside. An empty clip is tested
        // separately, since a box lying across it would pass the edge comparisons.
        item.culled = !(box.xMax() >= st.clip.xMin() && box.xMin() <= st.clip.xMax() && box.yMax() >= st.clip.yMin() &&
                        box.yMin() <= st.clip.yMax()) ||
                      st.clip.width <= 0 || st.clip.height <= 0;
      }
    }
  }

  // `parentSize`: the parent's rectangle size (zero under a plain transform).
  void Walk(Transform& t, std::size_t batch, WalkState st, const Vector2& parentSize) {
    SceneObject& o = t.gameObject();
    // Ends the whole subtree, not just this object.
    if (!o.activeInHierarchy()) return;
    if (!(UiComponentKinds::Of(o) & UiComponentKinds::kDrawn)) {
      auto* plain = SceneObject::As<RectTransform>(&t);
      // An object with nothing to draw is passed through quickly, but its size is still worked
      // out, because the rectangles of its children depend on it.
      const Vector2 size = plain ? plain->RectForParentSize(parentSize).size() : Vector2();
      for (Transform* c : t.children()) Walk(*c, batch, st, size);
      return;
    }
    // The roles are visited in a fixed order: canvas, groups, masks, then graphics and particles.
    // This way the object's own sorting, alpha and clip already apply to what it draws itself.
    const WalkRoles roles(o);
    bool hidden = false;
    roles.Visit<Canvas>(WalkRoles::kCanvas, [&](Canvas& c) {
      if (&c == root_) return true;
      // A disabled nested canvas hides its own object and everything below it.
      if (!c.enabled()) {
        hidden = true;
        return false;
      }
      // Replaces the batch for this object and its descendants. Alpha, flags and clip still carry
      // over from the parent. A nested canvas without its own sorting stays in the batch it was
      // reached with.
      if (c.overrideSorting()) batch = NewBatch(c.sortingOrder(), o);
      return true;
    });
    if (hidden) return;
    roles.Visit<CanvasGroup>(WalkRoles::kGroup, [&](CanvasGroup& g) {
      if (!g.enabled()) return;
      // An alpha of 0.5 under a parent's 0.5 gives 0.25, while a group that ignores its parents
      // starts again at 0.5. The two flags follow the same pattern: one false above holds for all
      // below until a group ignores its parents.
      st.alpha = g.ignoreParentGroups() ? g.alpha() : st.alpha * g.alpha();
      st.blocks = g.ignoreParentGroups() ? g.blocksRaycasts() : st.blocks && g.blocksRaycasts();
      st.interactable = g.ignoreParentGroups() ? g.interactable() : st.interactable && g.interactable();
    });
    auto* rt = SceneObject::As<RectTransform>(&t);
    const Rect own = rt ? rt->RectForParentSize(parentSize) : Rect();
    roles.Visit<RectMask2D>(WalkRoles::kMask, [&](RectMask2D& m) {
      if (!m.enabled() || !rt) return;
      Rect r = ToCanvasSpace(*rt, m.paddedLocalRect());
      // Masks narrow one another on the way down. The first has nothing to intersect with, so its
      // rectangle is taken whole.
      st.clip = st.hasClip ? Intersect(st.clip, r) : r;
      st.hasClip = true;
    });
    // Read only now, because the canvas visit may have switched to another batch.
    int order = batches_[batch].order;
    roles.Visit<Graphic>(WalkRoles::kGraphic, [&](Graphic& g) {
      if (!g.enabled()) return;
      UiDrawItem item;
      item.kind = g.drawKind();
      item.source = Ref<Component>(&g);
      item.raycastTarget = g.raycastTarget() && st.blocks;
      // A hit test passes over an item that takes no hits: it only keeps its place in the order.
      if (forHits_ && !item.raycastTarget) {
        // The empty place keeps item indices in step with the drawn list, so the depth Raycast
        // reports is the same whichever list it uses.
        batches_[batch].items.push_back(std::move(item));
        return;
      }
      Fill(item, st, rt, own, o, order);
      if (!forHits_) {
        Color c = g.color() * g.tintColor();
        // Only the alpha takes the group's value. It is multiplied in once here, and groupAlpha
        // holds the same factor for information, not to be applied again.
        c.a *= st.alpha;
        item.color = c;
      }
      batches_[batch].items.push_back(std::move(item));
    });
    roles.Visit<UiParticleSystem>(WalkRoles::kParticles, [&](UiParticleSystem& p) {
      if (!p.enabled()) return;
      // Has its own batch, and batch stays as it was, so children of this object do not take the
      // particles' order. At equal order the system comes after its canvas's whole batch, because
      // the canvas's key is a prefix of its own.
      const std::size_t particleBatch = NewBatch(p.sortingOrder(), o);
      UiDrawItem item;
      item.kind = UiDrawKind::Particles;
      item.source = Ref<Component>(&p);
      if (forHits_) {  // particles take no hits
        batches_[particleBatch].items.push_back(std::move(item));
        return;
      }
      Fill(item, st, rt, own, o, p.sortingOrder());
      item.color = Color(1, 1, 1, st.alpha);
      batches_[particleBatch].items.push_back(std::move(item));
    });
    const Vector2 childParentSize = rt ? own.size() : Vector2();
    for (Transform* c : t.children()) Walk(*c, batch, st, childParentSize);
  }

  std::vector<Batch>& batches_;
  const bool forHits_;
  std::size_t count_ = 0;
  Canvas* root_ = nullptr;
  RectTransform* rootRect_ = nullptr;
  Camera* camera_ = nullptr;
};

}  // namespace

std::vector<UiDrawItem> UiSystem::CollectDrawItems() const {
  std::vector<UiDrawItem> out;
  CollectDrawItems(out);
  return out;
}

void UiSystem::CollectDrawItems(std::vector<UiDrawItem>& out) const { CollectItems(out, false); }

void UiSystem::CollectItems(std::vector<UiDrawItem>& out, bool forHits) const {
  out.clear();
  DrawListBuilder builder(batchPool_, forHits);
  CollectRootCanvases(walkRoots_);
  for (Canvas* c : walkRoots_) builder.WalkCanvas(*c);
  for (auto& r : sortingSources_) {
    auto* s = SceneObject::As<SortingGroup>(r.get());
    // A sorting group has no rectangle here: its item marks a place in the order, with all four
    // corners at the object's position.
    if (!s || !s->isActiveAndEnabled()) continue;
    UiDrawItem item;
    item.kind = UiDrawKind::External;
    item.source = r;
    item.object = Ref<SceneObject>(&s->gameObject());
    Vector3 p = s->transform().position();
    item.worldCorners = {p, p, p, p};
    item.sortingOrder = s->sortingOrder();
    // NewBatch may grow the pool, but it has returned its index before the element is looked up.
    batchPool_[builder.NewBatch(s->sortingOrder(), s->gameObject())].items.push_back(std::move(item));
  }
  // Sorting positions with the position as the last key keeps equal batches in walk order.
  batchOrder_.clear();
  for (std::size_t i = 0; i < builder.count(); ++i) batchOrder_.push_back(i);
  // Lower orders come first and so lie further back, and equal orders follow the hierarchy. Walk
  // positions 0, 1 and 2 with orders 0, 5 and 0 and equal keys come out as 0, 2, 1.
  std::sort(batchOrder_.begin(), batchOrder_.end(), [this](std::size_t ia, std::size_t ib) {
    const Batch& a = batchPool_[ia];
    const Batch& b = batchPool_[ib];
    if (a.order != b.order) return a.order < b.order;
    if (a.key != b.key) return a.key < b.key;
    return ia < ib;
  });
  for (std::size_t i : batchOrder_)
    for (auto& item : batchPool_[i].items) out.push_back(std::move(item));
  // Drops the moved-from items but keeps the buffers' capacity for the next pass.
  for (std::size_t i = 0; i < builder.count(); ++i) batchPool_[i].items.clear();
}

// Returns a number that changes only when the hierarchy keys of the root canvases and sorting
// groups change. A list stamp can thus notice a reordering by comparing one integer.
std::uint64_t UiSystem::TopLevelKeys() const {
  CollectRootCanvases(walkRoots_);
  keyObjectsNow_.clear();
  for (Canvas* c : walkRoots_) keyObjectsNow_.push_back(&c->gameObject());
  const std::size_t canvases = keyObjectsNow_.size();
  for (auto& r : sortingSources_) {
    auto* s = SceneObject::As<SortingGroup>(r.get());
    if (s && s->isActiveAndEnabled()) keyObjectsNow_.push_back(&s->gameObject());
  }
  // A key reads sibling positions up the tree and the scene's place among the loaded scenes:
  // while neither count moved, the same objects have the same keys.
  const std::uint64_t counts[2] = {SceneObject::pathChanges(), SceneObject::rootChanges()};
  // Pointer comparison is enough here only because both counters are unchanged. The canvas count
  // is compared too, since it marks where canvases end and sorting groups begin in the list.
  if (topKeysVersion_ != 0 && std::equal(counts, counts + 2, topKeyCounts_) && canvases == topKeyCanvases_ &&
      keyObjectsNow_ == topKeyObjects_)
    return topKeysVersion_;
  keysNow_.clear();
  for (std::size_t i = 0; i < keyObjectsNow_.size(); ++i) {
    HierarchyKey(*keyObjectsNow_[i], keyScratch_);
    keysNow_.insert(keysNow_.end(), keyScratch_.begin(), keyScratch_.end());
    // The negative marker closes each key, so keys 0 1 and 2 do not read the same as keys 0 and 1
    // 2 once joined. Its two values also tell canvases from sorting groups.
    keysNow_.push_back(i < canvases ? -1 : -2);
  }
  // Version 0 means no keys have been taken yet. Testing for it moves the version to 1 even when
  // there are no keys at all, so the reuse above can work then too.
  if (topKeysVersion_ == 0 || keysNow_ != topKeys_) {
    topKeys_.swap(keysNow_);
    ++topKeysVersion_;
  }
  // Stored even when the keys came out equal, so that the next call can take the short way with
  // the current objects and counts.
  topKeyObjects_.swap(keyObjectsNow_);
  topKeyCanvases_ = canvases;
  std::copy(counts, counts + 2, topKeyCounts_);
  return topKeysVersion_;
}

void UiSystem::Stamp(ListStamp& stamp, const std::vector<UiDrawItem>& items) const {
  stamp.generation = UiChanges::generation();
  stamp.moves = UiChanges::moves();
  // Culled targets count as well: a move could bring one back inside its clip, and the list would
  // then be out of date.
  stamp.clipped = std::any_of(items.begin(), items.end(), [](const UiDrawItem& i) { return i.raycastTarget && i.hasClip; });
  stamp.keys = TopLevelKeys();
  stamp.targets.clear();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].raycastTarget && !items[i].culled) stamp.targets.push_back(static_cast<int>(i));
}

bool UiSystem::ListStands(const ListStamp& stamp) const {
  if (stamp.generation == 0 || stamp.generation != UiChanges::generation()) return false;
  // Clip rectangles and culling are stored positions, so movement spoils the list only when a hit
  // target is clipped.
  if (stamp.clipped && stamp.moves != UiChanges::moves()) return false;
  return TopLevelKeys() == stamp.keys;
}

std::vector<RaycastResult> UiSystem::Raycast(const Vector2& screenPoint) const {
  std::vector<RaycastResult> hits;
  // A hit test from inside another (a raycast filter asking) gets its own list.
  std::vector<UiDrawItem> nested;
  // Raycast calls out to graphics while it reads a list, and such a call can come back here. Only
  // the outermost call may rewrite raycastItems_ and hits_.
  const bool outer = !raycasting_;
  const std::vector<UiDrawItem>* list = nullptr;
  const std::vector<int>* targets = nullptr;
  std::vector<int> nestedTargets;
  // The drawn list is tried first, as it holds everything a hit test needs and saves a walk.
  if (ListStands(drawn_)) {
    list = &drawItems_;
    targets = &drawn_.targets;
  } else if (outer && ListStands(hits_)) {
    list = &raycastItems_;
    targets = &hits_.targets;
  } else {
    std::vector<UiDrawItem>& items = outer ? raycastItems_ : nested;
    CollectItems(items, true);
    ++hitListWalks_;
    if (outer) {
      Stamp(hits_, items);
      targets = &hits_.targets;
    } else {
      for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].raycastTarget && !items[i].culled) nestedTargets.push_back(static_cast<int>(i));
      targets = &nestedTargets;
    }
    list = &items;
  }
  raycasting_ = true;
  RectTransformUtility::RayMemo rays(screenPoint);
  const std::vector<UiDrawItem>& items = *list;
  // Items of one root share its camera, found once while nothing it depends on changes (a filter
  // may change things between items).
  Canvas* camerasRoot = nullptr;
  Camera* cam = nullptr;
  std::uint64_t cameraCounts[3] = {};
  // Goes from the last target to the first, so the frontmost hit is first in the result.
  for (auto at = targets->rbegin(); at != targets->rend(); ++at) {
    const int i = *at;
    const UiDrawItem& item = items[static_cast<std::size_t>(i)];
    auto* g = SceneObject::As<Graphic>(item.source.get());
    Canvas* root = item.rootCanvas.get();
    if (!g || !root) continue;
    const std::uint64_t counts[3] = {UiChanges::generation(), LiveEntries::changes(), SceneObject::pathChanges()};
    if (root != camerasRoot || !std::equal(counts, counts + 3, cameraCounts)) {
      cam = root->eventCamera();
      camerasRoot = root;
      std::copy(counts, counts + 3, cameraCounts);
    }
    // The clip is in the root's local space, so the point is brought there first. If it cannot be
    // projected onto the root's plane, the item is not hit. The root has a rectangle, for
    // WalkCanvas adds no items without one.
    if (item.hasClip) {
      Vector2 local;
      if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*root->rectTransform(), screenPoint, cam, local))
        continue;
      if (!item.clipRect.Contains(local)) continue;
    }
    if (!g->Raycast(screenPoint, cam)) continue;
    RaycastResult r;
    r.gameObject = item.object;
    r.graphic = Ref<Graphic>(g);
    r.eventCamera = Ref<Camera>(cam);
    r.screenPosition = screenPoint;
    if (RectTransform* rt = g->rectTransform())
      RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, screenPoint, cam, r.worldPosition);
    r.sortingOrder = item.sortingOrder;
    // The index in the whole list, not among the targets: with targets 1 and 4 the loop visits 4
    // and then 1 and reports those as depths. A higher depth is nearer the front.
    r.depth = i;
    hits.push_back(std::move(r));
  }
  // A nested call leaves the flag set, because the outer loop is still reading its list.
  if (outer) raycasting_ = false;
  return hits;
}

EventToken UiSystem::AddGuiDrawer(Component& host, std::function<void()> draw) {
  EventToken token = nextGuiToken_++;
  // The function is held through a shared pointer, so the copy RunGuiPass makes shares it, and a
  // drawer that removes itself does not destroy the function it is running in.
  guiDrawers_.push_back({token, Ref<Component>(&host), std::make_shared<const std::function<void()>>(std::move(draw))});
  return token;
}

void UiSystem::RemoveGuiDrawer(EventToken token) {
  guiDrawers_.erase(std::remove_if(guiDrawers_.begin(), guiDrawers_.end(),
                                   [&](const GuiDrawer& d) { return d.token == token; }),
                    guiDrawers_.end());
}

void UiSystem::RunGuiPass() {
  guiCalls_.clear();
  guiDrawers_.erase(std::remove_if(guiDrawers_.begin(), guiDrawers_.end(), [](const GuiDrawer& d) { return !d.host; }),
                    guiDrawers_.end());
  // Drawers may add or remove drawers: the pass runs the ones present when it began.
  std::vector<GuiDrawer> drawers;
  // Takes the kept buffer out of the member to reuse its capacity. The loop then runs over a
  // local, which calls made by drawers cannot touch.
  drawers.swap(guiSnapshot_);
  drawers.assign(guiDrawers_.begin(), guiDrawers_.end());
  for (auto& d : drawers) {
    Component* host = d.host.get();
    // Checked just before each call, since an earlier drawer may have destroyed or disabled this
    // host.
    if (host && host->isActiveAndEnabled() && d.draw && *d.draw) (*d.draw)();
  }
  // Emptied before it goes back to the member, so no drawer's captured state is kept alive until
  // the next pass.
  drawers.clear();
  guiSnapshot_.swap(drawers);
}

}  // namespace engine
