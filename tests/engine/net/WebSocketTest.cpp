/*
 * Tests the web socket over loopback connections to EchoServer and again with a fake back end
 * whose events the test fires by hand. Events reach the Recorder when the main-thread queue is
 * drained, except that close() reports before it returns. The Recorder keeps them as short strings
 * in order of arrival, so a test can compare one list for content and order.
 */
#include "engine/net/WebSocket.h"

#include <gtest/gtest.h>

#include <thread>

#include "EchoServer.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/BeastWebSocketBackend.h"
#include "engine/testing/FakeWebSocket.h"
#include "tests/support/PumpUntil.h"

using engine::WebSocket;
using tests::pumpUntil;

namespace {

// Records every event; can delete the socket inside onClose as the game's client does.
struct Recorder : WebSocket::Delegate {
  std::vector<std::string> events;
  std::vector<std::thread::id> threads;
  bool deleteOnClose = false;
  // Used with deleteOnClose: onClose deletes this socket and sets the pointer to null, which is
  // how a test sees that the deletion happened.
  WebSocket* owned = nullptr;

  void note(std::string e) {
    events.push_back(std::move(e));
    threads.push_back(std::this_thread::get_id());
  }
  void onOpen(WebSocket*) override { note("open"); }
  void onMessage(WebSocket*, const WebSocket::Data& d) override {
    // The length is passed along because a payload may hold zero bytes, which would cut a plain C
    // string short.
    note(std::string(d.isBinary ? "binary:" : "text:") + std::string(d.bytes, d.len));
  }
  void onClose(WebSocket* ws) override {
    note("close");
    if (deleteOnClose && ws == owned) {
      delete ws;
      owned = nullptr;
    }
  }
  void onError(WebSocket*, const WebSocket::ErrorCode& code) override {
    note("error:" + std::to_string(static_cast<int>(code)));
  }
  bool has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
};

TEST(WebSocketBeast, EchoesBinaryAndTextFramesAndReportsTheServerClose) {
  net_test::EchoServer server;
  Recorder rec;
  WebSocket ws;
  ASSERT_TRUE(ws.init(rec, "ws://127.0.0.1:" + std::to_string(server.port()) + "/push"));
  EXPECT_EQ(ws.getReadyState(), WebSocket::State::Connecting);
  ASSERT_TRUE(pumpUntil([&] { return rec.has("open"); }));
  EXPECT_EQ(ws.getReadyState(), WebSocket::State::Open);

  // Includes a zero byte and bytes that are not valid UTF-8, so cutting the data short or sending
  // it as text would show.
  const unsigned char bytes[] = {0x08, 0xf1, 0x2e, 0x00, 0xff};
  ws.send(bytes, sizeof bytes);
  ws.send("hello");
  // The open event comes first, so two echoes make three. They keep their order because the server
  // answers a frame before it reads the next.
  ASSERT_TRUE(pumpUntil([&] { return rec.events.size() >= 3; }));
  EXPECT_EQ(rec.events[1], std::string("binary:") + std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
  EXPECT_EQ(rec.events[2], "text:hello");

  ws.send("close-me");
  ASSERT_TRUE(pumpUntil([&] { return rec.has("close"); }));
  EXPECT_EQ(ws.getReadyState(), WebSocket::State::Closed);
  for (auto id : rec.threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_FALSE(rec.has("error:1"));
}

TEST(WebSocketBeast, CloseReportsAtOnceAndTheDelegateMayDeleteTheSocket) {
  net_test::EchoServer server;
  Recorder rec;
  rec.deleteOnClose = true;
  rec.owned = new WebSocket();
  ASSERT_TRUE(rec.owned->init(rec, "ws://127.0.0.1:" + std::to_string(server.port())));
  ASSERT_TRUE(pumpUntil([&] { return rec.has("open"); }));
  // No delivery step follows before the close, so the echo cannot have been reported when the
  // socket goes.
  rec.owned->send("in flight");
  rec.owned->close();  // deletes the socket inside onClose
  EXPECT_EQ(rec.owned, nullptr);
  EXPECT_EQ(rec.events.back(), "close");
  // Nothing arrives for the deleted socket afterwards.
  size_t n = rec.events.size();
  for (int i = 0; i < 1000; ++i) engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(rec.events.size(), n);
}

TEST(WebSocketBeast, RefusedConnectionReportsAnErrorThenTheClose) {
  unsigned short deadPort;
  {
    // The inner scope ends the server before the connection attempt, leaving a port number without
    // a listener.
    net_test::EchoServer gone;
    deadPort = gone.port();
  }
  Recorder rec;
  WebSocket ws;
  ASSERT_TRUE(ws.init(rec, "ws://127.0.0.1:" + std::to_string(deadPort)));
  ASSERT_TRUE(pumpUntil([&] { return rec.has("close"); }));
  // Comparing the whole list also rules out an open event or a second close.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"error:1", "close"}));
}

TEST(WebSocketBeast, AddressesOtherThanWsAreRefused) {
  Recorder rec;
  WebSocket ws;
  // Each is turned down by init() itself: a foreign scheme, a missing host, a port that is not a
  // number, user information, and an empty address. No event follows.
  for (const char* url : {"http://127.0.0.1/", "ws://", "ws://host:port/", "wss://user@host/", ""})
    EXPECT_FALSE(ws.init(rec, url)) << url;
  EXPECT_TRUE(rec.events.empty());

  // Expected parts of accepted addresses. Without a port or path, wss gives 443 and "/"; the query
  // stays in the target, and an IPv6 host loses its brackets.
  struct Case {
    const char* url;
    bool tls;
    const char* host;
    const char* port;
    const char* target;
  } cases[] = {
      {"ws://127.0.0.1:9000/push?id=1", false, "127.0.0.1", "9000", "/push?id=1"},
      {"wss://example.test", true, "example.test", "443", "/"},
      {"ws://[::1]:81/a", false, "::1", "81", "/a"},
  };
  for (const auto& c : cases) {
    engine::BeastWebSocketBackend::Address a;
    ASSERT_TRUE(engine::BeastWebSocketBackend::parseUrl(c.url, a)) << c.url;
    EXPECT_EQ(a.tls, c.tls);
    EXPECT_EQ(a.host, c.host);
    EXPECT_EQ(a.port, c.port);
    EXPECT_EQ(a.target, c.target);
  }
}

TEST(WebSocketFake, EventsArriveAtTheDeliveryStepAndStopAfterTheClose) {
  // The fake exists before init(), so the connection is made through it and gets index 0.
  engine::testing::FakeWebSocket fake;
  Recorder rec;
  WebSocket ws;
  ASSERT_TRUE(ws.init(rec, "ws://push.test/"));
  ASSERT_EQ(fake.connectionCount(), 1u);
  EXPECT_EQ(fake.url(0), "ws://push.test/");

  ws.send("too early");  // not open: nothing goes out
  fake.fireOpen(0);
  EXPECT_TRUE(rec.events.empty());
  engine::MainThreadQueue::instance().drain();
  ws.send(reinterpret_cast<const unsigned char*>("\x01\x02"), 2);
  // A count of one shows that the early text was discarded and not kept back until the socket
  // opened.
  ASSERT_EQ(fake.sent(0).size(), 1u);
  EXPECT_TRUE(fake.sent(0)[0].binary);

  fake.fireError(0, 2);  // errors do not close
  fake.fireMessage(0, "n", false);
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(ws.getReadyState(), WebSocket::State::Open);

  // Still queued when the client closes. close() reports at once, the drain then discards this
  // message, and the server's own close adds no second "close".
  fake.fireMessage(0, "dropped");
  ws.close();
  EXPECT_TRUE(fake.closedByClient(0));
  fake.fireServerClose(0);
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(rec.events, (std::vector<std::string>{"open", "error:2", "text:n", "close"}));
}

TEST(WebSocketFake, DeletingAnOpenSocketCallsNobody) {
  engine::testing::FakeWebSocket fake;
  Recorder rec;
  auto* ws = new WebSocket();
  ASSERT_TRUE(ws->init(rec, "wss://push.test/"));
  // The open event is queued but not delivered when the socket is deleted, so the drain below must
  // drop it. Deleting ends the connection without calling onClose.
  fake.fireOpen(0);
  delete ws;
  EXPECT_FALSE(fake.alive(0));
  engine::MainThreadQueue::instance().drain();
  EXPECT_TRUE(rec.events.empty());
}

}  // namespace
