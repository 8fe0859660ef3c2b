/*
 * Replaces the WebSocket back end with one that opens no connection: connect() records the url and
 * the event callbacks, sends are appended to the record, and the test plays the server by calling
 * the fire methods. The state and the client's connection object share each record, so it can be
 * inspected after the client has dropped its side.
 */
#include "engine/testing/FakeWebSocket.h"

#include "engine/net/WebSocket.h"

namespace engine {
namespace testing {

namespace {

struct Connection {
  std::string url;
  std::vector<FakeWebSocket::Frame> sent;
  WebSocketEvents events;
  bool closedByClient = false;
  bool alive = true;
};

}  // namespace

struct FakeWebSocket::State {
  // Entries are never removed, so index i stays the i-th connect() call, counted from 0; at()
  // throws std::out_of_range for an index past the end.
  std::vector<std::shared_ptr<Connection>> connections;
};

namespace {

class FakeConnection : public WebSocketConnection {
 public:
  explicit FakeConnection(std::shared_ptr<Connection> c) : c_(std::move(c)) {}
  // Dropping the connection clears alive but not closedByClient, so a test can tell it from a call
  // to close().
  ~FakeConnection() override { c_->alive = false; }
  void send(std::string bytes, bool binary) override { c_->sent.push_back({std::move(bytes), binary}); }
  void close() override {
    c_->closedByClient = true;
    c_->alive = false;
  }

 private:
  std::shared_ptr<Connection> c_;
};

class Backend : public WebSocketBackend {
 public:
  explicit Backend(std::shared_ptr<FakeWebSocket::State> s) : s_(std::move(s)) {}
  std::unique_ptr<WebSocketConnection> connect(const std::string& url, const std::vector<std::string>&,
                                               WebSocketEvents events) override {
    auto c = std::make_shared<Connection>();
    c->url = url;
    c->events = std::move(events);
    s_->connections.push_back(c);
    return std::make_unique<FakeConnection>(c);
  }

 private:
  std::shared_ptr<FakeWebSocket::State> s_;
};

}  // namespace

FakeWebSocket::FakeWebSocket() : state_(std::make_shared<State>()) {
  std::shared_ptr<State> s = state_;
  WebSocket::setBackendFactory([s] { return std::make_unique<Backend>(s); });
}

FakeWebSocket::~FakeWebSocket() { WebSocket::setBackendFactory(nullptr); }

size_t FakeWebSocket::connectionCount() const { return state_->connections.size(); }
std::string FakeWebSocket::url(size_t i) const { return state_->connections.at(i)->url; }
const std::vector<FakeWebSocket::Frame>& FakeWebSocket::sent(size_t i) const { return state_->connections.at(i)->sent; }
bool FakeWebSocket::closedByClient(size_t i) const { return state_->connections.at(i)->closedByClient; }
bool FakeWebSocket::alive(size_t i) const { return state_->connections.at(i)->alive; }

// The callback runs at once, inside this call, and alive is not consulted.
void FakeWebSocket::fireOpen(size_t i) { state_->connections.at(i)->events.opened(); }
void FakeWebSocket::fireMessage(size_t i, const std::string& bytes, bool binary) {
  state_->connections.at(i)->events.message(bytes, binary);
}
void FakeWebSocket::fireError(size_t i, int code) { state_->connections.at(i)->events.error(code); }
void FakeWebSocket::fireServerClose(size_t i) {
  // Cleared first, so a callback that looks at alive() already sees false.
  state_->connections.at(i)->alive = false;
  state_->connections.at(i)->events.closed();
}

}  // namespace testing
}  // namespace engine
