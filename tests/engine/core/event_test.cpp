/*
 * Checks who may end a listener and when. A Subscription owns its listener: destroying, resetting
 * or overwriting it ends the listening, and moving it hands the listener on. Either side may go
 * first, and listeners may be added or ended while the event is being raised. The listeners count
 * calls or append to a string, so a missing, extra or wrongly ordered call shows in the result.
 * The closing test ties a subscription to a behaviour's lifetime.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace engine {
namespace {

TEST(SubscriptionTest, ListensUntilItIsDestroyed) {
    Event<int> event;
    std::vector<int> heard;
    {
        Subscription subscription = event.Subscribe([&](int v) { heard.push_back(v); });
        EXPECT_TRUE(subscription);
        event.Invoke(1);
    }
    event.Invoke(2);
    EXPECT_EQ(heard, std::vector<int>{1});
    EXPECT_TRUE(event.empty());
}

TEST(SubscriptionTest, ResetEndsItOnceAndLeavesTheOthers) {
    Event<> event;
    std::string heard;
    Subscription a = event.Subscribe([&] { heard += "a"; });
    Subscription b = event.Subscribe([&] { heard += "b"; });
    a.Reset();
    a.Reset();  // twice: nothing more happens
    EXPECT_FALSE(a);
    event.Invoke();
    EXPECT_EQ(heard, "b");
    EXPECT_TRUE(b);
}

TEST(SubscriptionTest, AssigningOverOneEndsTheOldListener) {
    Event<> event;
    std::string heard;
    Subscription held = event.Subscribe([&] { heard += "old"; });
    // The new listener is subscribed before the assignment ends the old one, so both are
    // registered for a moment; the size of 1 shows that the right one went.
    held = event.Subscribe([&] { heard += "new"; });
    event.Invoke();
    EXPECT_EQ(heard, "new");
    EXPECT_EQ(event.size(), 1u);

    held = Subscription();
    event.Invoke();
    EXPECT_EQ(heard, "new");
    EXPECT_TRUE(event.empty());
}

TEST(SubscriptionTest, AMovedSubscriptionKeepsTheListenerAndTheEmptyOneEndsNothing) {
    Event<> event;
    int heard = 0;
    Subscription first = event.Subscribe([&] { ++heard; });
    Subscription second = std::move(first);
    first.Reset();  // moved from: empty, the listener is the second's now
    EXPECT_FALSE(first);
    event.Invoke();
    EXPECT_EQ(heard, 1);
    second.Reset();
    event.Invoke();
    EXPECT_EQ(heard, 1);
}

TEST(SubscriptionTest, OutlivingItsEventIsSafe) {
    auto event = std::make_unique<Event<>>();
    Subscription subscription = event->Subscribe([] {});
    event.reset();
    // The subscription turns false by itself when its event goes, with no Reset needed.
    EXPECT_FALSE(subscription);
    subscription.Reset();  // and the destructor after it: neither touches the dead event
}

TEST(SubscriptionTest, AListenerThatEndsItselfWhileRaisedIsNotCalledAgain) {
    Event<> event;
    int self = 0;
    int after = 0;
    // Declared before it is filled, because the listener captures it by reference to end itself.
    Subscription own;
    own = event.Subscribe([&] {
        ++self;
        // Ends the listener whose code is still running, so the event must not destroy that
        // function before it returns.
        own.Reset();
    });
    Subscription later = event.Subscribe([&] { ++after; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(self, 1);
    // The later listener hears both calls: a removal before it in the list must not make the event
    // step over it.
    EXPECT_EQ(after, 2);
}

TEST(SubscriptionTest, AListenerEndedByAnEarlierOneIsSkippedInTheSameCall) {
    Event<> event;
    std::string heard;
    // Declared first so that the other listener can capture it, but subscribed second, so its turn
    // comes after it has been ended.
    Subscription second;
    Subscription first = event.Subscribe([&] {
        heard += "first";
        second.Reset();  // its owner may be gone: it must not be called now
    });
    second = event.Subscribe([&] { heard += "second"; });
    event.Invoke();
    EXPECT_EQ(heard, "first");
}

TEST(SubscriptionTest, AListenerAddedWhileRaisedIsCalledFromTheNextCall) {
    Event<> event;
    int added = 0;
    Subscription late;
    Subscription adder = event.Subscribe([&] {
        // The check keeps the second call from adding another listener, so the count of 1 comes
        // from this one alone.
        if (!late) late = event.Subscribe([&] { ++added; });
    });
    event.Invoke();
    EXPECT_EQ(added, 0);
    event.Invoke();
    EXPECT_EQ(added, 1);
}

TEST(SubscriptionTest, AnEventHoldsOnlyItsOwnLiveSubscriptions) {
    Event<> event;
    // Both events give out their first subscription here, so being first in an event is not enough
    // to belong to this one.
    Event<> other;
    Subscription mine = event.Subscribe([] {});
    Subscription theirs = other.Subscribe([] {});
    Subscription none;
    EXPECT_TRUE(event.Holds(mine));
    EXPECT_FALSE(event.Holds(theirs));
    EXPECT_FALSE(event.Holds(none));
    mine.Reset();
    EXPECT_FALSE(event.Holds(mine));
    // A copy has listeners of its own: the original's subscription is not one of them.
    Subscription kept = event.Subscribe([] {});
    Event<> copy = event;
    EXPECT_FALSE(copy.Holds(kept));
    kept.Reset();
    // The copy was made while only one listener was live, and ending the original's leaves the
    // copy's in place.
    EXPECT_EQ(copy.size(), 1u);
}

/// Hears a shared event for as long as it exists.
class Hearer : public Behaviour {
public:
    void Hear(Event<>& event, int& heard) {
        // The listener captures this and the counter, so both must outlive the subscription. A
        // call on a behaviour that is no longer alive adds 100, which would stand out in the small
        // sums expected below.
        subscription = event.Subscribe([this, &heard] { heard += alive() ? 1 : 100; });
    }
    // As a member it goes when the behaviour's memory does, which ends the listener without any
    // clean-up code.
    Subscription subscription;
};

class OwnedSubscriptionTest : public testing::EngineTest {};

TEST_F(OwnedSubscriptionTest, ABehaviourWhoseObjectIsDestroyedIsNoLongerCalled) {
    Event<> event;
    int heard = 0;
    auto* kept = CreateGameObject("kept")->AddComponent<Hearer>();
    auto* gone = CreateGameObject("gone")->AddComponent<Hearer>();
    kept->Hear(event, heard);
    gone->Hear(event, heard);
    event.Invoke();
    ASSERT_EQ(heard, 2);

    Destroy(gone->gameObject());
    Frame();  // the object's memory goes at the end of the frame, its listener with it
    event.Invoke();
    // 2 from the first call plus 1 from the kept behaviour.
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(event.size(), 1u);
}

}  // namespace
}  // namespace engine
