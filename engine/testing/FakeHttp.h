#pragma once
// A scripted HTTP back end for tests. While a FakeHttp lives, every new HttpClient instance uses it
// (the current instance is replaced at construction). Requests are recorded; the test answers them
// in any order; answers reach their callbacks at the next delivery step (the next frame, or
// MainThreadQueue::instance().drain()).

#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpBackend.h"

namespace engine {
namespace testing {

class FakeHttp {
 public:
  struct Request {
    uint64_t id;
    std::string url;
    int method;  // 0 get, 1 post
    std::vector<std::string> headers;
    std::string body;
    bool answered;
  };

  FakeHttp();
  ~FakeHttp();  // destroys the HttpClient instance and restores the default back end
  FakeHttp(const FakeHttp&) = delete;
  FakeHttp& operator=(const FakeHttp&) = delete;

  // Every request sent, in order.
  const std::vector<Request>& requests() const;
  // Requests not answered yet, in the order sent.
  std::vector<Request> pending() const;
  const Request* last() const;

  // Answers with a status (2xx is success), body bytes and the raw header text. False when the id is
  // unknown or already answered.
  bool respond(uint64_t id, long status, const std::string& body, const std::string& rawHeaders = std::string());
  // Answers with a transport failure.
  bool fail(uint64_t id, const std::string& error);
  // Answers the oldest pending request; false when none is pending.
  bool respondNext(long status, const std::string& body, const std::string& rawHeaders = std::string());

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace testing
}  // namespace engine
