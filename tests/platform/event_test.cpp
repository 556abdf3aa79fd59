/*
 * Exercises an event that calls its listeners in order and has to stay correct when those
 * listeners change it while it is being raised. The tests add, remove, clear, nest, move and even
 * destroy the event from inside a running listener, then compare a journal of who ran with the
 * exact expected order. The later tests cover connections, which remove their listener when they
 * are destroyed and so tie it to a scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"

namespace {

using platform::Connection;
using platform::Event;
using platform::ListenerId;
using Journal = std::vector<std::string>;

// Listeners that write their name into a journal, so a test reads who ran and in which order.
class EventRaise : public ::testing::Test {
protected:
    // Adds a listener that writes its name and the raised value: Note("a") followed by Raise(1)
    // gives "a1". The name is captured by value because the parameter ends with this call.
    ListenerId Note(const std::string& name) {
        return event.Add([this, name](int value) { journal.push_back(name + std::to_string(value)); });
    }

    Event<int> event;
    Journal journal;
};

TEST_F(EventRaise, WithoutListenersNothingHappens) {
    EXPECT_TRUE(event.Empty());
    event.Raise(1);
    EXPECT_TRUE(journal.empty());
    // The returned id tests as false, which is how a caller can tell that nothing was added.
    EXPECT_FALSE(event.Add(nullptr));  // an empty function is not a listener
    EXPECT_TRUE(event.Empty());
}

TEST_F(EventRaise, ListenersRunInTheOrderTheyWereAdded) {
    Note("a");
    ListenerId b = Note("b");
    Note("c");
    event.Raise(1);
    event.Remove(b);
    event.Remove(b);               // twice is harmless
    event.Remove(ListenerId{99});  // so is an id that was never given
    // A name added again goes to the end and not to its old place, hence c2 before b2.
    Note("b");
    event.Raise(2);
    EXPECT_EQ(journal, (Journal{"a1", "b1", "c1", "a2", "c2", "b2"}));
    EXPECT_EQ(event.Count(), 3u);
}

TEST_F(EventRaise, ListenerRemovedDuringARaiseIsNotCalledLaterInIt) {
    // Declared ahead of the lambda, which captures them by reference: both ids are assigned only
    // after it has been created.
    ListenerId self{}, later{};
    Note("first");
    self = event.Add([&](int v) {
        journal.push_back("self" + std::to_string(v));
        event.Remove(self);
        event.Remove(later);
    });
    later = Note("later");
    Note("last");
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(journal, (Journal{"first1", "self1", "last1", "first2", "last2"}));
}

TEST_F(EventRaise, RemovingAnEarlierListenerDoesNotSkipOrRepeatOthers) {
    ListenerId first = Note("first");
    // Taking out an earlier entry in mid-raise would shift the following ones if the list closed
    // up at once, and the last listener could be skipped. In the second raise the id is already
    // gone and the removal does nothing.
    event.Add([&](int) { event.Remove(first); });
    Note("last");
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(journal, (Journal{"first1", "last1", "last2"}));
}

TEST_F(EventRaise, ListenerAddedDuringARaiseWaitsForTheNextOne) {
    bool added = false;
    event.Add([&](int) {
        if (!added) {
            added = true;
            // The flag lets this happen once; without it every raise would add another listener.
            // There is no "new1" in the journal, as the listener joined after raise 1 had begun.
            Note("new");
        }
    });
    Note("old");
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(journal, (Journal{"old1", "old2", "new2"}));
}

TEST_F(EventRaise, NestedRaiseCallsEveryoneAndTheOuterRaiseCarriesOn) {
    int depth = 0;
    event.Add([&](int v) {
        journal.push_back("outer-starter" + std::to_string(v));
        // Only the first call nests, or the recursion would not end. The inner raise of 11 reaches
        // all three listeners, the added one included. The outer raise then goes on with b1 but
        // leaves out the added one, which was not there when it began.
        if (depth++ == 0) {
            Note("added");  // added during the outer raise, before the nested one starts
            event.Raise(v + 10);
        }
    });
    Note("b");
    event.Raise(1);
    EXPECT_EQ(journal, (Journal{"outer-starter1", "outer-starter11", "b11", "added11", "b1"}));
}

TEST_F(EventRaise, ClearDuringARaiseStopsItAndLeavesTheEventUsable) {
    Note("a");
    // The clearing listener removes itself too, so raise 2 finds nobody and the event starts
    // afresh with c.
    event.Add([&](int) { event.Clear(); });
    Note("b");
    event.Raise(1);
    EXPECT_TRUE(event.Empty());
    event.Raise(2);
    Note("c");
    event.Raise(3);
    EXPECT_EQ(journal, (Journal{"a1", "c3"}));
}

TEST_F(EventRaise, ClearThenAddDuringARaiseCallsNoOneElseInIt) {
    event.Add([&](int) {
        // The list holds one entry again after this, but it is a new one: the running raise must
        // call neither it nor the old listener it replaced.
        event.Clear();
        Note("fresh");
    });
    Note("old");
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(journal, (Journal{"fresh2"}));
}

// The sanitizers turn a listener destroyed or moved while it runs into a failure here.
TEST_F(EventRaise, RunningListenerStaysIntactWhenItRemovesItselfAndTheListGrows) {
    ListenerId self{};
    std::string name(100, 'x');  // long enough to live on the heap inside the capture
    self = event.Add([&, name](int) {
        event.Remove(self);
        // A hundred additions force the listener storage to grow while this lambda is still
        // running. If its closure lived in that storage, the name read on the next line would have
        // been moved away or freed.
        for (int i = 0; i < 100; ++i) event.Add([](int) {});
        journal.push_back(name);
    });
    event.Raise(1);
    EXPECT_EQ(journal, (Journal{std::string(100, 'x')}));
    EXPECT_EQ(event.Count(), 100u);
}

TEST(EventLifetime, DestroyingTheEventDuringARaiseEndsIt) {
    struct Owner {
        Event<> died;
    };
    auto owner = std::make_unique<Owner>();
    Journal journal;
    std::string name(100, 'y');
    owner->died.Add([&, name] {
        // Destroys the event from inside its own raise. The closure has to be kept alive until it
        // returns, and the raise must then stop without touching the event, so "after" is not
        // written.
        owner.reset();
        journal.push_back(name);  // the capture must survive its event
    });
    owner->died.Add([&] { journal.push_back("after"); });
    owner->died.Raise();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(journal, (Journal{std::string(100, 'y')}));
}

TEST(EventLifetime, ArgumentsReachEveryListener) {
    // Both listeners get the same int: the first raises it to 1, the second sees that 1, and the
    // caller's counter has changed as well.
    Event<const std::string&, int&> changed;
    std::string seen;
    int total = 0;
    changed.Add([&](const std::string& s, int& n) {
        seen += s;
        ++n;
    });
    changed.Add([&](const std::string& s, int& n) {
        seen += s;
        total = n;
    });
    int counter = 0;
    changed.Raise("ab", counter);
    EXPECT_EQ(seen, "abab");
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(total, 1);
}

TEST(EventConnection, RemovesItsListenerWhenItGoes) {
    Event<int> event;
    int calls = 0;
    {
        Connection scoped = event.AddScoped([&](int) { ++calls; });
        EXPECT_TRUE(scoped.connected());
        event.Raise(0);
    }
    EXPECT_TRUE(event.Empty());
    event.Raise(0);
    EXPECT_EQ(calls, 1);
}

// The raises give a and b, then b once the moved connection has gone, b again from its new holder,
// and finally c.
TEST(EventConnection, MovingHandsTheListenerOverAndAssigningDropsTheOldOne) {
    Event<int> event;
    Journal journal;
    Connection a = event.AddScoped([&](int) { journal.push_back("a"); });
    Connection b = event.AddScoped([&](int) { journal.push_back("b"); });
    {
        Connection moved = std::move(a);
        EXPECT_FALSE(a.connected());
        event.Raise(0);
    }  // `moved` removes a; the moved-from `a` removes nothing
    event.Raise(0);
    a = std::move(b);  // a held nothing; b's listener now lives in a
    event.Raise(0);
    a = event.AddScoped([&](int) { journal.push_back("c"); });  // drops b's listener
    event.Raise(0);
    EXPECT_EQ(journal, (Journal{"a", "b", "b", "b", "c"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventConnection, OutlivingTheEventAndReleasingAreSafe) {
    // Declared outside the block so that it outlives the event and must learn that its listener is
    // gone.
    Connection kept;
    ListenerId released{};
    {
        Event<> event;
        kept = event.AddScoped([] {});
        int calls = 0;
        {
            Connection temporary = event.AddScoped([&] { ++calls; });
            // Release gives up the connection's hold and returns the id, so the listener stays
            // when the temporary goes and is still called once.
            released = temporary.Release();
        }
        event.Raise();
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(released);
    }
    EXPECT_FALSE(kept.connected());
    kept.Disconnect();  // the event is gone: nothing to do, nothing to crash
}

TEST(EventConnection, DisconnectingDuringARaiseActsLikeRemove) {
    Event<> event;
    Journal journal;
    // Has to exist before the first listener, which captures it by reference; it is filled in once
    // the second listener is added.
    Connection later;
    event.Add([&] {
        journal.push_back("first");
        later.Disconnect();
    });
    later = event.AddScoped([&] { journal.push_back("later"); });
    event.Raise();
    EXPECT_EQ(journal, (Journal{"first"}));
}

TEST(EventConnection, MovedEventKeepsListenersAndConnections) {
    Event<int> original;
    int calls = 0;
    Connection c = original.AddScoped([&](int) { ++calls; });
    // The listeners move to the new event and the connection follows them: raising the old event
    // calls nobody, and disconnecting empties the new one.
    Event<int> moved = std::move(original);
    EXPECT_TRUE(original.Empty());
    original.Raise(0);
    moved.Raise(0);
    EXPECT_EQ(calls, 1);
    c.Disconnect();
    EXPECT_TRUE(moved.Empty());
}

}  // namespace
