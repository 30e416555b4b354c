/*
 * Runs the level map. Opening binds each house to its level, puts the mark beside the last
 * revealed house and, when a newer level is unlocked, glides mark and scroll to it before playing
 * its unlock. The revealed index is saved apart from the unlocked one, and the gap between them
 * decides whether that glide happens. Update meanwhile counts down the houses registered for
 * refresh once a second.
 */
#include "ui/UILevel.h"

#include <algorithm>

#include "base/PerRun.h"
#include "engine/core/Mathf.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "field/InputManager.h"
#include "services/Common.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/LevelSetting.h"
#include "state/TUtility.h"
#include "ui/LevelItem.h"
#include "ui/UIManager.h"

NZ_DEFINE_COMPONENT(UILevel) {
  t.Field("levelItems", &UILevel::levelItems)
      .Field("RectContent", &UILevel::RectContent)
      .Field("redMark", &UILevel::redMark)
      .Field("centerRect", &UILevel::centerRect)
      .Field("rootRect", &UILevel::rootRect)
      .Field("topMap", &UILevel::topMap)
      .Field("scroll", &UILevel::scroll)
      .Field("markOffset", &UILevel::markOffset)
      .Method("ButtonEvent_Close", &UILevel::ButtonEvent_Close);
}

namespace {
engine::Ref<UILevel>& Slot() {
  static PerRun<engine::Ref<UILevel>> instance;
  return *instance;
}

engine::Camera* UiCamera() {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->m_Camera.get() : nullptr;
}

void BlockInput(bool block) {
  if (InputManager* input = InputManager::Instance()) input->SetBlockInput(block);
}
}  // namespace

UILevel* UILevel::Instance() { return Slot().get(); }

void UILevel::Awake() {
  UIWindowBase::Awake();
  Slot() = this;
  mapUnlock_ = engine::Prefs::GetInt(KEY_MAPUNLOCK, 0);
  BlockInput(true);
}

void UILevel::Start() { StartRoutine(Opening()); }

// Changes the cached and the saved value together, so the next opening starts from the same house.
void UILevel::SetMapUnlock(int value) {
  mapUnlock_ = value;
  engine::Prefs::SetInt(KEY_MAPUNLOCK, value);
  engine::Prefs::Save();
}

void UILevel::AddLevelItemRefresh(LevelItem* item) {
  if (!item) return;
  // A house listed twice would lose two seconds per tick.
  for (auto& ref : List_LevelRefresh)
    if (ref.get() == item) return;
  List_LevelRefresh.emplace_back(item);
}

void UILevel::RemoveLevelItemRefresh(LevelItem* item) {
  auto it = std::find_if(List_LevelRefresh.begin(), List_LevelRefresh.end(),
                         [item](const engine::Ref<LevelItem>& ref) { return ref.get() == item; });
  if (it != List_LevelRefresh.end()) List_LevelRefresh.erase(it);
}

// The old item is cleared first, so selecting the same item again leaves it selected. Null clears
// the selection.
void UILevel::SetSelect(LevelItem* item) {
  if (LevelItem* previous = selectItem.get()) previous->SetIsSelect(false);
  selectItem = item;
  if (item) item->SetIsSelect(true);
}

// Reads the scrollbar when there is one, as SetScrollValue writes to it, so a value read here can
// be changed and written back.
float UILevel::ScrollValue() const {
  engine::ScrollRect* view = scroll.get();
  if (!view) return 0.0f;
  if (engine::Scrollbar* bar = view->verticalScrollbar()) return bar->value();
  return view->verticalNormalizedPosition();
}

void UILevel::SetScrollValue(float value) {
  engine::ScrollRect* view = scroll.get();
  if (!view) return;
  if (engine::Scrollbar* bar = view->verticalScrollbar())
    bar->SetValue(value);
  else
    view->SetVerticalNormalizedPosition(engine::Mathf::Clamp01(value));
}

// Gives a distance, not a position: the share of the scroll range by which the point lies above
// the centre marker. Callers add it to ScrollValue(). A map 3000 high at y 0 in a viewport of 1000
// has a range of 2000, so a point 500 above the centre yields 0.25. It is 0 when something is
// unset or the map fits the viewport.
float UILevel::GetScrollValue(const engine::Vector3& worldPosition) const {
  engine::RectTransform* root = rootRect.get();
  engine::ScrollRect* view = scroll.get();
  if (!root || !view || !topMap || !topMap->rectTransform() || !centerRect) return 0.0f;
  engine::Camera* camera = UiCamera();
  const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, worldPosition);
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, screen, camera, local)) return 0.0f;
  engine::RectTransform* viewport = view->viewRect();
  const float range = topMap->rectTransform()->anchoredPosition().y + topMap->textureSize().y - (viewport ? viewport->rect().height : 0.0f);
  if (range <= 0.0f) return 0.0f;
  return (local.y - centerRect->anchoredPosition().y) / range;
}

// The index must be valid, as it is not checked. With an offset of 20 and an icon 100 wide, house
// 3 gets its mark 70 to the left and house 4 gets it 70 to the right.
engine::Vector2 UILevel::MarkBeside(int index, const engine::Vector2& housePoint) const {
  LevelItem* house = levelItems[static_cast<std::size_t>(index)].get();
  // Left of odd houses, right of even ones.
  const float side = index % 2 != 0 ? -1.0f : 1.0f;
  const float halfIcon = house ? house->IconWidth() * 0.5f : 0.0f;
  return housePoint + engine::Vector2(side * (markOffset.x + halfIcon), markOffset.y);
}

engine::Routine UILevel::Opening() {
  // Emptied before the Init calls, so a house that registers during them stays listed.
  List_LevelRefresh.clear();
  LevelSetting* table = LevelSetting::Instance();
  const int houses = static_cast<int>(levelItems.size());
  for (int k = 0; k < houses; ++k) {
    LevelItem* house = levelItems[static_cast<std::size_t>(k)].get();
    if (!house) continue;
    if (!table || k >= static_cast<int>(table->Levels.size())) {
      engine::Log::Error("The level map has more houses than the level table has levels");
      break;
    }
    house->Init(table->Levels[static_cast<std::size_t>(k)].get());
  }
  lastTime = engine::Time::time();
  SetScrollValue(0.0f);
  if (houses == 0) co_return;

  // The saved index may exceed the map: 12 with 10 houses becomes 9.
  const int shown = std::clamp(MapUnlock(), 0, houses - 1);
  LevelItem* marked = levelItems[static_cast<std::size_t>(shown)].get();
  if (marked && redMark) {
    // Placed in world space first; reading the anchored position back then gives the house's point
    // in the mark's own coordinates, to which the sideways offset is added.
    redMark->SetPosition(marked->transform().position());
    redMark->SetAnchoredPosition(MarkBeside(shown, redMark->anchoredPosition()));
  }
  if (marked && marked->RootCurrent)
    SetScrollValue(ScrollValue() + GetScrollValue(marked->RootCurrent->transform().position()));
  co_await engine::Seconds(0.5f);
  if (redMark) redMark->gameObject().SetActive(true);
  co_await engine::Seconds(0.5f);

  const int n = GameData::GetLevelIndex();
  // Ends here when nothing new is unlocked, or when the index lies past the last house, such as 10
  // with 10 houses.
  if (MapUnlock() >= n || n >= houses) co_return;
  // Saved before the glide, so closing the map half-way does not bring it up again next time.
  SetMapUnlock(n);
  LevelItem* next = levelItems[static_cast<std::size_t>(n)].get();
  if (!next) co_return;
  // If the house cannot be mapped into the content rectangle, the mark stays where it is while the
  // scroll still moves.
  engine::Vector2 target = redMark ? redMark->anchoredPosition() : engine::Vector2();
  if (RectContent) {
    engine::Camera* camera = UiCamera();
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, next->transform().position());
    engine::Vector2 local;
    if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*RectContent, screen, camera, local))
      target = MarkBeside(n, local);
  }
  const float scrollStart = ScrollValue();
  const float scrollTarget =
      scrollStart + (next->RootCurrent ? GetScrollValue(next->RootCurrent->transform().position()) : 0.0f);
  const engine::Vector2 markStart = redMark ? redMark->anchoredPosition() : engine::Vector2();
  for (float t = 0.0f;;) {
    t += engine::Time::deltaTime();
    // The glide takes one second. The clamp and the exit test after drawing make the last step
    // land exactly on the target.
    const float k = engine::Mathf::Clamp01(t);
    if (redMark) redMark->SetAnchoredPosition(engine::Vector2::Lerp(markStart, target, k));
    SetScrollValue(engine::Mathf::Lerp(scrollStart, scrollTarget, k));
    if (t >= 1.0f) break;
    co_await engine::NextFrame();
  }
  next->PlayUnlock();
}

void UILevel::Update() {
  const float now = engine::Time::time();
  // Limits the pass to about one per second, matching the single second taken from each countdown.
  if (now - lastTime < 1.0f) return;
  lastTime = now;
  // A house whose countdown runs out leaves the list during the pass; the same place is looked
  // at again, so no house is skipped.
  for (std::size_t i = 0; i < List_LevelRefresh.size();) {
    LevelItem* house = List_LevelRefresh[i].get();
    // Drops houses that have been destroyed without unregistering.
    if (!house) {
      List_LevelRefresh.erase(List_LevelRefresh.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    house->ReduceRefreshTime(1);
    if (i < List_LevelRefresh.size() && List_LevelRefresh[i].get() == house) ++i;
  }
}

void UILevel::ButtonEvent_Close() {
  Close();
  // Releases the block taken in Awake. Close itself does not, so another way of closing the map
  // has to do this too.
  BlockInput(false);
  Common::PlaySoundEffect("Common:close");
  TUtility::Vibrate(1);
}

void UILevel::Close() { UIWindowBase::Close(); }
