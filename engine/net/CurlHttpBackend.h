#pragma once
// HTTP over libcurl: one worker thread drives every transfer through a multi handle, so several
// requests run at once. TLS peers and host names are verified; only http and https are allowed;
// redirects are not followed (the caller sees every header); bodies above 64 MiB fail.
// The destructor aborts transfers still running and joins the worker.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/net/HttpBackend.h"

namespace engine {

class CurlHttpBackend : public HttpBackend {
 public:
  static constexpr size_t kMaxBodyBytes = 64u * 1024u * 1024u;

  struct Options {
    // A PEM file of certificate authorities to trust instead of the system's (a private or local
    // server). Verification stays on either way.
    std::string caFile;
  };

  CurlHttpBackend();
  explicit CurlHttpBackend(Options options);
  ~CurlHttpBackend() override;
  CurlHttpBackend(const CurlHttpBackend&) = delete;
  CurlHttpBackend& operator=(const CurlHttpBackend&) = delete;

  void start(HttpTransfer transfer, Done done) override;

 private:
  void run();

  Options options_;
  std::mutex mutex_;
  std::deque<std::pair<HttpTransfer, Done>> incoming_;
  bool stopping_ = false;
  void* multi_ = nullptr;  // CURLM*
  std::thread worker_;
};

}  // namespace engine
