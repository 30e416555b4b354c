#pragma once
// The in-play screen: level title and progress, the bag meter, the three stars with their rewards,
// the sell-boost timer, the joystick under the thumb, the currency bar and the booster panel. It
// is where stars are paid: each star's reward once per level over all plays. Hiding it blocks play
// input until it is shown again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Animation;
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class GamePlayProps;

class UIGamePlay : public UIWindowBase {
  NZ_COMPONENT(UIGamePlay, UIWindowBase)

 public:
  // The current in-play screen; none once it is destroyed.
  static UIGamePlay* Instance();

  engine::Ref<engine::Transform> RootTop;
  engine::Ref<engine::Text> Label_Level;
  engine::Ref<engine::Text> Label_Bag;
  engine::Ref<engine::Text> Label_SellBuff;
  engine::Ref<engine::Image> Fill_Level;
  engine::Ref<engine::Image> Fill_Bag;
  engine::Ref<engine::SceneObject> BagInfinity;
  engine::Ref<engine::SceneObject> SellBuffRoot;
  engine::Ref<engine::SceneObject> GuideRoot;
  // One earned-star mark, reward icon and effect per star, in star order.
  std::vector<engine::Ref<engine::SceneObject>> Stars;
  std::vector<engine::Ref<engine::SceneObject>> StarAward;
  std::vector<engine::Ref<engine::SceneObject>> StarEffect;
  engine::Ref<engine::RectTransform> RootRectTrans;
  engine::Ref<engine::RectTransform> JoystickRoot;
  engine::Ref<engine::RectTransform> JoystickPoint;
  engine::Ref<engine::Button> Btn_Debug;
  engine::Ref<GamePlayProps> Props;
  engine::Ref<engine::Animation> FullAnime;
  engine::Ref<engine::Animation> LevelUnlockAnime;
  engine::Vector2 joystickPosition;

  void SetBagInfinity(bool on);
  // Marks the current level cleared and advances the unlocked level index.
  static void UpdateLevelIndex();
  void HideGuide();

  void OnAddTrashSuck();
  void OnGetStar(int star);
  void OnDragStart(engine::Vector2 p);
  void OnDrag(engine::Vector2 v);
  void OnDragEnd(engine::Vector2 p);

  void ButtonEvent_VideoSellAdd();
  void ButtonEvent_Setting();
  void ButtonEvent_Shop();
  void ButtonEvent_Debug();
  void OnGameOver(bool isWin);

  void Close() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RemoveListeners();

  std::vector<engine::Subscription> subscriptions_;
  // The sources of the listeners, which may go before this window does.
  engine::Ref<engine::Component> gameManager_, inputManager_;
};
