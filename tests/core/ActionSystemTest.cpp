/*
 * Pins down when two bound handlers count as the same, what a handler does when called, and how a
 * list of them behaves while it is being invoked. Most handlers append a name to a shared log, so
 * a test can compare the whole call sequence and not just a number of calls. The fixture owns that
 * log and the event, and InvokeAndTake returns the names from one invoke at a time, so successive
 * invokes can be compared. Several tests change the list from inside a running handler; their
 * expected sequences fix who still runs in that invoke and who waits.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/ActionSystem.h"

namespace bellhop {
namespace {

// Listener that records every call into a shared log under its own name.
struct Listener {
    std::string name;
    // Not owned. It stays null for listeners that are only compared; calling a handler on such a
    // listener would dereference null.
    std::vector<std::string>* log = nullptr;

    void OnEvent() { log->push_back(name); }
    void OnOther() { log->push_back(name + "-other"); }
    void OnConst() const { log->push_back(name + "-const"); }
};

// Hook records which override ran, so an action bound to &Base::Hook on a Derived object can be
// seen to reach "derived".
struct Base {
    virtual ~Base() = default;
    virtual void Hook() { calls.push_back("base"); }
    std::vector<std::string> calls;
};

struct Derived : Base {
    void Hook() override { calls.push_back("derived"); }
};

// A free function has no object to carry a log, so its calls are counted here. The count outlives
// a test, so the test that reads it sets it to 0 first.
int freeCalls = 0;
void FreeHandler() { ++freeCalls; }
// Only its address matters: it is compared with FreeHandler and not called.
void OtherFreeHandler() {}

using A0 = Action<>;

TEST(ActionTest, IdentityIsTargetAndMethod) {
    Listener a{"a"};
    Listener b{"b"};
    Derived derived;
    // Lends its address as the target of keyed actions; the value is not used.
    int tag = 0;
    auto noop = [] {};

    struct Case {
        const char* what;
        A0 left;
        A0 right;
        bool equal;
    };
    // In the keyed rows the callable plays no part in equality: noop and a fresh lambda have
    // different types, yet the same target and key compare equal. A key that spells a method's
    // name, "OnEvent", still does not match the method itself.
    const Case cases[] = {
        {"same object and method", A0::Of(&a, &Listener::OnEvent), A0::Of(&a, &Listener::OnEvent), true},
        {"other object", A0::Of(&a, &Listener::OnEvent), A0::Of(&b, &Listener::OnEvent), false},
        {"other method", A0::Of(&a, &Listener::OnEvent), A0::Of(&a, &Listener::OnOther), false},
        {"const method", A0::Of(&a, &Listener::OnConst), A0::Of(&a, &Listener::OnConst), true},
        {"const vs non-const method", A0::Of(&a, &Listener::OnConst), A0::Of(&a, &Listener::OnEvent), false},
        {"base method through derived or base pointer", A0::Of(&derived, &Base::Hook),
         A0::Of(static_cast<Base*>(&derived), &Base::Hook), true},
        {"same free function", A0::Of(&FreeHandler), A0::Of(&FreeHandler), true},
        {"other free function", A0::Of(&FreeHandler), A0::Of(&OtherFreeHandler), false},
        {"keyed, same target and key", A0(&tag, "k", noop), A0(&tag, "k", [] {}), true},
        {"keyed, other key", A0(&tag, "k", noop), A0(&tag, "j", noop), false},
        {"keyed, other target", A0(&tag, "k", noop), A0(&a, "k", noop), false},
        {"keyed vs method on same target", A0(&a, "OnEvent", noop), A0::Of(&a, &Listener::OnEvent), false},
        {"both empty", A0(), A0(), true},
        {"empty vs method", A0(), A0::Of(&a, &Listener::OnEvent), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
        // Checked both ways round, so an asymmetric comparison between differently built actions
        // would show up.
        EXPECT_EQ(c.right == c.left, c.equal) << c.what << " (reversed)";
    }
}

TEST(ActionTest, CallsTheBoundTarget) {
    std::vector<std::string> log;
    Listener a{"a", &log};
    A0::Of(&a, &Listener::OnEvent)();
    A0::Of(&a, &Listener::OnConst)();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a-const"}));

    // A base-class method goes through virtual dispatch.
    Derived derived;
    A0::Of(&derived, &Base::Hook)();
    EXPECT_EQ(derived.calls, std::vector<std::string>{"derived"});

    freeCalls = 0;
    A0::Of (&FreeHandler)();
    EXPECT_EQ(freeCalls, 1);

    A0 empty;
    EXPECT_TRUE(empty.IsEmpty());
    empty();  // no-op
}

class ActionSystemTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    Listener a{"a", &log};
    Listener b{"b", &log};
    Listener c{"c", &log};
    ActionSystem<> event;

    // Builds a new action on each call. Registering and later removing with On(a) therefore works
    // through equality of target and method, not through a kept copy.
    static A0 On(Listener& l) { return A0::Of(&l, &Listener::OnEvent); }

    // A keyed handler that logs `name` and then runs `extra`.
    template <typename F>
    A0 Keyed(const std::string& name, F extra) {
        // The fixture is the target and `name` the key, so an action built elsewhere from the same
        // pair can remove this one whatever its callable is. The lambda copies name and extra but
        // holds the fixture by pointer.
        return A0(this, name, [this, name, extra] {
            log.push_back(name);
            extra();
        });
    }

    std::vector<std::string> InvokeAndTake() {
        log.clear();
        event.Invoke();
        // Hands back the recorded names and leaves the log empty.
        return std::exchange(log, {});
    }
};

using Names = std::vector<std::string>;

TEST_F(ActionSystemTest, RegisterTwiceCallsOnce) {
    event.RegisterEvent(On(a));
    event.RegisterEvent(On(a));
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_EQ(InvokeAndTake(), Names{"a"});

    // Deregistering works with a freshly built handler.
    event.DeRegisterEvent(On(a));
    EXPECT_FALSE(event.Contains(On(a)));
    EXPECT_EQ(InvokeAndTake(), Names{});
}

TEST_F(ActionSystemTest, DeRegisterUnknownDoesNothing) {
    event.DeRegisterEvent(On(a));  // on an empty list
    event.RegisterEvent(On(a));
    event.RegisterEvent(On(b));
    event.DeRegisterEvent(On(c));
    // Same object as a registered handler but another method, so a's entry must stay.
    event.DeRegisterEvent(A0::Of(&a, &Listener::OnOther));
    EXPECT_EQ(event.Count(), 2u);
    EXPECT_EQ(InvokeAndTake(), (Names{"a", "b"}));
}

TEST_F(ActionSystemTest, CallsInRegistrationOrder) {
    event.RegisterEvent(On(c));
    event.RegisterEvent(On(a));
    event.RegisterEvent(On(b));
    EXPECT_EQ(InvokeAndTake(), (Names{"c", "a", "b"}));
}

TEST_F(ActionSystemTest, SelfDeregisterMakesFollowerWaitForNextInvoke) {
    // The handler removes itself from slot 0 while it runs, so b moves to slot 0 and c to slot 1.
    // The walk continues at slot 1, which is now c, and b is passed over until the next invoke.
    // The action used for removal needs only the matching target and key, hence its empty lambda.
    event.RegisterEvent(Keyed("self", [this] { event.DeRegisterEvent(A0(this, "self", [] {})); }));
    event.RegisterEvent(On(b));
    event.RegisterEvent(On(c));

    EXPECT_EQ(InvokeAndTake(), (Names{"self", "c"}));
    EXPECT_EQ(InvokeAndTake(), (Names{"b", "c"}));
}

TEST_F(ActionSystemTest, DeregisteringAnEarlierHandlerAlsoSkipsFollower) {
    event.RegisterEvent(On(a));
    // With a, remover and c in slots 0 to 2, removing a moves remover to 0 and c to 1. The walk
    // goes on to slot 2, which is past the end, so c is not called. In the second invoke a is
    // already gone, the removal does nothing, and c runs.
    event.RegisterEvent(Keyed("remover", [this] { event.DeRegisterEvent(On(a)); }));
    event.RegisterEvent(On(c));

    EXPECT_EQ(InvokeAndTake(), (Names{"a", "remover"}));
    EXPECT_EQ(InvokeAndTake(), (Names{"remover", "c"}));
}

TEST_F(ActionSystemTest, HandlerRegisteredDuringInvokeRunsInSameInvoke) {
    // The list grows from one entry to two while adder runs, and b is still reached. An end
    // position taken before the first call would miss it.
    event.RegisterEvent(Keyed("adder", [this] { event.RegisterEvent(On(b)); }));
    EXPECT_EQ(InvokeAndTake(), (Names{"adder", "b"}));
    // Registering it again is a no-op, so the list does not grow.
    EXPECT_EQ(InvokeAndTake(), (Names{"adder", "b"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST_F(ActionSystemTest, ExceptionEndsInvoke) {
    event.RegisterEvent(On(a));
    event.RegisterEvent(Keyed("thrower", [] { throw std::runtime_error("boom"); }));
    event.RegisterEvent(On(c));

    // InvokeAndTake would not do here: the exception would leave it before it could return the
    // names.
    log.clear();
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    EXPECT_EQ(log, (Names{"a", "thrower"}));
    // The throw stops the walk before c but removes nobody, the thrower included.
    EXPECT_EQ(event.Count(), 3u);
}

TEST_F(ActionSystemTest, EmptyEntriesAreSkipped) {
    event.RegisterEvent(A0());
    event.RegisterEvent(On(a));
    event.RegisterEvent(A0());  // equal to the first empty one
    // The two empty actions are equal, so one is stored: that entry plus a makes 2. An empty entry
    // counts even though it is not called.
    EXPECT_EQ(event.Count(), 2u);
    EXPECT_EQ(InvokeAndTake(), Names{"a"});
}

TEST_F(ActionSystemTest, ClearEventsEmptiesTheList) {
    event.RegisterEvent(On(a));
    event.RegisterEvent(On(b));
    event.ClearEvents();
    EXPECT_EQ(event.Count(), 0u);
    EXPECT_EQ(InvokeAndTake(), Names{});
}

struct Receiver {
    std::vector<std::string> got;
    void One(std::string s) { got.push_back(std::move(s)); }
    void Two(int n, const std::string& s) { got.push_back(std::to_string(n) + s); }
    void Three(int n, std::string s, double d) const { log.push_back(std::to_string(n) + s + std::to_string(d)); }
    // Mutable so that the const method Three can record its call.
    mutable std::vector<std::string> log;
};

TEST(ActionSystemArgsTest, ArgumentsReachEveryHandler) {
    Receiver r;

    // By-value handlers may move from their argument; later handlers still get the full value.
    ActionSystem<std::string> one;
    one.RegisterEvent(Action<std::string>::Of(&r, &Receiver::One));
    one.RegisterEvent(Action<std::string>(&r, "copy", [&r](std::string s) { r.got.push_back("copy:" + s); }));
    one.Invoke("hello");
    EXPECT_EQ(r.got, (std::vector<std::string>{"hello", "copy:hello"}));

    r.got.clear();
    ActionSystem<int, const std::string&> two;
    two.RegisterEvent(Action<int, const std::string&>::Of(&r, &Receiver::Two));
    two.Invoke(7, "x");
    EXPECT_EQ(r.got, std::vector<std::string>{"7x"});

    ActionSystem<int, std::string, double> three;
    three.RegisterEvent(Action<int, std::string, double>::Of(&r, &Receiver::Three));
    three.Invoke(1, "y", 0.5);
    // Both sides format 0.5 with std::to_string, so the test does not depend on how many decimals
    // that prints.
    EXPECT_EQ(r.log, std::vector<std::string>{"1y" + std::to_string(0.5)});
}

}  // namespace
}  // namespace bellhop
