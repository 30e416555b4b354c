/*
 * Ties three counters to the currency events of GameData. OnEnable writes the stored totals and
 * then subscribes, each event goes on to its counter's UpdateNum, and OnDisable drops the
 * subscriptions.
 */
#include "ui/PlayerInfoItem.h"

#include "engine/core/Transform.h"
#include "state/GameData.h"
#include "ui/PlayerInfoCurrency.h"

NZ_DEFINE_COMPONENT(PlayerInfoItem) {
  t.Field("Root_CoinAnime", &PlayerInfoItem::Root_CoinAnime)
      .Field("Cur_Coin", &PlayerInfoItem::Cur_Coin)
      .Field("Cur_Diamond", &PlayerInfoItem::Cur_Diamond)
      .Field("Cur_VideoTicket", &PlayerInfoItem::Cur_VideoTicket)
      .Field("Duration_AddExp", &PlayerInfoItem::Duration_AddExp)
      .Method("ButtonEvent_CoinAdd", &PlayerInfoItem::ButtonEvent_CoinAdd);
}

void PlayerInfoItem::InitInfo() {
  if (Cur_Coin) Cur_Coin->Init(GameData::GetCoin());
  if (Cur_Diamond) Cur_Diamond->Init(GameData::GetDiamond());
  if (Cur_VideoTicket) Cur_VideoTicket->Init(GameData::GetVideoTicket());
}

void PlayerInfoItem::ButtonEvent_CoinAdd() {}

void PlayerInfoItem::OnEnable() {
  // Changes made while the bar was disabled did not reach the counters, so the totals are read
  // again first.
  InitInfo();
  auto listen = [](engine::Ref<PlayerInfoCurrency> counter) {
    // The listener keeps a reference and resolves it at each event, so an unassigned counter is
    // simply skipped.
    return [counter](int num, std::optional<engine::Vector3> start) {
      if (PlayerInfoCurrency* c = counter.get()) c->UpdateNum(num, start);
    };
  };
  subscriptions_.push_back(GameData::OnCoinUpdate().Subscribe(listen(Cur_Coin)));
  subscriptions_.push_back(GameData::OnDiamondUpdate().Subscribe(listen(Cur_Diamond)));
  subscriptions_.push_back(GameData::OnVideoTicketUpdate().Subscribe(listen(Cur_VideoTicket)));
}

void PlayerInfoItem::OnDisable() {
  // Without this, each new OnEnable would add another set of listeners and one change would reach
  // a counter several times.
  subscriptions_.clear();
}
