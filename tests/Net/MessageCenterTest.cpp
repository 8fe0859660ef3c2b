/*
 * Checks how the message hub delivers published integer keys to subscribed targets, and what
 * happens when subscriptions change in the middle of a publish. Subscribers append to one shared
 * log, so a single comparison covers who was called, with which callback and in what order. Most
 * behaviour sits in a table whose rows subscribe two targets, publish a list of keys and state the
 * whole expected log. Separate tests handle a real payload, a target that gives up its last
 * reference, and a purged hub.
 */
#include "Common/GameReset.h"
#include "Net/MessageCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Log entries take the form name:tag. The log is borrowed from the fixture, and whoever creates a
// Sub owes it one release().
struct Sub : engine::Ref {
  Sub(std::string n, Log* l) : name(std::move(n)), log(l) {}
  virtual void onA(void*) { log->push_back(name + ":a"); }
  void onB(void*) { log->push_back(name + ":b"); }
  void onAct(void* payload) {
    log->push_back(name + ":act");
    // The entry is written before the action runs, so anything the action logs comes after it.
    // Calling an empty std::function would throw, hence the test.
    if (action) action(payload);
  }
  std::string name;
  Log* log;
  std::function<void(void*)> action;
};

// A subscriber whose engine::Ref part is a secondary base and whose callback is a virtual override.
struct Padding {
  virtual ~Padding() = default;
  long pad[3] = {1, 2, 3};
};
// Padding comes first and has data of its own, so the Sub part lies at a non-zero offset and a
// Derived* differs from its Sub*. A callback invoked with an unadjusted pointer would read the
// wrong memory. The payload must be a C string, not null.
struct Derived : Padding, Sub {
  using Sub::Sub;
  void onA(void* payload) override { log->push_back(name + ":derived:" + static_cast<const char*>(payload)); }
};

// Members are public because the lambdas in the case table reach hub() and log through a reference
// from outside the class.
class MessageCenterTest : public ::testing::Test {
 public:
  void TearDown() override {
    GameReset::resetAll();
    // Drops the reference each subscriber was created with, after the game-wide reset has run.
    for (Sub* s : subs) s->release();
  }
  Sub* make(const std::string& name) {
    subs.push_back(new Sub(name, &log));
    return subs.back();
  }
  // Looked up on every call, so code running after a purge does not keep a pointer to the old hub.
  MessageCenter* hub() { return MessageCenter::getInstance(); }
  Log log;
  std::vector<Sub*> subs;
};

// `setup` runs once, before the first key in `publish`; `expected` must match the complete log,
// including lines written by actions.
struct HubCase {
  const char* name;
  std::function<void(MessageCenterTest&, Sub* x, Sub* y)> setup;
  std::vector<int> publish;
  Log expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of a dump of
// the struct's bytes.
void PrintTo(const HubCase& c, std::ostream* os) { *os << c.name; }

class MessageCenterCases : public MessageCenterTest, public ::testing::WithParamInterface<HubCase> {};

TEST_P(MessageCenterCases, Publishes) {
  const HubCase& c = GetParam();
  Sub* x = make("x");
  Sub* y = make("y");
  c.setup(*this, x, y);
  for (int key : c.publish) hub()->pushMessage(key, nullptr);
  EXPECT_EQ(log, c.expected);
}

const HubCase kCases[] = {
    {"SecondSubscriptionOfSameTargetAndKeyIsIgnored",
     [](MessageCenterTest& t, Sub* x, Sub*) {
       // Target and key together identify a subscription, so the second call does not replace onA
       // with onB.
       t.hub()->addObserver(x, 1, message_selector(Sub::onA));
       t.hub()->addObserver(x, 1, message_selector(Sub::onB));
     },
     {1},
     {"x:a"}},
    {"KeyNobodyHoldsIsDropped",
     [](MessageCenterTest& t, Sub* x, Sub*) { t.hub()->addObserver(x, 1, message_selector(Sub::onA)); },
     {2},
     {}},
    {"ObserverAddedDuringPublishWaitsForTheNextOne",
     [](MessageCenterTest& t, Sub* x, Sub* y) {
       t.hub()->addObserver(x, 1, message_selector(Sub::onAct));
       // The action runs on both publishes, but its second addObserver repeats an existing pair,
       // so y is logged once, in the second round.
       x->action = [&t, y](void*) { t.hub()->addObserver(y, 1, message_selector(Sub::onA)); };
     },
     {1, 1},
     {"x:act", "x:act", "y:a"}},
    {"ObserverRemovedDuringPublishIsNotCalled",
     [](MessageCenterTest& t, Sub* x, Sub* y) {
       t.hub()->addObserver(x, 1, message_selector(Sub::onAct));
       t.hub()->addObserver(y, 1, message_selector(Sub::onA));
       // The returned count shows up in the log: 1 when y's subscription is removed, 0 on the
       // second publish when none is left. y comes after x in the walk, yet is skipped even in the
       // first round.
       x->action = [&t, y](void*) { t.log.push_back("removed:" + std::to_string(t.hub()->removeAllObservers(y))); };
     },
     {1, 1},
     {"x:act", "removed:1", "x:act", "removed:0"}},
    {"RemovingWhatNobodyHoldsChangesNothing",
     [](MessageCenterTest& t, Sub* x, Sub* y) {
       t.hub()->addObserver(x, 1, message_selector(Sub::onA));
       // The int overload removes by key and the pointer overload by target; both report 0 here,
       // and x keeps its subscription.
       EXPECT_EQ(t.hub()->removeAllObservers(7), 0);
       t.hub()->removeObserver(y, 1);
       t.hub()->removeObserver(x, 2);
       EXPECT_EQ(t.hub()->removeAllObservers(y), 0);
     },
     {1},
     {"x:a"}},
    {"EqualKeysAreCalledInSubscriptionOrder",
     [](MessageCenterTest& t, Sub* x, Sub* y) {
       t.hub()->addObserver(y, 1, message_selector(Sub::onA));
       t.hub()->addObserver(x, 2, message_selector(Sub::onB));
       t.hub()->addObserver(x, 1, message_selector(Sub::onA));
     },
     {1, 2},
     {"y:a", "x:a", "x:b"}},
    {"RemovalByKeyLeavesOtherKeysInOrder",
     [](MessageCenterTest& t, Sub* x, Sub* y) {
       t.hub()->addObserver(x, 1, message_selector(Sub::onA));
       t.hub()->addObserver(y, 2, message_selector(Sub::onB));
       t.hub()->addObserver(y, 1, message_selector(Sub::onA));
       t.hub()->addObserver(x, 2, message_selector(Sub::onB));
       // Key 1 is held by x and y, so two go. Key 2 still calls y before x, the order in which
       // they subscribed.
       EXPECT_EQ(t.hub()->removeAllObservers(1), 2);
       EXPECT_FALSE(t.hub()->observerExit(x, 1));
     },
     {1, 2},
     {"y:b", "x:b"}},
    {"RemoveObserverTakesOnlyThatKey",
     [](MessageCenterTest& t, Sub* x, Sub*) {
       t.hub()->addObserver(x, 1, message_selector(Sub::onA));
       t.hub()->addObserver(x, 2, message_selector(Sub::onB));
       t.hub()->removeObserver(x, 1);
       // Subscribing again after removal takes the new callback.
       t.hub()->addObserver(x, 1, message_selector(Sub::onB));
     },
     {1, 2},
     {"x:b", "x:b"}},
    {"RemoveAllEmptiesTheHub",
     [](MessageCenterTest& t, Sub* x, Sub* y) {
       t.hub()->addObserver(x, 1, message_selector(Sub::onA));
       t.hub()->addObserver(y, 2, message_selector(Sub::onA));
       t.hub()->removeAllObservers();
       EXPECT_EQ(t.hub()->observerCount(), 0u);
     },
     {1, 2},
     {}},
    {"PurgeDuringPublishStopsTheWalkSafely",
     [](MessageCenterTest& t, Sub* x, Sub* y) {
       t.hub()->addObserver(x, 1, message_selector(Sub::onAct));
       t.hub()->addObserver(y, 1, message_selector(Sub::onA));
       // The hub is purged while its own pushMessage is still on the stack; y, next in line for
       // the same key, must not be called.
       x->action = [](void*) { MessageCenter::purge(); };
     },
     {1},
     {"x:act"}},
    {"NestedPublishRunsInsideTheCallback",
     [](MessageCenterTest& t, Sub* x, Sub* y) {
       t.hub()->addObserver(x, 1, message_selector(Sub::onAct));
       t.hub()->addObserver(y, 2, message_selector(Sub::onA));
       t.hub()->addObserver(y, 1, message_selector(Sub::onB));
       // The inner publish finishes before the outer walk moves on, so y:a for key 2 precedes y:b
       // for key 1.
       x->action = [&t](void*) { t.hub()->pushMessage(2); };
     },
     {1},
     {"x:act", "y:a", "y:b"}},
};

// The case name becomes part of the test name, so it must be unique and use only characters
// GoogleTest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Hub, MessageCenterCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HubCase>& tested) { return std::string(tested.param.name); });

TEST_F(MessageCenterTest, VirtualCallbackOnSecondaryBaseGetsThePayload) {
  auto* d = new Derived("d", &log);
  subs.push_back(d);
  // The selector names Sub::onA, but the call through it is virtual and lands in Derived::onA.
  hub()->addObserver(d, 5, message_selector(Sub::onA));
  char text[] = "hello";
  hub()->pushMessage(5, text);
  EXPECT_EQ(log, Log{"d:derived:hello"});
}

TEST_F(MessageCenterTest, CallbackThatDropsItsOwnLastReferenceFinishesFirst) {
  auto* self = new Sub("s", &log);  // not in subs: the callback releases it
  hub()->addObserver(self, 1, message_selector(Sub::onAct));
  // This lambda is stored inside the object it releases, so destroying the object early would also
  // destroy the captures still in use. Once pushMessage returns, self may be gone, and the checks
  // below use only the log and the hub.
  self->action = [this, self](void*) {
    hub()->removeAllObservers(self);
    self->release();
    // Still alive: the hub holds the target until the callback returns.
    log.push_back(self->name + ":after");
  };
  hub()->pushMessage(1);
  EXPECT_EQ(log, (Log{"s:act", "s:after"}));
  EXPECT_EQ(hub()->observerCount(), 0u);
}

TEST_F(MessageCenterTest, PurgeClearsTheSingleton) {
  Sub* x = make("x");
  hub()->addObserver(x, 1, message_selector(Sub::onA));
  MessageCenter::purge();
  // After the purge, getInstance() must hand out a usable hub with no trace of x's subscription,
  // so publishing key 1 logs nothing.
  MessageCenter* second = hub();
  EXPECT_EQ(second->observerCount(), 0u);
  second->pushMessage(1);
  EXPECT_TRUE(log.empty());
}

}  // namespace
