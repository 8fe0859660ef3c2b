// The only file that includes Boost.Beast on the client side (it is slow to compile).
#include "engine/net/BeastWebSocketBackend.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <deque>
#include <thread>

#include "engine/base/Log.h"
#include "engine/net/WebSocket.h"

namespace engine {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

constexpr size_t kMaxMessage = 16u * 1024u * 1024u;
const int kConnectionFailure = static_cast<int>(WebSocket::ErrorCode::ConnectionFailure);
const int kTimeOut = static_cast<int>(WebSocket::ErrorCode::TimeOut);

// Picks the stream type at compile time. Both variants end in a beast::tcp_stream, so
// get_lowest_layer(ws_) works the same for either.
template <bool Tls>
struct StreamFor {
  using type = websocket::stream<beast::tcp_stream>;
};
template <>
struct StreamFor<true> {
  using type = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;
};

// One connection with its own io_context and thread. Completion handlers chain the steps: start()
// resolves and connects, handshake() upgrades to a web socket, then readNext() keeps one read
// pending while writeNext() drains outbox_. send() and close() only post work, so the network
// thread alone touches the queue and the flags and no lock is needed. The event callbacks run on
// that thread too.
template <bool Tls>
class Session : public WebSocketConnection {
 public:
  Session(BeastWebSocketBackend::Address address, std::vector<std::string> protocols, WebSocketEvents events)
      : address_(std::move(address)),
        protocols_(std::move(protocols)),
        events_(std::move(events)),
        tls_(asio::ssl::context::tls_client),
        resolver_(ioc_),
        ws_(makeStream()) {
    // Posted before the thread starts, since ioc_.run() returns at once when it has no work.
    asio::post(ioc_, [this] { start(); });
    thread_ = std::thread([this] { ioc_.run(); });
  }

  // Joins before the members go, because pending handlers hold a bare this. Must run on another
  // thread than thread_, which can not join itself.
  ~Session() override {
    ioc_.stop();
    if (thread_.joinable()) thread_.join();
  }

  void send(std::string bytes, bool binary) override {
    asio::post(ioc_, [this, bytes = std::move(bytes), binary]() mutable {
      outbox_.emplace_back(std::move(bytes), binary);
      // Beast allows one async_write at a time. Size 1 means none is running; with one in flight
      // the size becomes 2 and its completion in writeNext() takes the new message. Before
      // opening, messages wait for handshake() to start them.
      if (outbox_.size() == 1 && open_) writeNext();
    });
  }

  void close() override {
    asio::post(ioc_, [this] {
      if (closing_) return;
      closing_ = true;
      if (!open_) {
        // Closing the socket makes a running connect or handshake end with an error, which fail()
        // ignores because closing_ is set.
        beast::get_lowest_layer(ws_).close();
        return;
      }
      ws_.async_close(websocket::close_code::normal, [this](beast::error_code) { beast::get_lowest_layer(ws_).close(); });
    });
  }

 private:
  typename StreamFor<Tls>::type makeStream() {
    if constexpr (Tls) {
      tls_.set_default_verify_paths();
      // Set before the stream is built, since a new SSL object copies the verify mode from its
      // context.
      tls_.set_verify_mode(asio::ssl::verify_peer);
      return typename StreamFor<Tls>::type(ioc_, tls_);
    } else {
      return typename StreamFor<Tls>::type(ioc_);
    }
  }

  void fail(int code) {
    // Reports at most once, and not after close(), whose cancelled operations also end up here.
    if (closing_ || finished_) return;
    finished_ = true;
    open_ = false;
    events_.error(code);
    events_.closed();
  }

  void start() {
    resolver_.async_resolve(address_.host, address_.port, [this](beast::error_code ec, tcp::resolver::results_type r) {
      if (ec) {
        log("websocket: can not resolve %s: %s", address_.host.c_str(), ec.message().c_str());
        return fail(kConnectionFailure);
      }
      auto& lowest = beast::get_lowest_layer(ws_);
      // One deadline covers the TCP connect and the TLS handshake together; handshake() lifts it.
      lowest.expires_after(std::chrono::seconds(10));
      lowest.async_connect(r, [this](beast::error_code ec2, const tcp::endpoint&) {
        if (ec2) {
          log("websocket: can not connect to %s:%s: %s", address_.host.c_str(), address_.port.c_str(),
              ec2.message().c_str());
          return fail(ec2 == beast::error::timeout ? kTimeOut : kConnectionFailure);
        }
        if constexpr (Tls) {
          SSL* ssl = ws_.next_layer().native_handle();
          // The server name travels in the first handshake message, so it is set beforehand. A
          // valid chain alone could belong to another host, hence the name check below.
          SSL_set_tlsext_host_name(ssl, address_.host.c_str());
          ws_.next_layer().set_verify_callback(asio::ssl::host_name_verification(address_.host));
          ws_.next_layer().async_handshake(asio::ssl::stream_base::client, [this](beast::error_code ec3) {
            if (ec3) {
              log("websocket: TLS handshake with %s failed: %s", address_.host.c_str(), ec3.message().c_str());
              return fail(kConnectionFailure);
            }
            handshake();
          });
        } else {
          handshake();
        }
      });
    });
  }

  void handshake() {
    // The web socket stream brings its own timeouts; the 10 second deadline from start() would
    // otherwise still cut the connection.
    beast::get_lowest_layer(ws_).expires_never();
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    ws_.read_message_max(kMaxMessage);
    if (!protocols_.empty()) {
      std::string list;
      for (const auto& p : protocols_) list += (list.empty() ? "" : ", ") + p;
      ws_.set_option(websocket::stream_base::decorator(
          [list](websocket::request_type& req) { req.set(beast::http::field::sec_websocket_protocol, list); }));
    }
    std::string host = address_.host + ":" + address_.port;
    ws_.async_handshake(host, address_.target, [this](beast::error_code ec) {
      if (ec) {
        log("websocket: handshake with %s failed: %s", address_.host.c_str(), ec.message().c_str());
        return fail(kConnectionFailure);
      }
      // close() may have run while a successful result was already queued; then opened() must not
      // be reported.
      if (closing_) return;
      open_ = true;
      events_.opened();
      if (!outbox_.empty()) writeNext();
      readNext();
    });
  }

  void readNext() {
    ws_.async_read(inbox_, [this](beast::error_code ec, size_t) {
      if (ec) {
        if (closing_ || finished_) return;
        if (ec == websocket::error::closed) {
          finished_ = true;
          open_ = false;
          events_.closed();
          return;
        }
        log("websocket: read failed: %s", ec.message().c_str());
        return fail(kConnectionFailure);
      }
      std::string bytes = beast::buffers_to_string(inbox_.data());
      // async_read appends to the buffer, so without this the next message would begin with this
      // one's bytes.
      inbox_.consume(inbox_.size());
      events_.message(std::move(bytes), ws_.got_binary());
      readNext();
    });
  }

  // The message stays at the front until its write ends, because asio::buffer only points at the
  // bytes. Adding at the back of a deque leaves existing elements where they are.
  void writeNext() {
    auto& front = outbox_.front();
    ws_.binary(front.second);
    ws_.async_write(asio::buffer(front.first), [this](beast::error_code ec, size_t) {
      if (ec) {
        if (!closing_) log("websocket: write failed: %s", ec.message().c_str());
        return;
      }
      outbox_.pop_front();
      if (!outbox_.empty() && !closing_) writeNext();
    });
  }

  BeastWebSocketBackend::Address address_;
  std::vector<std::string> protocols_;
  WebSocketEvents events_;
  // Declared ahead of resolver_ and ws_, which are built from ioc_ and must be destroyed before
  // it.
  asio::io_context ioc_;
  asio::ssl::context tls_;
  tcp::resolver resolver_;
  typename StreamFor<Tls>::type ws_;
  beast::flat_buffer inbox_;
  std::deque<std::pair<std::string, bool>> outbox_;
  bool open_ = false;
  bool closing_ = false;
  bool finished_ = false;
  std::thread thread_;
};

}  // namespace

// The scheme is matched in lower case only. When this returns false, out may already be partly
// filled.
bool BeastWebSocketBackend::parseUrl(const std::string& url, Address& out) {
  size_t start;
  if (url.compare(0, 5, "ws://") == 0) {
    out.tls = false;
    start = 5;
  } else if (url.compare(0, 6, "wss://") == 0) {
    out.tls = true;
    start = 6;
  } else {
    return false;
  }
  size_t slash = url.find('/', start);
  std::string authority = url.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
  out.target = slash == std::string::npos ? "/" : url.substr(slash);
  if (authority.empty() || authority.find('@') != std::string::npos) return false;
  size_t colon;
  // Brackets keep the colons of an IPv6 host apart from the port's: "[::1]:9000" has close 4 and
  // colon 5, giving host "::1" and port "9000". Other text after the bracket is refused.
  if (authority[0] == '[') {
    size_t close = authority.find(']');
    if (close == std::string::npos) return false;
    out.host = authority.substr(1, close - 1);
    colon = authority.size() > close + 1 && authority[close + 1] == ':' ? close + 1 : std::string::npos;
    if (colon == std::string::npos && authority.size() != close + 1) return false;
  } else {
    colon = authority.rfind(':');
    out.host = authority.substr(0, colon);
  }
  out.port = colon == std::string::npos ? (out.tls ? "443" : "80") : authority.substr(colon + 1);
  if (out.host.empty() || out.port.empty() || out.port.find_first_not_of("0123456789") != std::string::npos) return false;
  return true;
}

std::unique_ptr<WebSocketConnection> BeastWebSocketBackend::connect(const std::string& url,
                                                                    const std::vector<std::string>& protocols,
                                                                    WebSocketEvents events) {
  Address a;
  if (!parseUrl(url, a)) {
    log("websocket: unsupported address %s", url.c_str());
    return nullptr;
  }
  // The scheme is settled here once, so a session never tests for TLS at run time.
  if (a.tls) return std::make_unique<Session<true>>(std::move(a), protocols, std::move(events));
  return std::make_unique<Session<false>>(std::move(a), protocols, std::move(events));
}

}  // namespace engine
