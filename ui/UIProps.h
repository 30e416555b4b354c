#pragma once
// The item offer panel: slides up while the player stands on a pickup or a closed safe, shows the
// item and lets the player take it (free the first time, then for diamonds or a rewarded video;
// a safe with one open button). Taking it runs the grant callback the offer passed. It does not
// block play input; leaving the offer slides it away, and it unlists itself once faded out.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "services/AdsManager.h"
#include "state/PropsConfig.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class UIProps : public UIWindowBase {
  NZ_COMPONENT(UIProps, UIWindowBase)

 public:
  using Action = std::function<void()>;

  engine::Ref<engine::RectTransform> RootRect;
  engine::Ref<engine::Image> Im_Icon;
  engine::Ref<engine::Button> Btn_Diamond;
  engine::Ref<engine::Button> Btn_Video;
  engine::Ref<engine::Button> Btn_Open;
  engine::Ref<engine::Button> Btn_FreeUse;
  engine::Ref<engine::Text> Label_Title;
  engine::Ref<engine::Text> Label_Info;
  engine::Ref<engine::Text> Label_Diamond;
  float AnimeSpeed = 5.0f;
  engine::Ref<PropsConfig> config;
  Action OnGetProps;
  int costDiamond = 0;
  int MYUseDiamondType = 0;
  int QFPopType = 0;
  AdsManager::ERewardVideoType QFRVType = AdsManager::ERewardVideoType::None;
  bool b_IsOpen = true;
  engine::Vector2 closePos{0.0f, -1000.0f};

  static void OpenWin(PropsConfig* c, Action onGetProps);
  static void CloseWin(PropsConfig* c);

  void Open(PropsConfig* c, Action onGetProps);
  // Sources: 0 safe opened, 1 video, 2 diamonds, 3 free use, 4 video ticket.
  void GetProps(int getSource);
  void Close() override;

  void ButtonEvent_Close();
  void ButtonEvent_Diamond();
  void ButtonEvent_Video();
  void ButtonEvent_Open();
  void ButtonEvent_FreeUse();

  std::string Key() const { return config ? config->Key() : std::string(); }

  void Update() override;

 private:
  void Feedback(const char* sound);
};
