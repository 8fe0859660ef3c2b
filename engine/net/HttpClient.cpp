/*
 * Sends requests through a replaceable back end and brings the results back through the main
 * thread queue. send() retains the request and files it in the pending map under a new id; the
 * back end's result is posted to deliver(), which finds the request by that id, fills a response
 * and runs the callback. The map sits in a shared block that queued results hold weakly, so a
 * result arriving after the client is gone is dropped.
 */
#include "engine/net/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/CurlHttpBackend.h"
#include "engine/net/HttpResponse.h"

namespace engine {
namespace {

HttpClient*& instanceSlot() {
  static HttpClient* client = nullptr;
  return client;
}

HttpClient::BackendFactory& factorySlot() {
  static HttpClient::BackendFactory factory;
  return factory;
}

}  // namespace

HttpResult HttpResult::fromStatus(long status, std::string body, std::string headers) {
  HttpResult r;
  r.statusCode = status;
  r.body = std::move(body);
  r.headers = std::move(headers);
  r.succeeded = status >= 200 && status < 300;
  if (!r.succeeded) r.error = "HTTP status " + std::to_string(status);
  return r;
}

HttpResult HttpResult::failure(std::string error) {
  HttpResult r;
  r.error = std::move(error);
  return r;
}

void HttpRequest::setRequestType(int type) {
  // Types outside 0 to 3 become Unknown, which send() answers with a failure.
  type_ = (type >= 0 && type <= 3) ? static_cast<Type>(type) : Type::Unknown;
}

HttpClient* HttpClient::getInstance() {
  HttpClient*& slot = instanceSlot();
  if (!slot) slot = new HttpClient();
  return slot;
}

void HttpClient::destroyInstance() {
  HttpClient*& slot = instanceSlot();
  HttpClient* old = slot;
  slot = nullptr;
  delete old;
}

bool HttpClient::hasInstance() { return instanceSlot() != nullptr; }

void HttpClient::setBackendFactory(BackendFactory factory) { factorySlot() = std::move(factory); }

HttpClient::HttpClient() : shared_(std::make_shared<Shared>()) {
  // The factory is consulted only here, so a later change does not affect an existing client.
  backend_ = factorySlot() ? factorySlot()() : std::make_unique<CurlHttpBackend>();
}

HttpClient::~HttpClient() {
  backend_.reset();  // joins the worker: no result arrives after this
  // Balances the retain() in send() for requests that were never delivered.
  for (auto& kv : shared_->pending) kv.second->release();
  shared_->pending.clear();
}

size_t HttpClient::pendingCount() const { return shared_->pending.size(); }

void HttpClient::send(HttpRequest* request) {
  if (!request) return;
  request->retain();
  uint64_t id = nextId_++;
  shared_->pending[id] = request;

  std::weak_ptr<Shared> weak = shared_;
  HttpClient* self = this;
  // May run on any thread, so it touches neither the map nor the request and only posts.
  auto done = [weak, self](uint64_t doneId, HttpResult result) {
    MainThreadQueue::instance().post(
        [weak, self, doneId, r = std::move(result)]() mutable { deliver(weak, self, doneId, std::move(r)); });
  };

  if (request->getRequestType() == HttpRequest::Type::Unknown) {
    // Goes through the queue like a real result, so the callback is still served by deliver().
    done(id, HttpResult::failure("unsupported request type"));
    return;
  }
  HttpTransfer t;
  t.id = id;
  t.url = request->getUrl();
  t.method = static_cast<int>(request->getRequestType());
  t.headers = request->getHeaders();
  t.body = request->getRequestData();
  // Zero or less keeps the HttpTransfer defaults of 10 and 60 seconds.
  if (request->getConnectTimeout() > 0) t.connectTimeout = request->getConnectTimeout();
  if (request->getTimeout() > 0) t.timeout = request->getTimeout();
  backend_->start(std::move(t), done);
}

void HttpClient::deliver(const std::weak_ptr<Shared>& weak, HttpClient* client, uint64_t id, HttpResult result) {
  std::shared_ptr<Shared> shared = weak.lock();
  if (!shared) return;  // the client was destroyed: the callback is dropped
  auto it = shared->pending.find(id);
  if (it == shared->pending.end()) return;
  HttpRequest* request = it->second;
  // Erased before the callback, which may then send again or destroy the client without this
  // request being released twice.
  shared->pending.erase(it);

  HttpResponse* response = new HttpResponse(request);
  request->release();  // the response holds it now
  response->setSucceed(result.succeeded);
  response->setResponseCode(result.statusCode);
  response->setResponseData(std::move(result.body));
  response->setResponseHeader(std::move(result.headers));
  response->setErrorBuffer(std::move(result.error));
  if (request->getResponseCallback()) request->getResponseCallback()(client, response);
  // A callback that wants to keep the response must retain it.
  response->release();
}

}  // namespace engine
