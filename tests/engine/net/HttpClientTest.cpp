/*
 * Tests the HTTP client against a server on a loopback port. A request goes out through send(),
 * and its callback fills an Outcome while pumpUntil drains the main-thread queue, so the test
 * reads the result on the thread that wrote it and needs no lock. The fixture starts a server for
 * each test and drops the client before and after, which keeps transfers and queued callbacks from
 * carrying over. A gate blocks one route until the test wants its answer.
 */
#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpResponse.h"
#include "tests/support/PumpUntil.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using tests::pumpUntil;

namespace {

struct Outcome {
  bool called = false;
  bool ok = false;
  // Starts at -1 because 0 is a real result, the code of a transfer that got no HTTP answer.
  long code = -1;
  std::string body, headers, error;
  std::thread::id thread;
};

// Sends a request whose callback fills `out`; the caller's reference is released at once, as the
// game does.
void send(const std::string& url, Outcome& out, int type = 0, const std::string& body = std::string(),
          std::vector<std::string> headers = {}, double connectTimeout = 0, double timeout = 0) {
  auto* req = new HttpRequest();
  req->setUrl(url);
  req->setRequestType(type);
  req->setRequestData(body);
  req->setHeaders(headers);
  req->setConnectTimeout(connectTimeout);
  req->setTimeout(timeout);
  // The outcome is held by reference, so it must stay in scope until the callback has run or the
  // client is destroyed.
  req->setResponseCallback([&out](HttpClient*, HttpResponse* r) {
    out.called = true;
    out.ok = r->isSucceed();
    out.code = r->getResponseCode();
    out.body = r->getResponseData();
    out.headers = r->getResponseHeader();
    out.error = r->getErrorBuffer();
    out.thread = std::this_thread::get_id();
  });
  HttpClient::getInstance()->send(req);
  req->release();
}

// A gate that a server handler waits on until the test opens it.
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  bool open = false;
  void wait() {
    std::unique_lock<std::mutex> lock(m);
    // The predicate covers spurious wake-ups and a gate opened before the handler got here. The
    // gate does not close again, so later waits return at once.
    cv.wait(lock, [&] { return open; });
  }
  void release() {
    {
      std::lock_guard<std::mutex> lock(m);
      open = true;
    }
    cv.notify_all();
  }
};

// A TCP socket bound to a free loopback port; `addr` receives the address.
int loopbackSocket(sockaddr_in& addr) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  addr = sockaddr_in{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still zero from the reset above, so the system picks a free one.
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
  socklen_t len = sizeof addr;
  // Writes the chosen port back into addr in network byte order, which is why callers pass it
  // through ntohs.
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  return fd;
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HttpClient::destroyInstance();
    server_.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
      res.set_header("Set-Cookie", "_session_id=abc; path=/");
      std::string seen;
      // A header that did not arrive shows up with an empty value, as in "token=;", so one body
      // tells which lines were sent.
      for (const char* name : {"ver", "token", "sign"})
        seen += std::string(name) + "=" + req.get_header_value(name) + ";";
      res.set_content(seen, "text/plain");
    });
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.body, "application/octet-stream");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such thing", "text/plain");
    });
    server_.Get("/large", [](const httplib::Request&, httplib::Response& res) {
      std::string big(5 * 1024 * 1024, 'x');
      // Marks the first byte of each 4096-byte block with a letter, a to z in turn. Offset 4096 is
      // block 1 and holds 'b', so a lost or shifted block would show.
      for (size_t i = 0; i < big.size(); i += 4096) big[i] = static_cast<char>('a' + (i / 4096) % 26);
      res.set_content(big, "application/octet-stream");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      gate_.wait();
      res.set_content("slow", "text/plain");
    });
    // The 3 MiB upload to /echo has to fit under this limit.
    server_.set_payload_max_length(16 * 1024 * 1024);
    // Binding comes before the thread starts, so the port is known by the time url() needs it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    ASSERT_TRUE(pumpUntil([this] { return server_.is_running(); }));
  }

  void TearDown() override {
    // The gate opens first so that a handler still blocked in /slow can return. Otherwise joining
    // the server thread would wait for it without end.
    gate_.release();
    HttpClient::destroyInstance();
    server_.stop();
    thread_.join();
    // Comes after the client is gone, so nothing left in the queue can run in a later test.
    engine::MainThreadQueue::instance().clear();
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  httplib::Server server_;
  Gate gate_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(HttpClientTest, GetSendsHeaderLinesInOrderAndDeliversOnTheMainThreadAtTheDeliveryStep) {
  Outcome out;
  send(url("/hello"), out, 0, "", {"ver: 1.0.3", "token: t0k", "sign: s1g"});
  // No delivery step has run yet, so the request still counts as pending even if the server has
  // already answered.
  EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 1u);
  ASSERT_TRUE(pumpUntil([&] { return out.called; }));
  EXPECT_TRUE(out.ok);
  EXPECT_EQ(out.code, 200);
  EXPECT_EQ(out.body, "ver=1.0.3;token=t0k;sign=s1g;");
  EXPECT_EQ(out.thread, std::this_thread::get_id());
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(out.headers.rfind("HTTP/1.1 200", 0), 0u) << out.headers;
  EXPECT_NE(out.headers.find("Set-Cookie: _session_id=abc; path=/\r\n"), std::string::npos) << out.headers;
  EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 0u);
}

TEST_F(HttpClientTest, CompletionWaitsForTheDeliveryStep) {
  Outcome out;
  send(url("/echo"), out, 1, "a=1&");
  // However long the transfer takes, nothing is delivered without the delivery step.
  for (int i = 0; i < 100000 && engine::MainThreadQueue::instance().pending() == 0; ++i) std::this_thread::yield();
  EXPECT_FALSE(out.called);
  ASSERT_TRUE(pumpUntil([&] { return out.called; }));
  EXPECT_EQ(out.body, "a=1&");
}

TEST_F(HttpClientTest, FailuresCarryAnErrorText) {
  // A port that nobody listens on.
  sockaddr_in addr;
  int fd = loopbackSocket(addr);
  ASSERT_GE(fd, 0);
  int deadPort = ntohs(addr.sin_port);
  // The port was free a moment ago and has no listener now, so a connection to it is refused.
  close(fd);

  Outcome status, refused, unsupported;
  send(url("/missing"), status);
  send("http://127.0.0.1:" + std::to_string(deadPort) + "/x", refused);
  // A request type the client does not support still gets its callback, with an error, instead of
  // vanishing.
  send(url("/hello"), unsupported, 7);
  ASSERT_TRUE(pumpUntil([&] { return status.called && refused.called && unsupported.called; }));

  EXPECT_FALSE(status.ok);
  EXPECT_EQ(status.code, 404);
  EXPECT_EQ(status.body, "no such thing");
  EXPECT_FALSE(status.error.empty());

  EXPECT_FALSE(refused.ok);
  // No HTTP answer came, so the code is 0. The 404 above did get an answer and therefore has both
  // a code and a body, yet counts as a failure too.
  EXPECT_EQ(refused.code, 0);
  EXPECT_FALSE(refused.error.empty());

  EXPECT_FALSE(unsupported.ok);
  EXPECT_FALSE(unsupported.error.empty());
}

TEST_F(HttpClientTest, ConnectTimeOutAndTransferTimeOutFail) {
  // A listener whose accept queue is full: the handshake never completes.
  sockaddr_in addr;
  int fd = loopbackSocket(addr);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(listen(fd, 0), 0);
  std::vector<int> fillers;
  for (int i = 0; i < 4; ++i) {
    // Non-blocking, because a connect that finds the queue full would otherwise hang the test
    // here. The sockets stay open until the end to keep their places in the queue.
    int c = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers.push_back(c);
  }

  Outcome connect, slow;
  send("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/", connect, 0, "", {}, 0.3);
  // The connection itself succeeds and the gate stays shut, so only the 0.5 second transfer limit
  // can end this one.
  send(url("/slow"), slow, 0, "", {}, 0, 0.5);
  ASSERT_TRUE(pumpUntil([&] { return connect.called && slow.called; }));
  EXPECT_FALSE(connect.ok);
  // The first letter is left out so that "Connect" and "connect" both match.
  EXPECT_NE(connect.error.find("onnect"), std::string::npos) << connect.error;
  EXPECT_FALSE(slow.ok);
  EXPECT_NE(slow.error.find("imed out"), std::string::npos) << slow.error;

  for (int c : fillers) close(c);
  close(fd);
}

TEST_F(HttpClientTest, SeveralTransfersRunAtOnceAndCompleteInCompletionOrder) {
  Outcome slow, fast;
  // Sent first but held at the gate. The second request can finish before it only if the two
  // transfers overlap.
  send(url("/slow"), slow);
  send(url("/hello"), fast);
  ASSERT_TRUE(pumpUntil([&] { return fast.called; }));
  EXPECT_FALSE(slow.called);
  gate_.release();
  ASSERT_TRUE(pumpUntil([&] { return slow.called; }));
  EXPECT_EQ(slow.body, "slow");
}

TEST_F(HttpClientTest, LargeBodiesGoBothWays) {
  std::string upload(3 * 1024 * 1024, '\0');
  // The low byte of i * 7 runs through all 256 values, since 7 is odd: 0, 7, 14 and so on, with
  // 259 wrapping to 3 at i = 37. Zero bytes and high bytes are thus part of the upload.
  for (size_t i = 0; i < upload.size(); ++i) upload[i] = static_cast<char>(i * 7);
  Outcome down, up;
  send(url("/large"), down);
  send(url("/echo"), up, 1, upload, {"Content-Type: application/octet-stream"});
  ASSERT_TRUE(pumpUntil([&] { return down.called && up.called; }));
  ASSERT_EQ(down.body.size(), 5u * 1024 * 1024);
  EXPECT_EQ(down.body[4096], 'b');
  EXPECT_TRUE(up.ok) << up.code << " " << up.error;
  // Compared as a plain condition so that a mismatch does not print megabytes of binary data.
  EXPECT_TRUE(up.body == upload);
}

TEST_F(HttpClientTest, HeaderLinesWithLineBreaksAreNotSent) {
  Outcome out;
  send(url("/hello"), out, 0, "", {"token: a\r\nsign: injected", "ver: 1.0.3"});
  ASSERT_TRUE(pumpUntil([&] { return out.called; }));
  // The whole offending entry is dropped, not cut at the line break: token is empty as well as
  // sign, while the next entry still arrives.
  EXPECT_EQ(out.body, "ver=1.0.3;token=;sign=;");
}

TEST_F(HttpClientTest, DestroyingTheClientDropsUndeliveredCallbacks) {
  Outcome slow, done;
  send(url("/slow"), slow);
  send(url("/hello"), done);
  // Let the fast one finish on the worker, but do not deliver it.
  for (int i = 0; i < 1000000 && engine::MainThreadQueue::instance().pending() == 0; ++i) std::this_thread::yield();
  gate_.release();
  HttpClient::destroyInstance();  // joins the worker with /slow still under way or just done
  engine::MainThreadQueue::instance().drain();
  // Two stages are covered: the /hello completion may already sit in the queue, and /slow may
  // still be on the worker. Neither may touch its outcome.
  EXPECT_FALSE(slow.called);
  EXPECT_FALSE(done.called);
  // A new instance works as before.
  Outcome again;
  send(url("/hello"), again);
  ASSERT_TRUE(pumpUntil([&] { return again.called; }));
  EXPECT_TRUE(again.ok);
}

}  // namespace
