/*
 * Checks who is called, in what order and with which payload when keys are published through the
 * MessageCenter singleton. The table cases subscribe two logging targets, publish a list of plain
 * integer keys and compare one shared log with the expected lines, so a wrong order fails as
 * surely as a missing call. Further tests cover targets released in mid-callback, purging, and
 * typed keys that share a number. Static assertions settle at compile time which mixes of key,
 * handler and payload the overloads accept. Tests expect an empty hub at the start, so teardown
 * resets global state before it releases the targets.
 */
#include "core/Common/GameReset.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Callbacks write the target's name and a suffix to a log the fixture owns, so the log must
// outlive the target. onAct writes its line before it runs the action, which puts whatever the
// action logs after "x:act".
struct Sub : engine::Ref {
  Sub(std::string n, Log* l) : name(std::move(n)), log(l) {}
  virtual void onA(void*) { log->push_back(name + ":a"); }
  void onB(void*) { log->push_back(name + ":b"); }
  void onAct(void* payload) {
    log->push_back(name + ":act");
    if (action) action(payload);
  }
  std::string name;
  Log* log;
  std::function<void(void*)> action;
};

// A subscriber whose engine::Ref part is a secondary base and whose callback is a virtual override.
struct Padding {
  virtual ~Padding() = default;
  // The data gives Derived a non-empty first base, so its Sub part starts at another address than
  // the object itself. A hub that mixed up the two pointers would call onA on the wrong address.
  long pad[3] = {1, 2, 3};
};
struct Derived : Padding, Sub {
  using Sub::Sub;
  // The payload is read as a C string, so this target needs a non-null text published to it.
  void onA(void* payload) override { log->push_back(name + ":derived:" + static_cast<const char*>(payload)); }
};

class MessageCenterTest : public ::testing::Test {
 public:
  // The reset runs while the targets are still alive, so dropping a subscription can still touch
  // them. The loop then gives back the reference that each new object started with.
  void TearDown() override {
    GameReset::resetAll();
    for (Sub* s : subs) s->release();
  }
  // The creating reference stays in subs until teardown. A test must not release such a target
  // itself, or it would be released twice.
  Sub* make(const std::string& name) {
    subs.push_back(new Sub(name, &log));
    return subs.back();
  }
  // Asks for the instance on each call instead of keeping it, because some cases purge the
  // singleton halfway through.
  MessageCenter* hub() { return MessageCenter::getInstance(); }
  Log log;
  std::vector<Sub*> subs;
};

// One row of the table. The setup subscribes the targets and may give them actions, then the
// publish keys go out in order with a null payload, and expected is the whole log, including lines
// that the actions add.
struct HubCase {
  const char* name;
  std::function<void(MessageCenterTest&, Sub* x, Sub* y)> setup;
  std::vector<int> publish;
  Log expected;
};

// GoogleTest finds this through the argument's namespace and prints the case name in failures
// instead of the raw bytes of the struct. It has to stay in the namespace of HubCase.
void PrintTo(const HubCase& c, std::ostream* os) { *os << c.name; }

class MessageCenterCases : public MessageCenterTest, public ::testing::WithParamInterface<HubCase> {};

TEST_P(MessageCenterCases, Publishes) {
  const HubCase& c = GetParam();
  Sub* x = make("x");
  Sub* y = make("y");
  // Actions set here live in x, which is new for each case, so the shared constant table is not
  // changed by a run.
  c.setup(*this, x, y);
  for (int key : c.publish) hub()->pushMessage(key, nullptr);
  EXPECT_EQ(log, c.expected);
}

const HubCase kCases[] = {
    {"SecondSubscriptionOfSameTargetAndKeyIsIgnored",
     [](MessageCenterTest& t, Sub* x, Sub*) {
       // The first callback wins: the second call names another method, yet it neither replaces
       // onA nor adds a second call.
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
       // The first publish logs x:act and adds y, which has to wait. In the second, x tries to add
       // y again, which is ignored as a duplicate, and y then gets its call.
       x->action = [&t, y](void*) { t.hub()->addObserver(y, 1, message_selector(Sub::onA)); };
     },
     {1, 1},
     {"x:act", "x:act", "y:a"}},
    {"ObserverRemovedDuringPublishIsNotCalled",
     [](MessageCenterTest& t, Sub* x, Sub* y) {
       t.hub()->addObserver(x, 1, message_selector(Sub::onAct));
       t.hub()->addObserver(y, 1, message_selector(Sub::onA));
       // y is already subscribed when the walk begins, but x removes it before its turn, so it is
       // skipped. The second publish finds nothing left to remove and logs 0.
       x->action = [&t, y](void*) { t.log.push_back("removed:" + std::to_string(t.hub()->removeAllObservers(y))); };
     },
     {1, 1},
     {"x:act", "removed:1", "x:act", "removed:0"}},
    {"RemovingWhatNobodyHoldsChangesNothing",
     [](MessageCenterTest& t, Sub* x, Sub* y) {
       t.hub()->addObserver(x, 1, message_selector(Sub::onA));
       // Three kinds of miss follow: a key without observers, a target without subscriptions, and
       // a known target under a key it does not hold. The call for x under key 1 must survive
       // them.
       EXPECT_EQ(t.hub()->removeAllObservers(7), 0);
       t.hub()->removeObserver(y, 1);
       t.hub()->removeObserver(x, 2);
       EXPECT_EQ(t.hub()->removeAllObservers(y), 0);
     },
     {1},
     {"x:a"}},
    {"EqualKeysAreCalledInSubscriptionOrder",
     [](MessageCenterTest& t, Sub* x, Sub* y) {
       // y subscribes first although x was made first, and a subscription to key 2 lies between
       // the two for key 1. Order within a key thus follows the subscribing calls alone.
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
       // An integer argument removes by key, where a pointer removes by target. The first and
       // third of four entries go, giving 2, and the remaining y and x must keep their order under
       // key 2.
       EXPECT_EQ(t.hub()->removeAllObservers(1), 2);
       EXPECT_FALSE(t.hub()->observerExit(x, 1));
     },
     {1, 2},
     {"y:b", "x:b"}},
    {"RemoveObserverTakesOnlyThatKey",
     [](MessageCenterTest& t, Sub* x, Sub*) {
       t.hub()->addObserver(x, 1, message_selector(Sub::onA));
       t.hub()->addObserver(x, 2, message_selector(Sub::onB));
       // Key 2 stays subscribed throughout, so publishing 1 and then 2 gives x:b twice, once
       // through each key.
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
       // The hub is purged while its own pushMessage is still on the stack. The walk has to notice
       // this and end without calling y, although y itself is still alive.
       x->action = [](void*) { MessageCenter::purge(); };
     },
     {1},
     {"x:act"}},
    {"NestedPublishRunsInsideTheCallback",
     [](MessageCenterTest& t, Sub* x, Sub* y) {
       t.hub()->addObserver(x, 1, message_selector(Sub::onAct));
       t.hub()->addObserver(y, 2, message_selector(Sub::onA));
       t.hub()->addObserver(y, 1, message_selector(Sub::onB));
       // The inner publish of key 2 finishes before the outer walk of key 1 moves on, which is why
       // y:a comes before y:b.
       x->action = [&t](void*) { t.hub()->pushMessage(2); };
     },
     {1},
     {"x:act", "y:a", "y:b"}},
};

// The case name becomes part of the test name, so it must be unique in the table and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Hub, MessageCenterCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HubCase>& tested) { return std::string(tested.param.name); });

// Subscribing through Sub::onA must still reach the override in Derived, and the text pointer must
// arrive unchanged. The object joins subs, so teardown releases it like one from make().
TEST_F(MessageCenterTest, VirtualCallbackOnSecondaryBaseGetsThePayload) {
  auto* d = new Derived("d", &log);
  subs.push_back(d);
  hub()->addObserver(d, 5, message_selector(Sub::onA));
  char text[] = "hello";
  hub()->pushMessage(5, text);
  EXPECT_EQ(log, Log{"d:derived:hello"});
}

TEST_F(MessageCenterTest, CallbackThatDropsItsOwnLastReferenceFinishesFirst) {
  auto* self = new Sub("s", &log);  // not in subs: the callback releases it
  hub()->addObserver(self, 1, message_selector(Sub::onAct));
  // The function being run is itself a member of self, so freeing the target here would destroy
  // the closure in mid-execution as well as the name read afterwards.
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

// A subscription made before the purge must not show up in the instance handed out afterwards. The
// target still belongs to subs and is released in teardown.
TEST_F(MessageCenterTest, PurgeClearsTheSingleton) {
  Sub* x = make("x");
  hub()->addObserver(x, 1, message_selector(Sub::onA));
  MessageCenter::purge();
  MessageCenter* second = hub();
  EXPECT_EQ(second->observerCount(), 0u);
  second->pushMessage(1);
  EXPECT_TRUE(log.empty());
}

// ---- typed keys -------------------------------------------------------------------------------

struct Text {
  std::string text;
};
struct Number {
  int value = 0;
};
// Two keys share the number 7 on purpose: delivery to typed handlers has to look at the payload
// type as well as the number.
constexpr MessageKey<Text> kText{7};
constexpr MessageKey<Number> kNumberOnSeven{7};  // one number, another payload
constexpr MessageKey<void> kBare{8};

// The handlers turn a null payload into a visible line, "text:null" or "number:-1", so a call
// without data can be told from no call at all.
struct Typed : engine::Ref {
  explicit Typed(Log* l) : log(l) {}
  void onText(const Text* t) { log->push_back("text:" + (t ? t->text : std::string("null"))); }
  void onNumber(const Number* n) { log->push_back("number:" + std::to_string(n ? n->value : -1)); }
  void onBare() { log->push_back("bare"); }
  void onRaw(void* payload) {
    log->push_back("raw");
    // Keeps the bare address without owning it, so a test can check that the pointer published is
    // the pointer received.
    raw = payload;
  }
  Log* log;
  void* raw = nullptr;
};

// Whether a call compiles, asked of the hub's overloads.
template <class Key, class Handler, class = void>
struct CanObserve : std::false_type {};
// Chosen when the call expression is well formed; otherwise substitution fails quietly and the
// false primary template stands. This works only if the overloads refuse a bad mix in their
// signatures, since an error inside a function body would not be seen here.
template <class Key, class Handler>
struct CanObserve<Key, Handler,
                  std::void_t<decltype(std::declval<MessageCenter&>().observe(std::declval<Typed*>(), std::declval<Key>(),
                                                                              std::declval<Handler>()))>>
    : std::true_type {};

// The same probe for the untyped form. The key is passed as its own type, so a conversion to int
// that the overload accepts would also count as true.
template <class Key, class Handler, class = void>
struct CanAddObserver : std::false_type {};
template <class Key, class Handler>
struct CanAddObserver<Key, Handler,
                      std::void_t<decltype(std::declval<MessageCenter&>().addObserver(
                          std::declval<Typed*>(), std::declval<Key>(), std::declval<Handler>()))>> : std::true_type {};

template <class Key, class Payload, class = void>
struct CanPublish : std::false_type {};
template <class Key, class Payload>
struct CanPublish<Key, Payload,
                  std::void_t<decltype(std::declval<MessageCenter&>().publish(std::declval<Key>(), std::declval<Payload>()))>>
    : std::true_type {};

// Publishing without a payload is a call with one argument, so it needs its own probe.
template <class Key, class = void>
struct CanPublishBare : std::false_type {};
template <class Key>
struct CanPublishBare<Key, std::void_t<decltype(std::declval<MessageCenter&>().publish(std::declval<Key>()))>>
    : std::true_type {};

template <class Key, class = void>
struct CanPushMessage : std::false_type {};
template <class Key>
struct CanPushMessage<Key, std::void_t<decltype(std::declval<MessageCenter&>().pushMessage(std::declval<Key>(),
                                                                                           std::declval<void*>()))>>
    : std::true_type {};

using TextKey = MessageKey<Text>;
using VoidKey = MessageKey<void>;
// A handler takes its key's payload, or nothing.
static_assert(CanObserve<TextKey, void (Typed::*)(const Text*)>::value, "");
// A handler without parameters may watch a key that carries data, as onBare does on kText further
// down.
static_assert(CanObserve<TextKey, void (Typed::*)()>::value, "");
static_assert(!CanObserve<TextKey, void (Typed::*)(const Number*)>::value, "a handler of another payload");
static_assert(!CanObserve<VoidKey, void (Typed::*)(const Text*)>::value, "a payload from a key of none");
// The untyped forms take no key that carries a payload; plain ints and keys of void stay theirs.
static_assert(!CanAddObserver<TextKey, void (Typed::*)(void*)>::value, "an untyped handler of a typed key");
static_assert(CanAddObserver<int, void (Typed::*)(void*)>::value, "");
static_assert(CanAddObserver<VoidKey, void (Typed::*)(void*)>::value, "");
static_assert(!CanPushMessage<TextKey>::value, "an untyped payload on a typed key");
static_assert(CanPushMessage<int>::value && CanPushMessage<VoidKey>::value, "");
// A publication hands the key's payload; a key of none is published bare.
static_assert(CanPublish<TextKey, const Text*>::value && CanPublish<TextKey, Text*>::value, "");
static_assert(!CanPublish<TextKey, const Number*>::value, "a payload of another type");
// A typed key cannot be published by leaving the payload out; an empty one has to be written as an
// explicit nullptr.
static_assert(!CanPublishBare<TextKey>::value && CanPublishBare<VoidKey>::value, "");
static_assert(!CanPublish<VoidKey, const Text*>::value, "");
}  // namespace
namespace game {
// A declaration is enough, because the assertions below use just a pointer to the class.
class m_servers;
}
namespace {
// The game's own keys: a reply key takes its reply, and the two replies of one number stay apart.
static_assert(CanPublish<decltype(msgkey::kServerError), const game::m_error*>::value, "");
static_assert(!CanPublish<decltype(msgkey::kServerError), const game::m_servers*>::value, "");
static_assert(!CanPublish<decltype(msgkey::kSkillUpdated), const game::m_skills_talent*>::value, "");
static_assert(CanPublish<decltype(msgkey::kSkillTalentUpdated), const game::m_skills_talent*>::value, "");
static_assert(!CanPublish<decltype(msgkey::kServerList), const game::m_servers*>::value, "a key published null");

class TypedKeysTest : public MessageCenterTest {
 protected:
  // Same ownership as make(), but in a separate list because Typed is not a Sub.
  Typed* typed() {
    auto* t = new Typed(&log);
    owned.push_back(t);
    return t;
  }
  // This override hides the base teardown, so it calls it by hand, and first: the reset must come
  // before the Typed targets are released.
  void TearDown() override {
    MessageCenterTest::TearDown();
    for (Typed* t : owned) t->release();
  }
  std::vector<Typed*> owned;
};

TEST_F(TypedKeysTest, ATypedPublicationReachesTypedAndUntypedObserversInOrder) {
  Typed* raw = typed();
  Typed* text = typed();
  Typed* number = typed();
  Typed* bare = typed();
  // Converting the key to int drops its payload type, which lets an untyped handler subscribe to a
  // number that typed keys also use.
  hub()->addObserver(raw, int{kText}, &Typed::onRaw);  // as the scripts subscribe
  hub()->observe(text, kText, &Typed::onText);
  hub()->observe(number, kNumberOnSeven, &Typed::onNumber);
  hub()->observe(bare, kText, &Typed::onBare);
  hub()->observe(text, kNumberOnSeven, &Typed::onNumber);  // same target and number: ignored
  hub()->observe(bare, kBare, &Typed::onBare);

  Text hello{"hello"};
  hub()->publish(kText, &hello);
  // The number observer holds 7 too, but expects another payload, so it is passed over.
  EXPECT_EQ(log, (Log{"raw", "text:hello", "bare"}));
  EXPECT_EQ(raw->raw, &hello);

  log.clear();
  Number seven{7};
  hub()->publish(kNumberOnSeven, &seven);
  // Now text is skipped and number is called. The bare handler subscribed through kText still
  // runs, because it takes no payload that could mismatch.
  EXPECT_EQ(log, (Log{"raw", "number:7", "bare"})) << "the text handler is not handed a number";
  EXPECT_EQ(raw->raw, &seven);

  log.clear();
  // The key still carries the type when the pointer is null, so text is called and number is not.
  // The second "bare" in the log comes from kBare.
  hub()->publish(kText, nullptr);
  hub()->publish(kBare);
  EXPECT_EQ(log, (Log{"raw", "text:null", "bare", "bare"}));
  EXPECT_EQ(raw->raw, nullptr);
}

TEST_F(TypedKeysTest, AnUntypedPublicationReachesTypedObservers) {
  Typed* text = typed();
  hub()->observe(text, kText, &Typed::onText);
  Text hi{"hi"};
  // An untyped publication has no type to compare, so the pointer goes to onText as it is and must
  // really point to a Text. The push without a payload arrives as null.
  hub()->pushMessage(int{kText}, &hi);
  hub()->pushMessage(7);
  EXPECT_EQ(log, (Log{"text:hi", "text:null"}));
  EXPECT_TRUE(hub()->observerExit(text, kText));
  hub()->removeObserver(text, kText);
  EXPECT_EQ(hub()->observerCount(), 0u);
}

}  // namespace
