#pragma once
// Web sockets over Boost.Beast and Asio: one network thread per connection. "wss://" verifies the
// certificate chain against the system store and the host name. Messages above 16 MiB are refused.
// A failed connection reports error(ConnectionFailure) and then closed().

#include "engine/net/WebSocketBackend.h"

namespace engine {

class BeastWebSocketBackend : public WebSocketBackend {
 public:
  std::unique_ptr<WebSocketConnection> connect(const std::string& url, const std::vector<std::string>& protocols,
                                               WebSocketEvents events) override;

  struct Address {
    bool tls = false;
    std::string host;
    std::string port;
    std::string target;
  };
  // Splits "ws[s]://host[:port][/path]"; false when it is not such an address.
  [[nodiscard]] static bool parseUrl(const std::string& url, Address& out);
};

}  // namespace engine
