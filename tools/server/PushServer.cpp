/*
 * Runs a web-socket listener whose accepts, handshakes, reads and writes all happen on one thread
 * inside an io_context. An accepted socket becomes a Connection, which reads the upgrade request,
 * asks the authorizer for the session's player, then keeps reading frames and reports
 * registrations and its own end to Impl through callbacks. Impl keeps the connections in two lists
 * under a mutex, because notify(), registered() and closeAll() may be called from other threads.
 * Those callers copy the connections they want under the lock and post the work to the server's
 * thread, so a Connection needs no lock of its own.
 */
#include "tools/server/PushServer.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "protobuf/notify.pb.h"
#include "tools/server/HttpFront.h"

namespace zyn_server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// One client's socket. Each pending operation captures a shared_ptr to the connection, so it
// outlives its removal from the lists until the last handler has run.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  using OnRegister = std::function<void(const std::shared_ptr<Connection>&, const std::string&)>;
  using OnGone = std::function<void(const Connection*)>;

  Connection(tcp::socket s, PushServer::Authorize authorize, OnRegister onRegister, OnGone onGone)
      : ws_(std::move(s)),
        authorize_(std::move(authorize)),
        onRegister_(std::move(onRegister)),
        onGone_(std::move(onGone)) {}

  void start() {
    auto self = shared_from_this();
    // Frames are serialized protobuf, which need not be valid UTF-8 as a text message must be.
    ws_.binary(true);
    // The upgrade request is read first: its path names the session.
    beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(5));
    // A client that does not complete its request within the five seconds ends here with an error
    // and is forgotten.
    beast::http::async_read(ws_.next_layer(), buffer_, request_, [self](beast::error_code ec, size_t) {
      if (ec) return self->onGone_(self.get());
      if (self->authorize_) {
        // Runs on the server's thread, so the authorizer must tolerate being called there. The
        // player is fixed now, and later registrations are compared with it.
        self->player_ = self->authorize_(std::string(self->request_.target()));
        if (self->player_.empty()) {
          std::fprintf(stderr, "zyn-server: push channel refused an unknown session\n");
          beast::error_code ignored;
          // The web-socket is not open yet, so there is no close frame to send and the TCP
          // connection is simply shut down. The error goes to a variable because the client may
          // already have left.
          beast::get_lowest_layer(self->ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
          return self->onGone_(self.get());
        }
      }
      // The five-second limit was for the request alone; left in place it would cut off an idle
      // but healthy channel.
      beast::get_lowest_layer(self->ws_).expires_never();
      self->ws_.async_accept(self->request_, [self](beast::error_code ec2) {
        if (!ec2)
          self->read();
        else
          self->onGone_(self.get());
      });
    });
  }
  // The player the session allows on this connection; empty: any (no authorizer).
  const std::string& player() const { return player_; }

  // Called on the server's thread.
  void send(std::string bytes) {
    queue_.push_back(std::move(bytes));
    // The front message stays queued while it is being written, so a size of 1 means that no write
    // is running. With A in flight, B just waits, and A's completion starts it.
    if (queue_.size() == 1) writeNext();
  }
  // Starts the closing handshake. The lists lose the connection when its pending read then ends
  // with an error.
  void close() {
    auto self = shared_from_this();
    ws_.async_close(websocket::close_code::normal, [self](beast::error_code) {});
  }

 private:
  // One read is always pending once the channel is open: it takes registrations and is also how a
  // client's departure is noticed.
  void read() {
    auto self = shared_from_this();
    ws_.async_read(buffer_, [self](beast::error_code ec, size_t) {
      if (ec) {
        self->onGone_(self.get());
        return;
      }
      std::string bytes = beast::buffers_to_string(self->buffer_.data());
      // Without this the next message would be appended to this one and the two decoded together.
      self->buffer_.consume(self->buffer_.size());
      std::string player;
      if (PushServer::registrationOf(bytes, player)) self->onRegister_(self, player);
      self->read();
    });
  }
  void writeNext() {
    auto self = shared_from_this();
    // The buffer points into the queued string without copying it, so the string is popped in the
    // handler and not before. Adding to the back of a deque leaves that reference valid.
    ws_.async_write(asio::buffer(queue_.front()), [self](beast::error_code ec, size_t) {
      self->queue_.pop_front();
      if (!ec && !self->queue_.empty()) self->writeNext();
    });
  }

  websocket::stream<beast::tcp_stream> ws_;
  beast::flat_buffer buffer_;
  beast::http::request<beast::http::string_body> request_;
  PushServer::Authorize authorize_;
  std::string player_;
  std::deque<std::string> queue_;
  OnRegister onRegister_;
  OnGone onGone_;
};

}  // namespace

struct PushServer::Impl : std::enable_shared_from_this<PushServer::Impl> {
  asio::io_context ioc;
  tcp::acceptor acceptor{ioc};
  asio::steady_timer backOff{ioc};
  std::atomic<int> acceptFailures{0};
  std::thread thread;
  // Guards byPlayer and all.
  mutable std::mutex mutex;
  // A player may have several connections, and without an authorizer one connection may stand
  // under several players.
  std::multimap<std::string, std::shared_ptr<Connection>> byPlayer;
  // Every accepted connection until it is forgotten, registered or not.
  std::vector<std::shared_ptr<Connection>> all;
  PushServer::Authorize authorize;
  std::atomic<int> refused{0};

  void accept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket s) {
      // Ends the accept loop: no new accept is started.
      if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;  // closing
      if (ec) {
        // Out of descriptors, say: the waiting clients stay in the listen queue, and accepting
        // goes on after a short pause (a pause, so that the failure does not spin).
        if (acceptFailures++ % 100 == 0)
          std::fprintf(stderr, "zyn-server: the push channel could not accept a connection (%s); trying again in 100 ms\n",
                       ec.message().c_str());
        // The log line above comes for failures 1, 101, 201 and so on, so with this pause a
        // lasting failure logs about once in ten seconds.
        backOff.expires_after(std::chrono::milliseconds(100));
        backOff.async_wait([this](beast::error_code) { accept(); });
        return;
      }
      auto conn = std::make_shared<Connection>(
          std::move(s), authorize,
          [this](const std::shared_ptr<Connection>& c, const std::string& player) {
            // An empty player means there is no authorizer, and then any name passes. A refused
            // client stays connected and may register again with the right name.
            if (!c->player().empty() && c->player() != player) {
              ++refused;
              std::fprintf(stderr, "zyn-server: push channel refused a registration for another player\n");
              return;
            }
            std::lock_guard<std::mutex> lock(mutex);
            for (auto range = byPlayer.equal_range(player); range.first != range.second; ++range.first) {
              if (range.first->second == c) return;  // registered already
            }
            byPlayer.emplace(player, c);
          },
          [this](const Connection* c) { forget(c); });
      {
        std::lock_guard<std::mutex> lock(mutex);
        all.push_back(conn);
      }
      conn->start();
      accept();
    });
  }
  // The calling handler holds its own shared_ptr, so erasing the last listed one does not destroy
  // the connection while its callback is still running.
  void forget(const Connection* c) {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto it = byPlayer.begin(); it != byPlayer.end();) {
      it = it->second.get() == c ? byPlayer.erase(it) : std::next(it);
    }
    for (auto it = all.begin(); it != all.end();) {
      it = it->get() == c ? all.erase(it) : std::next(it);
    }
  }
};

PushServer::PushServer(unsigned short port, Authorize authorize) : impl_(std::make_shared<Impl>()) {
  impl_->authorize = std::move(authorize);
  tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
  impl_->acceptor.open(endpoint.protocol());
  impl_->acceptor.set_option(asio::socket_base::reuse_address(true));
  // A port already in use throws here, before the thread exists, so there is nothing to join.
  impl_->acceptor.bind(endpoint);
  impl_->acceptor.listen(HttpFront::systemBacklog());
  // Queued before the thread starts, because run() returns at once when it has no work.
  impl_->accept();
  impl_->thread = std::thread([impl = impl_] { impl->ioc.run(); });
}

PushServer::~PushServer() {
  // stop() does not wait for pending work, so frames posted but not yet written may be lost. The
  // join comes before the lists are cleared, so no handler is still using them; it also means the
  // destructor must not run on the server's thread.
  impl_->ioc.stop();
  impl_->thread.join();
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->byPlayer.clear();
  impl_->all.clear();
}

// Asks the socket, so a server created with port 0 reports the port the system chose.
unsigned short PushServer::port() const { return impl_->acceptor.local_endpoint().port(); }

std::string PushServer::url() const { return "ws://127.0.0.1:" + std::to_string(port()) + "/"; }

int PushServer::refused() const { return impl_->refused; }

int PushServer::acceptFailures() const { return impl_->acceptFailures; }

int PushServer::registered(const std::string& playerId) const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return static_cast<int>(impl_->byPlayer.count(playerId));
}

// All types travel in one frame: {3, 5} gives a single 6000 frame with two notices. The result
// counts the connections the frame was queued for, not those that received it; 0 means the player
// has none registered.
int PushServer::notify(const std::string& playerId, const std::vector<int>& types) {
  game::m_notifies notices;
  for (int t : types) {
    game::CNotify* n = notices.add_notifies();
    n->set_notify_type(t);
    n->set_seconds(0);
  }
  game::s_message frame;
  frame.set_id(6000);
  frame.set_data(notices.SerializeAsString());
  std::string bytes = frame.SerializeAsString();
  std::vector<std::shared_ptr<Connection>> targets;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto range = impl_->byPlayer.equal_range(playerId);
    for (auto it = range.first; it != range.second; ++it) targets.push_back(it->second);
  }
  for (auto& c : targets) asio::post(impl_->ioc, [c, bytes] { c->send(bytes); });
  return static_cast<int>(targets.size());
}

bool PushServer::registrationOf(const std::string& bytes, std::string& playerId) {
  game::s_message frame;
  game::c_register reg;
  // The id is checked before the payload is decoded, and playerId is left untouched unless
  // everything fits.
  if (!frame.ParseFromString(bytes) || frame.id() != 6001 || !reg.ParseFromString(frame.data())) return false;
  playerId = reg.id();
  return true;
}

void PushServer::closeAll() {
  std::vector<std::shared_ptr<Connection>> targets;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    targets = impl_->all;
  }
  for (auto& c : targets) asio::post(impl_->ioc, [c] { c->close(); });
}

}  // namespace zyn_server
