#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <optional>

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
  std::optional<Subscription> second;
  Subscription first = event.Subscribe([&] {
    seen.push_back("first");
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
  EXPECT_EQ(whileEnabled, 1);
  EXPECT_EQ(untilDestroyed, 2);
  object.Destroy();
  engine.Step(0.1f);
  onSave.Raise();
  EXPECT_EQ(untilDestroyed, 2);
  EXPECT_EQ(onSave.Count(), 0u);
}

}  // namespace
