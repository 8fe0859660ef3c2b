/*
 * Stands in for the network under HttpClient: requests are stored with their callbacks instead of
 * being sent, and a test answers them by id. The fake and its Backend share one State. A request
 * turns from pending to answered when answer() takes its callback out of the map.
 */
#include "engine/testing/FakeHttp.h"

#include <map>
#include <mutex>

#include "engine/net/HttpClient.h"

namespace engine {
namespace testing {

struct FakeHttp::State {
  std::mutex mutex;
  std::vector<Request> requests;
  std::map<uint64_t, HttpBackend::Done> done;
};

namespace {

class Backend : public HttpBackend {
 public:
  explicit Backend(std::shared_ptr<FakeHttp::State> state) : state_(std::move(state)) {}
  void start(HttpTransfer t, Done done) override;

 private:
  std::shared_ptr<FakeHttp::State> state_;
};

}  // namespace

void Backend::start(HttpTransfer t, Done done) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->requests.push_back(FakeHttp::Request{t.id, t.url, t.method, t.headers, t.body, false});
  state_->done[t.id] = std::move(done);
}

FakeHttp::FakeHttp() : state_(std::make_shared<State>()) {
  HttpClient::destroyInstance();
  // The factory holds the state weakly, so it does not keep the records alive after the fake is
  // gone.
  std::weak_ptr<State> weak = state_;
  HttpClient::setBackendFactory([weak]() -> std::unique_ptr<HttpBackend> {
    auto s = weak.lock();
    if (!s) s = std::make_shared<State>();  // a client outliving the fake gets an inert one
    return std::make_unique<Backend>(s);
  });
}

FakeHttp::~FakeHttp() {
  HttpClient::destroyInstance();
  HttpClient::setBackendFactory(nullptr);
}

// This is the live list, not a copy: the next request may move its elements, which also
// invalidates a pointer obtained from last().
const std::vector<FakeHttp::Request>& FakeHttp::requests() const { return state_->requests; }

std::vector<FakeHttp::Request> FakeHttp::pending() const {
  std::vector<Request> out;
  for (const auto& r : state_->requests)
    if (!r.answered) out.push_back(r);
  return out;
}

const FakeHttp::Request* FakeHttp::last() const {
  return state_->requests.empty() ? nullptr : &state_->requests.back();
}

namespace {

bool answer(FakeHttp::State& s, uint64_t id, HttpResult result) {
  HttpBackend::Done done;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.done.find(id);
    if (it == s.done.end()) return false;
    done = std::move(it->second);
    s.done.erase(it);
    for (auto& r : s.requests)
      if (r.id == id) r.answered = true;
  }
  // Called with the mutex released, since a callback that leads to start() would lock it again and
  // deadlock. The entry is already erased, so a second answer returns false.
  done(id, std::move(result));
  return true;
}

}  // namespace

bool FakeHttp::respond(uint64_t id, long status, const std::string& body, const std::string& rawHeaders) {
  return answer(*state_, id, HttpResult::fromStatus(status, body, rawHeaders));
}

bool FakeHttp::fail(uint64_t id, const std::string& error) {
  return answer(*state_, id, HttpResult::failure(error));
}

bool FakeHttp::respondNext(long status, const std::string& body, const std::string& rawHeaders) {
  // The callback may add requests and so invalidate the loop's iterators; returning at once means
  // they are not used again.
  for (const auto& r : state_->requests)
    if (!r.answered) return respond(r.id, status, body, rawHeaders);
  return false;
}

}  // namespace testing
}  // namespace engine
