/*
 * Drives the static GameProxy front with two SDKs: a local one that answers by itself through the
 * main thread queue, and a scripted one that records calls until the test fires a result. The
 * callbacks turn what they receive into strings, which the tests compare in order. Installing an
 * SDK hands its ownership to GameProxy, and the tests keep a raw pointer for settings and
 * inspection. The proxy and the queue are shared by the process, so the fixture empties both.
 */
#include <gtest/gtest.h>

#include "device/sdk/GameProxy.h"
#include "device/sdk/LocalChannelSdk.h"
#include "device/sdk/ScriptedChannelSdk.h"
#include "engine/base/MainThreadQueue.h"

namespace {

// Flattens an event into one string, with the custom text after the last colon, so a single
// comparison checks each field and its position.
struct Listener : XMUserListener {
  std::vector<std::string> events;
  void onLoginSuccess(XMUser u, const char* custom) override {
    events.push_back("success:" + u.getUserId() + "," + u.getUserName() + "," + u.getToken() + "," +
                     u.getChannelId() + "," + u.getProductCode() + "," + u.getChannelUserId() + "," +
                     u.getChannelLabel() + ":" + custom);
  }
  void onLoginFailed(const char* reason, const char* custom) override {
    events.push_back(std::string("failed:") + reason + ":" + custom);
  }
  void onLogout(const char* custom) override { events.push_back(std::string("logout:") + custom); }
};

// The tests create these with new and never delete them; the counter shows whether the SDK did.
// Results and counter are static because the objects are gone by the time the test looks.
struct Pay : PayCallBack {
  static std::vector<std::string> results;
  static int alive;
  Pay() { ++alive; }
  ~Pay() override { --alive; }
  void onPaySuccess(char* m) override { results.push_back(std::string("ok:") + m); }
  void onPayFail(char* m) override { results.push_back(std::string("fail:") + m); }
};
std::vector<std::string> Pay::results;
int Pay::alive = 0;

// Deletes itself in its callback, as the game's exit handler does.
struct Exit : ExitCallBack {
  // Points to a vector owned by the test, which has to outlive the delivery.
  std::vector<std::string>* log;
  explicit Exit(std::vector<std::string>* l) : log(l) {}
  void onGameExit() override {
    log->push_back("gameExit");
    // Must come last, as the members are gone afterwards, and it requires an object made with new.
    delete this;
  }
  void onNo3rd() override {
    log->push_back("no3rd");
    delete this;
  }
};

struct SdkTest : ::testing::Test {
  void SetUp() override {
    Pay::results.clear();
    engine::MainThreadQueue::instance().clear();
  }
  void TearDown() override {
    // Dropping the SDK is what deletes callbacks still unanswered, so the counter can be checked
    // only after this.
    GameProxy::install(nullptr);
    engine::MainThreadQueue::instance().clear();
    EXPECT_EQ(Pay::alive, 0);
  }
};

TEST_F(SdkTest, LocalSdkAnswersOnTheNextDeliveryNeverInsideTheCall) {
  auto* local = new device::LocalChannelSdk();
  GameProxy::install(std::unique_ptr<device::ChannelSdk>(local));
  // A local that is destroyed before TearDown runs, so nothing may be delivered to it once the
  // test body has ended.
  Listener listener;
  GameProxy::SetUserListener(&listener);

  GameProxy::Login("chushihaolmei");
  // The result waits in the queue: the game is not called back while it is still inside Login.
  EXPECT_TRUE(listener.events.empty());
  engine::MainThreadQueue::instance().drain();
  ASSERT_EQ(listener.events.size(), 1u);
  EXPECT_EQ(listener.events[0],
            "success:local-user,local,local-token,local,zyn,local-user,local:chushihaolmei");

  local->config().loginSucceeds = false;
  GameProxy::Login("again");
  GameProxy::Logout("bye");
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(listener.events[1], "failed:login refused:again");
  EXPECT_EQ(listener.events[2], "logout:bye");

  GameProxy::Pay(600, "Q235", 60, "order-1", "http://h/recharges/quelmora", new Pay());
  // The first payment was requested while payments still succeeded, yet it fails too, because the
  // flag is read when the queue is drained.
  local->config().paymentSucceeds = false;
  GameProxy::Charge("Q235", 6, 10, "order-2", "http://h/recharges/quelmora", new Pay());
  EXPECT_TRUE(Pay::results.empty());
  EXPECT_EQ(Pay::alive, 2);
  engine::MainThreadQueue::instance().drain();
  // Each callback is answered once, with the configuration at delivery, and deleted.
  EXPECT_EQ(Pay::results, (std::vector<std::string>{"fail:payment refused", "fail:payment refused"}));
  EXPECT_EQ(Pay::alive, 0);

  std::vector<std::string> exits;
  GameProxy::Exit(new Exit(&exits));
  // Set after the first Exit but before its delivery, so both exits are answered with the dialog
  // on and both log gameExit.
  local->config().channelHasExitDialog = true;
  engine::MainThreadQueue::instance().drain();
  GameProxy::Exit(new Exit(&exits));
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(exits, (std::vector<std::string>{"gameExit", "gameExit"}));
  GameProxy::SetExtRoleData("{\"a\":1}");
  // Role data is stored within the call, so no drain is needed here.
  EXPECT_EQ(local->lastRoleData(), "{\"a\":1}");
}

TEST_F(SdkTest, ReleasingTheLocalSdkDropsPendingResultsAndTheirCallbacks) {
  GameProxy::install(std::make_unique<device::LocalChannelSdk>());
  Listener listener;
  GameProxy::SetUserListener(&listener);
  GameProxy::Login("x");
  GameProxy::Pay(100, "A838", 1, "o", "u", new Pay());
  GameProxy::releaseResource();
  // Checked before the drain: the release itself deletes the waiting callback, and the drain then
  // finds nothing to deliver.
  EXPECT_EQ(Pay::alive, 0);
  engine::MainThreadQueue::instance().drain();
  EXPECT_TRUE(listener.events.empty());
  EXPECT_TRUE(Pay::results.empty());
  // Usable again afterwards.
  GameProxy::Login("y");
  engine::MainThreadQueue::instance().drain();
  // The listener was not set again, so it survives the release.
  EXPECT_EQ(listener.events.size(), 1u);
}

TEST_F(SdkTest, ScriptedSdkRecordsCallsAndTheTestDecidesTheResults) {
  auto* sdk = new device::ScriptedChannelSdk();
  GameProxy::install(std::unique_ptr<device::ChannelSdk>(sdk));
  Listener listener;
  EXPECT_FALSE(sdk->fireLoginSuccess(XMUser()));  // no listener yet: nothing to call
  GameProxy::SetUserListener(&listener);
  GameProxy::Login("chushihaolmei");
  GameProxy::SetExtRoleData("{\"type\":\"enterServer\"}");
  GameProxy::Pay(600, "Q235", 60, "r-1", "http://h/recharges/quelmora", new Pay());
  GameProxy::Pay(3000, "A838", 1, "r-2", "http://h/recharges/quelmora", new Pay());
  EXPECT_EQ(GameProxy::GetChannelLabel(), "test");
  // Here a release is only recorded. The listener and both payments stay, and the results fired
  // below still arrive.
  GameProxy::releaseResource();

  EXPECT_EQ(sdk->ops(), (std::vector<std::string>{"SetUserListener", "Login", "SetExtRoleData", "Pay", "Pay",
                                                  "GetChannelLabel", "releaseResource"}));
  // Index 3 is the first Pay. Numbers are recorded as text, and the callback is not among the
  // arguments.
  EXPECT_EQ(sdk->calls()[3].args,
            (std::vector<std::string>{"600", "Q235", "60", "r-1", "http://h/recharges/quelmora"}));

  EXPECT_TRUE(sdk->fireLoginSuccess(XMUser("u", "n", "t", "c", "p", "cu", "cl")));
  EXPECT_TRUE(sdk->fireLoginFailed("cancelled"));
  EXPECT_TRUE(sdk->fireLogout());
  // The custom text is the one given to Login; the scripted SDK repeats it with the later failure
  // as well.
  EXPECT_EQ(listener.events[0], "success:u,n,t,c,p,cu,cl:chushihaolmei");
  EXPECT_EQ(listener.events[1], "failed:cancelled:chushihaolmei");

  // Payments are numbered from 0, so 1 is "r-2"; index 5 has no payment and gives false.
  EXPECT_TRUE(sdk->firePayFail(1));
  EXPECT_FALSE(sdk->firePaySuccess(1));  // answered already
  EXPECT_FALSE(sdk->firePaySuccess(5));
  // The second "fail" is the default message, as firePayFail was given none.
  EXPECT_EQ(Pay::results, std::vector<std::string>{"fail:fail"});
  EXPECT_EQ(Pay::alive, 1);  // the unanswered one is deleted with the SDK (TearDown checks)

  std::vector<std::string> exits;
  EXPECT_FALSE(sdk->fireNo3rd());
  GameProxy::Exit(new Exit(&exits));
  EXPECT_TRUE(sdk->fireNo3rd());
  // One Exit call allows one answer. The handler deleted itself in onNo3rd, so a second answer
  // must not reach it.
  EXPECT_FALSE(sdk->fireGameExit());
  EXPECT_EQ(exits, std::vector<std::string>{"no3rd"});
}

}  // namespace
