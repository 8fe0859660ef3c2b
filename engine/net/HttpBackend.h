#pragma once
// What actually moves the bytes for HttpClient. The libcurl back end is the default; tests install
// a fake one (engine/testing/FakeHttp.h).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A plain copy of the request, safe to use on any thread.
struct HttpTransfer {
  uint64_t id = 0;
  std::string url;
  int method = 0;  // HttpRequest::Type as a number
  std::vector<std::string> headers;
  std::string body;
  double connectTimeout = 10;  // seconds
  double timeout = 60;         // seconds for the whole transfer
};

struct HttpResult {
  bool succeeded = false;
  long statusCode = 0;
  std::string body;
  std::string headers;
  std::string error;

  // Success means the transfer worked and the status is 2xx; otherwise an error text is set.
  static HttpResult fromStatus(long status, std::string body, std::string headers);
  static HttpResult failure(std::string error);
};

class HttpBackend {
 public:
  using Done = std::function<void(uint64_t id, HttpResult result)>;

  virtual ~HttpBackend() = default;
  // Starts a transfer. `done` is called exactly once per transfer, from any thread (also from inside
  // start()), unless the back end is destroyed first; HttpClient hands the result to the main thread.
  virtual void start(HttpTransfer transfer, Done done) = 0;
};

}  // namespace engine
