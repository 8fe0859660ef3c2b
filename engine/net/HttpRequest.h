#pragma once
// One HTTP request: address, method, body, header lines and the completion callback.
// The caller creates it, hands it to HttpClient::send and releases its own reference; the client
// keeps the request until the callback has run.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
 public:
  // The numbers scripts pass: 0 get, 1 post. Any other number is sent as nothing and fails.
  enum class Type { Get = 0, Post = 1, Put = 2, Delete = 3, Unknown = 4 };

  using Callback = std::function<void(HttpClient*, HttpResponse*)>;

  void setUrl(const std::string& url) { url_ = url; }
  const std::string& getUrl() const { return url_; }

  void setRequestType(Type type) { type_ = type; }
  // From a script number; anything outside 0..3 becomes Unknown.
  void setRequestType(int type);
  Type getRequestType() const { return type_; }

  void setRequestData(const char* data, size_t length) { body_.assign(data, length); }
  void setRequestData(const std::string& data) { body_ = data; }
  const std::string& getRequestData() const { return body_; }

  // Whole "Name: value" lines, sent in this order.
  void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
  const std::vector<std::string>& getHeaders() const { return headers_; }

  void setTag(const std::string& tag) { tag_ = tag; }
  const std::string& getTag() const { return tag_; }

  // Seconds; 0 keeps the client's default (connect 10 s, whole transfer 60 s).
  void setConnectTimeout(double seconds) { connectTimeout_ = seconds; }
  double getConnectTimeout() const { return connectTimeout_; }
  void setTimeout(double seconds) { timeout_ = seconds; }
  double getTimeout() const { return timeout_; }

  void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
  // A member function of a target; the target is not retained: whoever destroys it first destroys
  // the HTTP client (HttpClient::destroyInstance), which drops callbacks not yet delivered.
  template <typename T>
  void setResponseCallback(T* target, void (T::*method)(HttpClient*, HttpResponse*)) {
    callback_ = [target, method](HttpClient* c, HttpResponse* r) { (target->*method)(c, r); };
  }
  const Callback& getResponseCallback() const { return callback_; }

 private:
  std::string url_;
  Type type_ = Type::Get;
  std::string body_;
  std::vector<std::string> headers_;
  std::string tag_;
  double connectTimeout_ = 0;
  double timeout_ = 0;
  Callback callback_;
};

}  // namespace engine
