/*
 * Drives the HTTP client through a scripted back end: a test sends requests, answers them by id or
 * in turn, and drains the main-thread queue to make the callbacks run. Callbacks append one line
 * each to a log, so comparing it checks order, status and text together.
 */
#include "engine/testing/FakeHttp.h"

#include <gtest/gtest.h>

#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

void send(const std::string& url, std::vector<std::string>& log, int type = 0) {
  auto* req = new HttpRequest();
  req->setUrl(url);
  req->setRequestType(type);
  req->setRequestData("a=1&");
  req->setHeaders({"ver: 1.0.3"});
  // The line runs body and error text together: a 500 with body "E" ends in "fail EHTTP status
  // 500". The log is held by reference and must outlive the delivery.
  req->setResponseCallback([&log](HttpClient*, HttpResponse* r) {
    log.push_back(r->getHttpRequest()->getUrl() + " " + std::to_string(r->getResponseCode()) + " " +
                  (r->isSucceed() ? "ok " : "fail ") + r->getResponseData() + r->getErrorBuffer());
  });
  HttpClient::getInstance()->send(req);
  req->release();
}

TEST(FakeHttp, RecordsRequestsAndDeliversAnswersAtTheNextDeliveryStepInAnswerOrder) {
  engine::testing::FakeHttp http;
  std::vector<std::string> log;
  send("http://host/a", log, 1);
  send("http://host/b", log);
  send("http://host/c", log);
  ASSERT_EQ(http.pending().size(), 3u);
  EXPECT_EQ(http.requests()[0].method, 1);
  EXPECT_EQ(http.requests()[0].body, "a=1&");
  EXPECT_EQ(http.requests()[0].headers, std::vector<std::string>{"ver: 1.0.3"});

  EXPECT_TRUE(http.respond(http.requests()[1].id, 200, "B"));
  EXPECT_TRUE(http.fail(http.requests()[2].id, "network down"));
  EXPECT_FALSE(http.respond(http.requests()[1].id, 200, "again"));  // one answer per request
  EXPECT_TRUE(log.empty());

  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(log, (std::vector<std::string>{"http://host/b 200 ok B", "http://host/c 0 fail network down"}));
  // The first request is the one still unanswered, so it gets the 500. The next call finds nothing
  // pending and returns false.
  EXPECT_TRUE(http.respondNext(500, "E"));
  EXPECT_FALSE(http.respondNext(200, ""));
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(log.back(), "http://host/a 500 fail EHTTP status 500");
}

TEST(FakeHttp, AnswersAfterTheClientIsDestroyedReachNobody) {
  engine::testing::FakeHttp http;
  std::vector<std::string> log;
  send("http://host/a", log);
  // The id is copied while the client still exists, because the answer is given after it is gone.
  uint64_t id = http.last()->id;
  HttpClient::destroyInstance();
  http.respond(id, 200, "late");
  engine::MainThreadQueue::instance().drain();
  EXPECT_TRUE(log.empty());
}

}  // namespace
