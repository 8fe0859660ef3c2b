#include "engine/net/WebSocket.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/BeastWebSocketBackend.h"

namespace engine {
namespace {

WebSocket::BackendFactory& factorySlot() {
  static WebSocket::BackendFactory factory;
  return factory;
}

}  // namespace

// Lives as long as the socket's current connection; events hold it weakly, so nothing reaches a
// socket that was closed or deleted.
struct WebSocket::Token {
  WebSocket* socket;
};

void WebSocket::setBackendFactory(BackendFactory factory) { factorySlot() = std::move(factory); }

WebSocket::WebSocket() = default;

WebSocket::~WebSocket() { detach(); }

void WebSocket::detach() {
  token_.reset();
  connection_.reset();  // joins its worker
  backend_.reset();
}

bool WebSocket::init(Delegate& delegate, const std::string& url, const std::vector<std::string>* protocols) {
  detach();
  delegate_ = &delegate;
  url_ = url;
  if (url.compare(0, 5, "ws://") != 0 && url.compare(0, 6, "wss://") != 0) {
    log("websocket: unsupported address %s", url.c_str());
    state_ = State::Closed;
    return false;
  }
  backend_ = factorySlot() ? factorySlot()() : std::make_unique<BeastWebSocketBackend>();
  token_ = std::make_shared<Token>(Token{this});
  std::weak_ptr<Token> weak = token_;

  // Each event is handed to the main thread; there it is dropped when the socket has gone.
  auto onMain = [weak](std::function<void(WebSocket&)> fn) {
    MainThreadQueue::instance().post([weak, fn = std::move(fn)] {
      if (auto t = weak.lock()) fn(*t->socket);
    });
  };
  WebSocketEvents events;
  events.opened = [onMain] {
    onMain([](WebSocket& ws) {
      if (ws.state_ != State::Connecting) return;
      ws.state_ = State::Open;
      ws.delegate_->onOpen(&ws);
    });
  };
  events.message = [onMain](std::string bytes, bool binary) {
    onMain([bytes = std::move(bytes), binary](WebSocket& ws) {
      if (ws.state_ != State::Open) return;
      Data d{bytes.data(), bytes.size(), binary};
      ws.delegate_->onMessage(&ws, d);
    });
  };
  events.error = [onMain](int code) {
    onMain([code](WebSocket& ws) {
      if (ws.state_ == State::Closed) return;
      ws.delegate_->onError(&ws, static_cast<ErrorCode>(code));
    });
  };
  events.closed = [onMain] {
    onMain([](WebSocket& ws) {
      if (ws.state_ == State::Closed) return;
      ws.state_ = State::Closed;
      ws.token_.reset();  // nothing more for this connection
      ws.delegate_->onClose(&ws);  // may delete the socket
    });
  };

  static const std::vector<std::string> none;
  connection_ = backend_->connect(url, protocols ? *protocols : none, std::move(events));
  if (!connection_) {
    detach();
    state_ = State::Closed;
    return false;
  }
  state_ = State::Connecting;
  return true;
}

void WebSocket::send(const std::string& message) {
  if (state_ != State::Open || !connection_) {
    log("websocket: send while not open");
    return;
  }
  connection_->send(message, false);
}

void WebSocket::send(const unsigned char* binary, unsigned int length) {
  if (state_ != State::Open || !connection_) {
    log("websocket: send while not open");
    return;
  }
  connection_->send(std::string(reinterpret_cast<const char*>(binary), length), true);
}

void WebSocket::close() {
  if (state_ == State::Closed) return;
  state_ = State::Closed;
  if (connection_) connection_->close();
  token_.reset();  // events still queued for this connection are dropped
  Delegate* d = delegate_;
  d->onClose(this);  // the delegate may delete this socket: nothing below may touch it
}

}  // namespace engine
