#pragma once
// What carries the frames for WebSocket. Boost.Beast is the default; tests install a fake one
// (engine/testing/FakeWebSocket.h). Events may be reported from any thread; WebSocket hands them
// to the main thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WebSocketEvents {
  std::function<void()> opened;
  std::function<void(std::string bytes, bool binary)> message;
  std::function<void()> closed;  // by the peer or after a failure; the last event of a connection
  std::function<void(int code)> error;
};

class WebSocketConnection {
 public:
  virtual ~WebSocketConnection() = default;  // closes without reporting; joins any worker
  virtual void send(std::string bytes, bool binary) = 0;
  // Starts a close handshake; no event is reported for it.
  virtual void close() = 0;
};

class WebSocketBackend {
 public:
  virtual ~WebSocketBackend() = default;
  // Null when the address cannot be used (the reason is logged).
  virtual std::unique_ptr<WebSocketConnection> connect(const std::string& url, const std::vector<std::string>& protocols,
                                                       WebSocketEvents events) = 0;
};

}  // namespace engine
