#pragma once
// The shop and its free-diamond offer: 3 diamonds every 4 hours from the time of the last free
// claim, saved as Unix seconds in text. While the offer cools down the window counts down the time
// left and offers a rewarded video that ends the wait.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Text;
}

class UIShop : public UIWindowBase {
  NZ_COMPONENT(UIShop, UIWindowBase)

 public:
  static constexpr int kFreeCycleSeconds = 14400;
  static constexpr int kFreeDiamonds = 3;

  // The latest shop; none once it is gone.
  static UIShop* Instance();

  // The offer's button area; the diamonds fly from here.
  engine::Ref<engine::SceneObject> FreeDiamondVideo;
  // Time left, shown only while cooling down.
  engine::Ref<engine::Text> Label_FreeTime;
  // The free amount, shown only when ready.
  engine::Ref<engine::Text> Label_FreeNum;
  engine::Ref<engine::SceneObject> Root_FreeD_Video;
  engine::Ref<engine::SceneObject> Root_FreeD_NoVideo;
  // The last claim and the time since, in Unix seconds (UTC).
  double lastFreeTime = 0.0;
  double timeSpan = 0.0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void ButtonEvent_FreeDiamond();
  void ButtonEvent_Close();
  void Close() override;

  // The saved claim time: a number of seconds, 0 for anything that is not a finite number.
  static double SavedFreeTime();
  static double ParseTime(const std::string& text);
  // Now in Unix seconds from the engine's wall clock.
  static double NowSeconds();
  static bool IsReady(double elapsed) { return elapsed >= kFreeCycleSeconds; }
  // "hh:mm:ss" of the time left; more than 4 hours when the clock was set back before the claim.
  static std::string CountdownText(double elapsed);

 private:
  void ShowState(bool ready);
};
