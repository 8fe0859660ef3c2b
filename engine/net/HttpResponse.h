#pragma once
// The outcome of one request, handed to its callback on the main thread.

#include <string>

#include "engine/base/Ref.h"
#include "engine/net/HttpRequest.h"

namespace engine {

class HttpResponse : public Ref {
 public:
  explicit HttpResponse(HttpRequest* request) : request_(request) {
    if (request_) request_->retain();
  }
  ~HttpResponse() override {
    if (request_) request_->release();
  }
  HttpResponse(const HttpResponse&) = delete;
  HttpResponse& operator=(const HttpResponse&) = delete;

  HttpRequest* getHttpRequest() const { return request_; }
  // True when the transfer worked and the status is 2xx.
  bool isSucceed() const { return succeed_; }
  // The HTTP status, or 0 when no response arrived.
  long getResponseCode() const { return code_; }
  const std::string& getResponseData() const { return body_; }
  // The raw header text as received: status line and header lines, each ending in "\r\n".
  const std::string& getResponseHeader() const { return header_; }
  // Why the request failed; empty on success.
  const std::string& getErrorBuffer() const { return error_; }

  void setSucceed(bool v) { succeed_ = v; }
  void setResponseCode(long v) { code_ = v; }
  void setResponseData(std::string v) { body_ = std::move(v); }
  void setResponseHeader(std::string v) { header_ = std::move(v); }
  void setErrorBuffer(std::string v) { error_ = std::move(v); }

 private:
  HttpRequest* request_;
  bool succeed_ = false;
  long code_ = 0;
  std::string body_;
  std::string header_;
  std::string error_;
};

}  // namespace engine
