#pragma once
// The engine's HTTP client. send() hands the request to the back end (libcurl on a worker thread by
// default); completions are delivered on the main thread during the frame's delivery step
// (MainThreadQueue), one callback per request, in completion order. Several requests may be under
// way at once. Main thread only, except where noted.
//
// destroyInstance() stops the back end (joining its worker) and drops every callback not yet
// delivered, so no callback reaches an owner that is destroyed after it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/net/HttpBackend.h"
#include "engine/net/HttpRequest.h"

namespace engine {

class HttpClient {
 public:
  using BackendFactory = std::function<std::unique_ptr<HttpBackend>()>;

  static HttpClient* getInstance();
  static void destroyInstance();
  static bool hasInstance();
  // The factory that getInstance() uses for a new instance; null restores the libcurl back end.
  static void setBackendFactory(BackendFactory factory);

  // Retains the request until its callback has run.
  void send(HttpRequest* request);
  // Requests sent whose callback has not run yet.
  size_t pendingCount() const;
  HttpBackend* backend() const { return backend_.get(); }

  ~HttpClient();

 private:
  struct Shared {
    std::map<uint64_t, HttpRequest*> pending;
  };

  HttpClient();
  static void deliver(const std::weak_ptr<Shared>& shared, HttpClient* client, uint64_t id, HttpResult result);

  std::shared_ptr<Shared> shared_;
  std::unique_ptr<HttpBackend> backend_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
