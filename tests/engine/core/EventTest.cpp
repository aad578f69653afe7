/*
 * Checks which handlers an event still calls when subscriptions are removed, moved, replaced or
 * destroyed, before a raise or in the middle of one. Add returns a Subscription that tests true
 * while its handler is registered, and the handlers write to calls, so the recorded values show
 * who ran and in what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::Subscription;

TEST(EventTest, HandlersMayRemoveThemselvesAndOthersWhileRaised) {
    Event<int> event;
    std::vector<int> calls;
    Subscription first, second, third, fourth;
    first = event.Add([&](int) {
        calls.push_back(1);
        event.Remove(first);
        // second has not had its turn in this raise yet, and removing it now must already keep it
        // from being called: 2 never appears.
        event.Remove(second);
    });
    second = event.Add([&](int) { calls.push_back(2); });
    third = event.Add([&](int) {
        calls.push_back(3);
        // The check on fourth keeps the later raise from adding another copy.
        if (!fourth) fourth = event.Add([&](int) { calls.push_back(4); });  // joins from the next raise
    });
    event.Invoke(7);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_FALSE(first);
    calls.clear();
    event.Invoke(7);
    EXPECT_EQ(calls, (std::vector<int>{3, 4}));
    event.Remove(third);
    EXPECT_TRUE(event.HasListeners());
    // Assigning an empty subscription drops the handler just as Remove does.
    fourth = Subscription();
    EXPECT_FALSE(event.HasListeners());
}

TEST(EventTest, TheHandlerGoesWithItsSubscriptionWhereverItWasMoved) {
    Event<> event;
    int calls = 0;
    Subscription kept;
    {
        Subscription added = event.Add([&] { ++calls; });
        kept = std::move(added);
        EXPECT_FALSE(added);
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);  // the moved-from one removed nothing

    kept = event.Add([&] { calls += 10; });  // replacing it removes the first handler
    event.Invoke();
    // 1 + 10; had the replaced handler stayed, this would be 12.
    EXPECT_EQ(calls, 11);
    { const Subscription scoped = std::move(kept); }
    EXPECT_FALSE(event.HasListeners());
    event.Invoke();
    EXPECT_EQ(calls, 11);
}

TEST(EventTest, AHandlerMayEndItsOwnSubscriptionWhileRaised) {
    Event<> event;
    std::vector<int> calls;
    std::optional<Subscription> owner;
    owner = event.Add([&] {
        calls.push_back(1);
        owner.reset();  // the handler's owner goes away in the middle of the call
        // Still uses the lambda's captures after its subscription is gone, so the event has to
        // keep the handler alive until the call returns.
        calls.push_back(2);
    });
    const Subscription next = event.Add([&] { calls.push_back(3); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 3}));
}

TEST(EventTest, ASubscriptionMayOutliveItsEvent) {
    Subscription survivor;
    {
        auto event = std::make_unique<Event<int>>();
        survivor = event->Add([](int) {});
        EXPECT_TRUE(survivor);
    }
    // The event empties its subscriptions when it is destroyed, so none is left pointing at it.
    EXPECT_FALSE(survivor);
    survivor.Cancel();  // nothing left to remove
}

TEST(EventTest, ABindingLastsAsLongAsTheEvent) {
    Event<> event;
    EXPECT_FALSE(event.HasListeners());
    event.Invoke();
    int calls = 0;
    event.Bind([&] { ++calls; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, 2);
    const Subscription added = event.Add([] {});
    // Drops the bound handler and the subscribed one alike.
    event.Clear();
    EXPECT_FALSE(added);
    event.Invoke();
    EXPECT_EQ(calls, 2);
}
