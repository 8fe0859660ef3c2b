#pragma once
// The engine's web-socket client ("ws://" and "wss://"). Every delegate call runs on the main thread
// during the frame's delivery step, except onClose after close(), which runs at once inside close().
//
// Rules:
//  - init() starts connecting; false when the address is not a ws/wss address.
//  - close() reports onClose at once; the delegate may delete the socket inside that call, and
//    close() touches nothing afterwards. No event is delivered after onClose.
//  - A close by the server arrives later as onClose. Errors do not close the socket by themselves.
//  - Deleting a socket that is still open closes it without calling the delegate.
//  - wss verifies the server certificate and host name.

#include <memory>
#include <string>
#include <vector>

#include "engine/net/WebSocketBackend.h"

namespace engine {

class WebSocket {
 public:
  enum class State { Connecting, Open, Closing, Closed };
  enum class ErrorCode { TimeOut = 0, ConnectionFailure = 1, Unknown = 2 };

  struct Data {
    const char* bytes;
    size_t len;
    bool isBinary;
  };

  class Delegate {
   public:
    virtual ~Delegate() = default;
    virtual void onOpen(WebSocket* ws) = 0;
    virtual void onMessage(WebSocket* ws, const Data& data) = 0;
    virtual void onClose(WebSocket* ws) = 0;
    virtual void onError(WebSocket* ws, const ErrorCode& error) = 0;
  };

  using BackendFactory = std::function<std::unique_ptr<WebSocketBackend>()>;
  // The back end that new sockets use; null restores Boost.Beast.
  static void setBackendFactory(BackendFactory factory);

  WebSocket();
  ~WebSocket();
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;

  [[nodiscard]] bool init(Delegate& delegate, const std::string& url,
                          const std::vector<std::string>* protocols = nullptr);
  // A text frame.
  void send(const std::string& message);
  // A binary frame.
  void send(const unsigned char* binary, unsigned int length);
  void close();
  State getReadyState() const { return state_; }
  const std::string& getUrl() const { return url_; }

 private:
  struct Token;
  void detach();

  Delegate* delegate_ = nullptr;
  State state_ = State::Closed;
  std::string url_;
  std::unique_ptr<WebSocketBackend> backend_;
  std::unique_ptr<WebSocketConnection> connection_;
  std::shared_ptr<Token> token_;
};

}  // namespace engine
