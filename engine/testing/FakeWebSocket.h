#pragma once
// A scripted web-socket back end for tests. While a FakeWebSocket lives, every WebSocket::init uses
// it. The test sees each connection (address, frames sent, whether the client closed it) and fires
// open, frames, errors and a server close; they reach the delegate at the next delivery step.

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace testing {

class FakeWebSocket {
 public:
  struct Frame {
    std::string bytes;
    bool binary;
  };

  FakeWebSocket();
  ~FakeWebSocket();
  FakeWebSocket(const FakeWebSocket&) = delete;
  FakeWebSocket& operator=(const FakeWebSocket&) = delete;

  // Connections in the order they were made (index 0 is the first).
  size_t connectionCount() const;
  std::string url(size_t index) const;
  const std::vector<Frame>& sent(size_t index) const;
  bool closedByClient(size_t index) const;
  // False once the socket is deleted or closed.
  bool alive(size_t index) const;

  void fireOpen(size_t index);
  void fireMessage(size_t index, const std::string& bytes, bool binary = true);
  void fireError(size_t index, int code);
  void fireServerClose(size_t index);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace testing
}  // namespace engine
