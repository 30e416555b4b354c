#pragma once
// The booster offer panel shown while the player stands on a pickup or a safe. Only the entry
// points the play field calls live here so far: the offer is listed with its config and the
// action that grants it.
#include <functional>

#include "engine/core/Ref.h"
#include "ui/UIWindowBase.h"

class PropsConfig;

class UIProps : public UIWindowBase {
  NZ_COMPONENT(UIProps, UIWindowBase)

 public:
  engine::Ref<PropsConfig> nowConfig;
  std::function<void()> OnGetProps;
  int QFPopType = 0;

  // Shows the offer, in the listed panel or a newly opened one.
  static void OpenWin(PropsConfig* c, std::function<void()> onGetProps);
  // Withdraws the offer if the listed panel shows exactly this config.
  static void CloseWin(PropsConfig* c);

  void Open(PropsConfig* c, std::function<void()> onGetProps);
};
