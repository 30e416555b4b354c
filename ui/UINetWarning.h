#pragma once
// Shown while the device has no network; closes itself in the first frame in which any network
// is reachable.
#include "ui/UIWindowBase.h"

class UINetWarning : public UIWindowBase {
  NZ_COMPONENT(UINetWarning, UIWindowBase)

 public:
  void Start() override;
  void Update() override;
  void Close() override;
};
