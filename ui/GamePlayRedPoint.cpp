/*
 * OnEnable caches the saved claim time, and Update compares it with the clock each frame to switch
 * the dot.
 */
#include "ui/GamePlayRedPoint.h"

#include "ui/UIShop.h"

NZ_DEFINE_COMPONENT(GamePlayRedPoint) { t.Field("PointShop", &GamePlayRedPoint::PointShop); }

void GamePlayRedPoint::OnEnable() { lastShopFreeTime = UIShop::SavedFreeTime(); }

void GamePlayRedPoint::Update() {
  shopFreeTs = UIShop::NowSeconds() - lastShopFreeTime;
  if (PointShop) PointShop->SetActive(UIShop::IsReady(shopFreeTs));
}
