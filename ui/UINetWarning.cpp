/*
 * Cancels cross ads when the window starts, polls reachability every frame, and requests cross ads
 * again in Close behind the IsClosing guard.
 */
#include "ui/UINetWarning.h"

#include "engine/net/Network.h"
#include "ui/UIManager.h"

NZ_DEFINE_COMPONENT(UINetWarning) {}

void UINetWarning::Start() { UIManager::CancleCrossAds(); }

void UINetWarning::Update() {
  if (IsClosing()) return;
  if (engine::Network::internetReachability() != engine::NetworkReachability::NotReachable) Close();
}

void UINetWarning::Close() {
  if (IsClosing()) return;
  UIWindowBase::Close();
  UIManager::ShowCrossAds(AdsManager::ECrossType::None);
}
