#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::Subscription;

TEST(EventTest, HandlersMayRemoveThemselvesAndOthersWhileRaised) {
    Event<int> event;
    std::vector<int> calls;
    Subscription first, second, third;
    first = event.Add([&](int v) {
        calls.push_back(1);
        event.Remove(first);
        event.Remove(second);
    });
    second = event.Add([&](int) { calls.push_back(2); });
    third = event.Add([&](int v) {
        calls.push_back(3);
        event.Add([&](int) { calls.push_back(4); });  // joins from the next raise
    });
    event.Invoke(7);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    calls.clear();
    event.Invoke(7);
    EXPECT_EQ(calls, (std::vector<int>{3, 4}));
    event.Remove(third);
    EXPECT_TRUE(event.HasListeners());
}

TEST(EventTest, RaisingWithNoHandlerDoesNothing) {
    Event<> event;
    EXPECT_FALSE(event.HasListeners());
    event.Invoke();
}
