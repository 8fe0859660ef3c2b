/*
 * Accepts loopback connections on one background thread and runs a read-then-write loop for each
 * of them. The accept handler starts a session and then arms the next accept; a session's handlers
 * each hold a shared pointer to it, so it lives until the last of them is gone. Destruction stops
 * the loop before joining the thread, and the state the handlers use goes after that.
 */
#include "EchoServer.h"

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <thread>

namespace net_test {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

class Session : public std::enable_shared_from_this<Session> {
 public:
  explicit Session(tcp::socket s) : ws_(std::move(s)) {}
  void start() {
    auto self = shared_from_this();
    ws_.async_accept([self](beast::error_code ec) {
      if (!ec) self->read();
    });
  }

 private:
  void read() {
    auto self = shared_from_this();
    ws_.async_read(buf_, [self](beast::error_code ec, size_t) {
      if (ec) return;
      std::string text = beast::buffers_to_string(self->buf_.data());
      bool binary = self->ws_.got_binary();
      // The frame was copied out above. Without this the next read would append to it and the echo
      // would carry both frames.
      self->buf_.consume(self->buf_.size());
      if (!binary && text == "close-me") {
        self->ws_.async_close(websocket::close_code::normal, [self](beast::error_code) {});
        return;
      }
      // The write refers to these bytes without copying them, so they stay in the session until
      // the handler runs.
      self->reply_ = std::move(text);
      self->ws_.binary(binary);
      self->ws_.async_write(asio::buffer(self->reply_), [self](beast::error_code ec2, size_t) {
        if (!ec2) self->read();
      });
    });
  }

  websocket::stream<beast::tcp_stream> ws_;
  beast::flat_buffer buf_;
  std::string reply_;
};

}  // namespace

struct EchoServer::Impl {
  asio::io_context ioc;
  // Port 0 lets the system pick a free port, which port() reads back.
  tcp::acceptor acceptor{ioc, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
  std::atomic<int> accepted{0};
  std::thread thread;

  void accept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket s) {
      if (ec) return;
      ++accepted;
      std::make_shared<Session>(std::move(s))->start();
      accept();
    });
  }
};

EchoServer::EchoServer() : impl_(new Impl) {
  impl_->accept();
  impl_->thread = std::thread([this] { impl_->ioc.run(); });
}

EchoServer::~EchoServer() {
  impl_->ioc.stop();
  impl_->thread.join();
}

unsigned short EchoServer::port() const { return impl_->acceptor.local_endpoint().port(); }
int EchoServer::connectionsAccepted() const { return impl_->accepted.load(); }

}  // namespace net_test
