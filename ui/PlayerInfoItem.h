#pragma once
// The currency bar: coins, diamonds and video tickets. While enabled it follows the saved store's
// currency events; a hidden bar shows the stored totals again when it is shown.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
class PlayerInfoCurrency;

class PlayerInfoItem : public engine::Behaviour {
  NZ_COMPONENT(PlayerInfoItem, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> Root_CoinAnime;
  engine::Ref<PlayerInfoCurrency> Cur_Coin;
  engine::Ref<PlayerInfoCurrency> Cur_Diamond;
  engine::Ref<PlayerInfoCurrency> Cur_VideoTicket;
  float Duration_AddExp = 2.0f;
  std::function<void()> OnClickCoin;
  int m_oldLv = 0;
  int m_oldExp = 0;

  // The stored totals, without animation.
  void InitInfo();
  void ButtonEvent_CoinAdd();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<engine::Subscription> subscriptions_;
};
