#pragma once
// The interface's part of the frame loop. Before input (after the input system) and before
// drawing it lays out every root canvas (size, placement in front of its camera, layout groups,
// fitters, selectable states). In the render step it builds the draw list and runs the
// immediate-mode drawing pass, and hands the render device the draw list when it draws the
// interface. It also answers hit tests for the event system.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/GUILabelCall.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class Canvas;
class Component;
class SceneObject;
class Selectable;

class UiSystem final : public EngineSystem {
 public:
  // The current engine's interface system (made on first use, with the input and event systems,
  // in that order).
  static UiSystem& Get();

  void OnInput() override;
  void OnRender() override;
  int Priority() const override { return -95; }

  // Lays out every active root canvas now. Each root is sized and placed for its screen and camera
  // every time; layout groups, fitters and selectable states are redone only when something
  // they read changed since the last pass (see UiChanges).
  void Layout();
  // How many times Layout has done the full pass (tests tell skipped frames by it).
  std::uint64_t layoutPasses() const { return layoutPasses_; }
  // Every drawable element in draw order, built now.
  std::vector<UiDrawItem> CollectDrawItems() const;
  // The same into `out` (cleared first), reusing this system's buffers: no allocation once warm.
  void CollectDrawItems(std::vector<UiDrawItem>& out) const;
  // The draw list of the last render step. Where nothing draws the interface (headless), the render
  // step leaves it to be built here on the first read after it.
  const std::vector<UiDrawItem>& drawItems() const;
  // That list and the immediate-mode labels as the renderer draws them: plain data, each command
  // aimed at its camera (or the overlay); elements no camera draws are left out.
  UiDrawList BuildDrawList() const;
  // Elements that take pointer hits under a screen point, topmost first. Uses the last render
  // step's draw list while nothing changed since it was built; walks the canvases otherwise.
  std::vector<RaycastResult> Raycast(const Vector2& screenPoint) const;
  // How many hit tests had to walk the canvases for want of a standing list.
  std::uint64_t hitListWalks() const { return hitListWalks_; }

  // Active, enabled root canvases in registration order.
  std::vector<Canvas*> rootCanvases() const;

  // Registration (done by the components themselves).
  void AddCanvas(Canvas* canvas);
  void AddSortingSource(Component* source);

  // Immediate-mode drawing.
  EventToken AddGuiDrawer(Component& host, std::function<void()> draw);
  void RemoveGuiDrawer(EventToken token);
  void RecordLabel(GUILabelCall call) { guiCalls_.push_back(std::move(call)); }
  const std::vector<GUILabelCall>& guiCalls() const { return guiCalls_; }
  void RunGuiPass();

 private:
  struct GuiDrawer {
    EventToken token;
    Ref<Component> host;
    // Shared so the pass's snapshot of the drawers copies no closure.
    std::shared_ptr<const std::function<void()>> draw;
  };

 public:
  // A run of items drawn at one sorting order, keyed by its hierarchy position (engine side).
  struct Batch {
    int order = 0;
    std::vector<int> key;
    std::vector<UiDrawItem> items;
  };

 private:
  void CollectRootCanvases(std::vector<Canvas*>& out) const;
  // What a hit-test list was built from: the change counts then, whether an item that takes hits
  // was clipped (clipping is all in the list that reads places), and the top-level keys.
  struct ListStamp {
    std::uint64_t generation = 0;  // 0: not built
    std::uint64_t moves = 0;
    bool clipped = false;
    std::uint64_t keys = 0;  // the version of the top-level keys
    // The positions in the list of the items that take hits, in list order: a hit test looks
    // at these few, not at every item.
    std::vector<int> targets;
  };
  // The hierarchy positions of the root canvases and sorting sources, which order the batches:
  // a move of a plain object above them changes the order without touching an interface tree.
  // Returns their version, which moves whenever they come out different; they are worked out
  // again only when an object's place in the hierarchy may have changed (the path and top-level
  // counts) or the roots and sources are others.
  std::uint64_t TopLevelKeys() const;
  void Stamp(ListStamp& stamp, const std::vector<UiDrawItem>& items) const;
  // True when a list with this stamp still gives the hits a fresh walk would.
  bool ListStands(const ListStamp& stamp) const;
  // `forHits` leaves out what only drawing reads (corners, colours, screen clips).
  void CollectItems(std::vector<UiDrawItem>& out, bool forHits) const;

  std::vector<Ref<Canvas>> canvases_;
  // The root canvases as last collected and the change count then (0: not to be reused). With
  // every canvas on a rect transform, whether a canvas is a root changes only with the tree
  // under rect transforms, which that count follows.
  mutable std::vector<Ref<Canvas>> roots_;
  mutable std::uint64_t rootsCounted_ = 0;
  std::vector<Ref<Component>> sortingSources_;
  std::vector<GuiDrawer> guiDrawers_;
  EventToken nextGuiToken_ = 1;
  std::vector<GUILabelCall> guiCalls_;
  mutable std::vector<UiDrawItem> drawItems_;
  mutable bool drawItemsPending_ = false;
  // Buffers kept across frames so the per-frame walks allocate nothing once warm.
  std::vector<Canvas*> layoutRoots_;
  std::vector<Selectable*> selectables_;  // a layout pass's controls, refreshed after it
  mutable std::vector<Canvas*> walkRoots_;
  mutable std::vector<Batch> batchPool_;
  mutable std::vector<std::size_t> batchOrder_;
  mutable std::vector<UiDrawItem> raycastItems_;
  mutable bool raycasting_ = false;
  // The change count at the last full layout pass (0: none yet, or it did not settle), and the
  // stamps of drawItems_ and raycastItems_.
  std::uint64_t laidOut_ = 0;
  std::uint64_t layoutPasses_ = 0;
  std::vector<Canvas*> laidOutRoots_;
  ListStamp drawn_;
  mutable ListStamp hits_;
  mutable std::uint64_t hitListWalks_ = 0;
  mutable std::vector<int> keysNow_;
  mutable std::vector<int> keyScratch_;
  // The top-level keys as last worked out, whose they are (root canvases first, then sources),
  // the path and top-level counts then, and their version (0: never worked out).
  mutable std::vector<int> topKeys_;
  mutable std::vector<const SceneObject*> topKeyObjects_, keyObjectsNow_;
  mutable std::size_t topKeyCanvases_ = 0;
  mutable std::uint64_t topKeyCounts_[2] = {};
  mutable std::uint64_t topKeysVersion_ = 0;
  std::vector<GuiDrawer> guiSnapshot_;
};

}  // namespace engine
