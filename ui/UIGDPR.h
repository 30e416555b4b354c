#pragma once
// The consent dialog: four pages (two of information, one with the analytics and ads switches,
// one shown when the user leaves the switches page with a switch off). The game's time stands
// still while it is open. It ignores Close; only CloseTrue ends it.
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

class UIGDPR : public UIWindowBase {
  NZ_COMPONENT(UIGDPR, UIWindowBase)

 public:
  engine::Ref<engine::SceneObject> Background;
  std::vector<engine::Ref<engine::SceneObject>> Root_Page;
  // Element 0 the off look, element 1 the on look.
  std::vector<engine::Ref<engine::SceneObject>> Btn_Switch_Analytics;
  std::vector<engine::Ref<engine::SceneObject>> Btn_Switch_Ads;
  engine::Ref<engine::Toggle> Toggle_Analytics;
  engine::Ref<engine::Toggle> Toggle_Ads;
  std::vector<engine::Ref<engine::SceneObject>> URL_ios;
  std::vector<engine::Ref<engine::SceneObject>> URL_google;
  bool _bAllowAnalytics = true;
  bool _bAllowAds = true;
  int m_StartPage = 0;

  void Open(int page);
  void ShowPage(int page);
  void OnToggle_Analytics(bool on);
  void OnToggle_Ads(bool on);
  void ButtonEvent_Accept(int page);
  void ButtonEvent_Next(int page);
  // Opens the address in the text with the browser: http and https addresses only.
  void ButtonEvent_URL(engine::Object* text);
  void CloseTrue();
  void TrackGDPR();
  // The manager's close-all unlists the dialog, but it stays until the user confirms.
  void Close() override;

  void OnApplicationFocus(bool focused) override;

  // Whether a link text may be opened: an http or https address.
  static bool IsOpenableAddress(const std::string& url);
};
