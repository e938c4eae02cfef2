/*
 * Checks the contract between an event and the handles its Subscribe returns: a handler runs for
 * as long as its handle lives, in the order of subscribing. The harder cases change the list of
 * handlers while it is being raised, or let the event go before the handle. Two larger tests tie
 * subscriptions to a component's life in the engine and remove many handlers out of order.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/engine.h"

namespace {

using engine::Event;
using engine::Subscription;

TEST(EventTest, RaisesEveryHandlerInSubscriptionOrder) {
  Event<int> event;
  std::vector<int> seen;
  Subscription a = event.Subscribe([&](int v) { seen.push_back(v); });
  Subscription b = event.Subscribe([&](int v) { seen.push_back(v * 10); });
  event.Raise(3);
  EXPECT_EQ(seen, (std::vector<int>{3, 30}));
}

TEST(EventTest, DroppedHandleUnsubscribes) {
  Event<> event;
  int calls = 0;
  {
    Subscription s = event.Subscribe([&] { ++calls; });
    event.Raise();
  }
  event.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event.Count(), 0u);
}

TEST(EventTest, HandlerMayRemoveItselfAndOthersDuringRaise) {
  Event<> event;
  std::vector<std::string> seen;
  // Declared before the first handler so that the handler can capture it, and optional because it
  // is filled in only afterwards.
  std::optional<Subscription> second;
  Subscription first = event.Subscribe([&] {
    seen.push_back("first");
    // The handler goes on to use its captures after removing itself, so the event must keep it
    // alive until it returns. Dropping the second handle also has to stop that handler within this
    // same raise.
    first.Reset();
    second.reset();
  });
  second = event.Subscribe([&] { seen.push_back("second"); });
  event.Raise();
  event.Raise();
  EXPECT_EQ(seen, std::vector<std::string>{"first"});
}

TEST(EventTest, HandlerAddedDuringRaiseRunsFromTheNextRaise) {
  Event<> event;
  int late = 0;
  Subscription added;
  Subscription s = event.Subscribe([&] {
    // The check keeps the second raise from replacing the handler that the first one added.
    if (!added.Active()) added = event.Subscribe([&] { ++late; });
  });
  event.Raise();
  EXPECT_EQ(late, 0);
  event.Raise();
  EXPECT_EQ(late, 1);
}

TEST(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
  Subscription s;
  {
    Event<> event;
    s = event.Subscribe([] {});
  }
  // The handle has to notice that its event is gone, and Reset must then do nothing rather than
  // reach into it.
  EXPECT_FALSE(s.Active());
  s.Reset();
}

// A listener's subscriptions leave with it: after its object is disabled or destroyed, raising
// the event never reaches it.
TEST(EventTest, BehaviourSubscriptionsLeaveWithTheirOwner) {
  engine::Engine engine;
  Event<> onSave;
  struct Listener : engine::Behaviour {
    Listener(Event<>& e, int& whileEnabled, int& untilDestroyed) {
      // OnEnable takes no arguments, so the constructor stores the call for it. What the lambda
      // captures by reference lives in the test body and is still there when the listener is
      // destroyed.
      ListenWhileEnabledLater = [&, this] { ListenWhileEnabled(e, [&] { ++whileEnabled; }); };
      Listen(e, [&] { ++untilDestroyed; });
    }
    void OnEnable() override { ListenWhileEnabledLater(); }
    std::function<void()> ListenWhileEnabledLater;
  };
  int whileEnabled = 0;
  int untilDestroyed = 0;
  auto& object = engine.scene().CreateObject("Listener");
  object.AddComponent<Listener>(onSave, whileEnabled, untilDestroyed);
  onSave.Raise();
  object.SetActive(false);
  onSave.Raise();
  // The first raise reached both handlers, giving 1 and 1. Disabling ended only the subscription
  // bound to being enabled, so the second raise left 1 and 2.
  EXPECT_EQ(whileEnabled, 1);
  EXPECT_EQ(untilDestroyed, 2);
  object.Destroy();
  // A frame runs before the last raise, so the test doesn't demand that the subscription ends
  // within Destroy itself.
  engine.Step(0.1f);
  onSave.Raise();
  EXPECT_EQ(untilDestroyed, 2);
  EXPECT_EQ(onSave.Count(), 0u);
}

// Removals in any order, with raises and new handlers between them, as thousands of field
// things leaving and arriving do: the live handlers, and only they, run in subscription order.
TEST(EventTest, ManyRemovalsInAnyOrderKeepTheOthersInOrder) {
  Event<> event;
  std::vector<int> calls;
  std::vector<Subscription> handles;
  // The vector moves its handles as it grows, so a moved handle must keep its subscription.
  for (int i = 0; i < 300; ++i)
    handles.push_back(event.Subscribe([&calls, i] { calls.push_back(i); }));
  std::vector<int> expected;
  for (int i = 0; i < 300; ++i) {
    if (i % 3 != 0) expected.push_back(i);
  }
  for (int i = 297; i >= 0; i -= 3) {
    handles[static_cast<size_t>(i)].Reset();
    // By now 50 of the 100 removals are done. The raise makes the event walk a list with gaps, and
    // more removals follow it.
    if (i == 150) event.Raise();  // halfway through the removals
  }
  // Discards what the raise in the middle recorded, so only the final order is compared: 200
  // surviving handlers and then the new one.
  calls.clear();
  handles.push_back(event.Subscribe([&calls] { calls.push_back(1000); }));
  expected.push_back(1000);
  event.Raise();
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(event.Count(), expected.size());
  handles.clear();
  EXPECT_EQ(event.Count(), 0u);
}

}  // namespace
