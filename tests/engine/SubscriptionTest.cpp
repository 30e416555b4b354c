// Subscriptions: a handler stays exactly as long as the subscription that holds it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::Subscription;
using engine::SyncEvent;

TEST(Subscription, TheHandlerGoesWithItsOwner) {
  Event<int> changed;
  std::vector<int> seen;
  {
    Subscription kept = changed.Subscribe([&](int v) { seen.push_back(v); });
    EXPECT_TRUE(kept);
    changed.Raise(1);
  }
  changed.Raise(2);
  // The second raise finds no handler, because the subscription ended with its block.
  EXPECT_EQ(seen, (std::vector<int>{1}));
  EXPECT_TRUE(changed.Empty());
}

TEST(Subscription, ResetRemovesOnceAndOnlyItsOwnHandler) {
  Event<> ping;
  int first = 0, second = 0;
  Subscription a = ping.Subscribe([&] { ++first; });
  Subscription b = ping.Subscribe([&] { ++second; });
  EXPECT_TRUE(a.Reset());
  // Reset reports whether it removed something, so a repeated call returns false and leaves the
  // other handler in place.
  EXPECT_FALSE(a.Reset());
  EXPECT_FALSE(a);
  ping.Raise();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(ping.Count(), 1u);
}

TEST(Subscription, OutlivingTheEventIsHarmless) {
  Subscription kept;
  {
    Event<> gone;
    // The subscription is declared outside the block and outlives the event, so it has to notice
    // that the event is gone instead of reaching into it.
    kept = gone.Subscribe([] {});
    EXPECT_TRUE(kept);
  }
  EXPECT_FALSE(kept);
  EXPECT_FALSE(kept.Reset());
}

TEST(Subscription, MovingHandsTheHandlerOverAndAssigningDropsTheOldOne) {
  Event<> ping;
  int a = 0, b = 0;
  Subscription first = ping.Subscribe([&] { ++a; });
  Subscription moved = std::move(first);
  // Reading the moved-from object is intended: it must be empty, or two owners would each remove
  // the handler.
  EXPECT_FALSE(first);
  ping.Raise();
  EXPECT_EQ(a, 1);
  // The new handler is subscribed first, then the assignment drops the old one, so a stays at 1
  // and one handler is left.
  moved = ping.Subscribe([&] { ++b; });
  ping.Raise();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(ping.Count(), 1u);
}

TEST(Subscription, AHandlerMayDropItsOwnSubscriptionWhileTheEventRuns) {
  Event<> ping;
  int calls = 0;
  std::optional<Subscription> self;
  self = ping.Subscribe([&] {
    ++calls;
    // This destroys the subscription while its own handler is still running. The optional gives
    // the handler something to name before the subscription exists.
    self.reset();
  });
  ping.Raise();
  ping.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(ping.Empty());
}

TEST(Subscription, AMovedEventKeepsItsSubscribersAndACopyHasItsOwn) {
  auto source = std::make_unique<Event<>>();
  int calls = 0;
  Subscription kept = source->Subscribe([&] { ++calls; });
  Event<> moved = std::move(*source);
  // The original event is freed here, so the subscription has to have followed the handlers to the
  // new one.
  source.reset();
  EXPECT_TRUE(kept);
  Event<> copy = moved;
  // Removes the handler from the moved event only; the copy was taken earlier and still has it.
  kept.Reset();
  moved.Raise();
  EXPECT_EQ(calls, 0);
  copy.Raise();  // the copy took the handler, not the subscription
  EXPECT_EQ(calls, 1);
}

TEST(Subscription, EmptyHandlersSubscribeNothing) {
  Event<> ping;
  Subscription none = ping.Subscribe(nullptr);
  // A null handler yields an empty subscription and leaves no entry behind that a raise would have
  // to call.
  EXPECT_FALSE(none);
  EXPECT_TRUE(ping.Empty());
}

TEST(Subscription, SyncEventsUnsubscribeTheSameWay) {
  SyncEvent<int> logged;
  int sum = 0;
  {
    Subscription kept = logged.Subscribe([&](int v) { sum += v; });
    logged.Raise(2);
  }
  // The sum stays at 2; a handler left behind would have made it 7.
  logged.Raise(5);
  EXPECT_EQ(sum, 2);
  EXPECT_EQ(logged.Count(), 0u);
}
