// The push channel on the scripted web-socket back end: opening on reply 121, registration, notices,
// a second address replacing the first, and frames that are dropped.
#include "ClientFixture.h"
#include "core/Net/MessageKeys.h"
#include "engine/testing/FakeWebSocket.h"
#include "engine/testing/LogCapture.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"
#include "protobuf/notify.pb.h"

using namespace client_test;

namespace {

// Two layers: the serialized notices become the data of an s_message, whose id tells the receiver
// how to read them. A test passes another id, such as 6002, to get a frame whose notices are sound
// but must be ignored.
std::string noticesFrame(const std::vector<int>& types, int frameId = 6000) {
  game::m_notifies n;
  for (int t : types) {
    game::CNotify* c = n.add_notifies();
    c->set_notify_type(t);
    c->set_seconds(5);
  }
  game::s_message frame;
  frame.set_id(frameId);
  frame.set_data(n.SerializeAsString());
  return frame.SerializeAsString();
}

class ClientPushTest : public ClientFixture {
 protected:
  // Hands reply 121 straight to parseMessage, so a socket is opened without any HTTP exchange.
  void open(const std::string& url) {
    game::m_users_websocket r;
    r.set_url(url);
    game::m_message m;
    m.set_id(121);
    m.set_data(r.SerializeAsString());
    client->parseMessage(m);
  }
  // Belongs to the derived fixture: it is in place before SetUp runs and is destroyed only after
  // TearDown has reset the game.
  engine::testing::FakeWebSocket sockets;
};

const std::vector<int> kNoticeKeys = {msgkey::kHintMeal,     msgkey::kHintReward1, msgkey::kHintReward2,
                                      msgkey::kHintReward3,  msgkey::kHintMarket,  msgkey::kHintTrials,
                                      msgkey::kHintCampaign, msgkey::kHintMail,    msgkey::kHintLineUp};

TEST_F(ClientPushTest, RegistersAndTurnsNoticesIntoKeys) {
  PlayerRecord::GetSingletonPtr()->setID("p42");
  open("ws://127.0.0.1:1/");
  ASSERT_EQ(sockets.connectionCount(), 1u);
  EXPECT_EQ(sockets.url(0), "ws://127.0.0.1:1/");
  // Nothing is expected on the wire until the socket has opened and the main-thread queue has been
  // drained.
  sockets.fireOpen(0);
  deliver();
  ASSERT_EQ(sockets.sent(0).size(), 1u);
  game::s_message frame;
  // The registration is nested the same way as the notices: id 6001 outside, and inside a
  // c_register with the player id that was set before opening.
  ASSERT_TRUE(frame.ParseFromString(sockets.sent(0)[0].bytes));
  EXPECT_TRUE(sockets.sent(0)[0].binary);
  EXPECT_EQ(frame.id(), 6001);
  game::c_register reg;
  ASSERT_TRUE(reg.ParseFromString(frame.data()));
  EXPECT_EQ(reg.id(), "p42");

  tests::KeyRecorder keys(kNoticeKeys);
  // Two frames wait for one drain, and their keys must come out in frame order. Ten types go in
  // and nine keys are expected, so not every type adds a key of its own.
  sockets.fireMessage(0, noticesFrame({1, 9, 12}));
  sockets.fireMessage(0, noticesFrame({2, 3, 4, 5, 6, 7, 8}));
  deliver();
  EXPECT_EQ(keys.keys(), (std::vector<int>{msgkey::kHintMail, msgkey::kHintCampaign, msgkey::kHintMeal,
                                           msgkey::kHintLineUp, msgkey::kHintMarket, msgkey::kHintReward1,
                                           msgkey::kHintReward2, msgkey::kHintReward3, msgkey::kHintTrials}));
}

// The channel dies (an error, then the server's close): said in the log, the socket let go, no
// notice and no failure key, and the client's requests go on as before.
TEST_F(ClientPushTest, ADeadChannelIsSaidAndTheRestGoesOn) {
  tests::KeyRecorder keys(kNoticeKeys);
  tests::KeyRecorder failures({msgkey::kNetFailure});
  engine::testing::LogCapture log;
  open("ws://127.0.0.1:1/");
  ASSERT_EQ(sockets.connectionCount(), 1u);
  // All three events are fired before the drain, so the client meets the error and the close one
  // after the other.
  sockets.fireOpen(0);
  sockets.fireError(0, 1);
  sockets.fireServerClose(0);
  deliver();
  EXPECT_TRUE(log.hasLine("Error was fired, error code: 1"));
  EXPECT_TRUE(log.hasLine("push channel closed: notices (mail, rewards, hints) stop until the next login"));
  EXPECT_EQ(client->getPushSocket(), nullptr);
  // A frame arriving on the connection that was let go must not reach the subscribers.
  sockets.fireMessage(0, noticesFrame({1}));
  deliver();
  EXPECT_TRUE(keys.entries.empty());
  EXPECT_TRUE(failures.entries.empty());
  client->setServerURL(kGameServer);
  client->request_sync();
  EXPECT_EQ(http.last()->url, std::string(kGameServer) + "/users/sync");
  // The next login opens it again.
  open("ws://127.0.0.1:1/");
  EXPECT_EQ(sockets.connectionCount(), 2u);
  EXPECT_NE(client->getPushSocket(), nullptr);
}

TEST_F(ClientPushTest, DroppedFrames) {
  open("ws://127.0.0.1:1/");
  sockets.fireOpen(0);
  tests::KeyRecorder keys(kNoticeKeys);
  engine::testing::LogCapture log;
  sockets.fireMessage(0, noticesFrame({1}, 6002));  // another kind
  sockets.fireMessage(0, "\xff\x01junk");            // not a frame
  game::s_message bad;
  bad.set_id(6000);
  // Tag 0x0a announces a field of 9 bytes and only one follows, so the outer frame decodes and the
  // inner notices do not.
  bad.set_data("\x0a\x09\x08");  // notices that do not decode
  sockets.fireMessage(0, bad.SerializeAsString());
  deliver();
  EXPECT_TRUE(keys.entries.empty());
  // Three frames are dropped but this line is expected once, so not every drop is logged with it.
  EXPECT_EQ(log.count("parse message error ."), 1u);
  sockets.fireError(0, 1);
  deliver();
  EXPECT_TRUE(log.hasLine("Error was fired, error code: 1"));
  EXPECT_NE(client->getPushSocket(), nullptr);  // an error does not close the channel
}

TEST_F(ClientPushTest, SecondAddressReplacesTheFirstAndEmptyAddressChangesNothing) {
  engine::testing::LogCapture log;
  open("ws://127.0.0.1:1/");
  // Kept for comparison: after the empty address the client must still hold this very socket, not
  // a new one.
  engine::WebSocket* first = client->getPushSocket();
  open("");
  EXPECT_EQ(client->getPushSocket(), first);
  EXPECT_TRUE(sockets.alive(0));

  open("ws://127.0.0.1:2/");
  sockets.fireOpen(1);
  EXPECT_FALSE(sockets.alive(0));
  EXPECT_TRUE(sockets.closedByClient(0));
  EXPECT_TRUE(log.contains(" closed."));
  // The empty address made no connection, so indexes 0 and 1 stand for the two real addresses.
  ASSERT_EQ(sockets.connectionCount(), 2u);
  EXPECT_TRUE(sockets.alive(1));
  EXPECT_NE(client->getPushSocket(), nullptr);

  // With the replacement closed too, the client holds no socket, and the first one does not come
  // back.
  sockets.fireServerClose(1);
  deliver();
  EXPECT_EQ(client->getPushSocket(), nullptr);
  tests::KeyRecorder keys(kNoticeKeys);
  sockets.fireMessage(1, noticesFrame({1}));
  deliver();
  EXPECT_TRUE(keys.entries.empty());
}

TEST_F(ClientPushTest, AddressThatIsNotAWebSocketOpensNothing) {
  open("http://127.0.0.1:1/");
  EXPECT_EQ(client->getPushSocket(), nullptr);
}

}  // namespace
