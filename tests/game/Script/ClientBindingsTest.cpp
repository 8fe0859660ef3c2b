// Client for scripts: the send forms and the request forms a script builds.
#include "ScriptFixture.h"

using namespace script_test;

namespace {

constexpr const char* kServer = "http://game.test";

class ClientBindingsTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    // Comes after the base SetUp and sets the address that is put in front of each path, so
    // '/users/info' is requested as kServer + "/users/info".
    Client::getInstance()->setServerURL(kServer);
  }
  // Falls back to an empty request when nothing was sent, so a check fails as a plain mismatch
  // instead of reading through null.
  const engine::testing::FakeHttp::Request& last() {
    static engine::testing::FakeHttp::Request none{};
    return http.last() ? *http.last() : none;
  }
};

TEST_F(ClientBindingsTest, PostWithoutAFormSendsTheOneFieldAndGetSendsNone) {
  run("Client:send('/users/share_award', kHttpPost)");
  ASSERT_EQ(http.requests().size(), 1u);
  EXPECT_EQ(last().method, 1);
  EXPECT_EQ(last().body, "a=1&");
  run("Client:send('/users/info', kHttpGet)");
  ASSERT_EQ(http.requests().size(), 2u);
  EXPECT_EQ(last().method, 0);
  EXPECT_EQ(last().url, std::string(kServer) + "/users/info");
  EXPECT_EQ(last().body, "");
}

TEST_F(ClientBindingsTest, ScriptFormsAreEncodedSentAndConsumed) {
  run("f = RequestData:new()\n"
      "f:addField('name', 'a&b=c')\n"
      "f:addField('count', 3)\n"
      "f:addFields('ids', {'x', 'y'})\n"
      "f:addMapFields('items', {[6001] = 2})\n"
      "Client:send('/props', kHttpPost, f)");
  ASSERT_EQ(http.requests().size(), 1u);
  // The script adds name before count, yet count comes first here; the list and the map follow.
  // Inside the value & becomes %26 and = becomes %3D, so neither can pass for a separator.
  EXPECT_EQ(last().body, "count=3&name=a%26b%3Dc&ids[]=x&ids[]=y&items[][id]=6001&items[][num]=2&");
  // The form went with the request: the stale value sends nothing more and changes nothing.
  run("Client:send('/props', kHttpPost, f) f:addField('late', '1') f:release()");
  EXPECT_EQ(http.requests().size(), 1u);
  run("f = nil collectgarbage()");
}

TEST_F(ClientBindingsTest, ReleasedAndDroppedFormsAreDeletedOnce) {
  // g is released twice by hand and h is left to the collector, the two ways a form can end
  // without being sent.
  run("g = RequestData:new() g:addField('a', '1') g:release() g:release()\n"
      "h = RequestData:new() h = nil collectgarbage() collectgarbage()");
  run("Client:send('/x', kHttpPost, g)");
  EXPECT_TRUE(http.requests().empty());
}

TEST_F(ClientBindingsTest, CallsThatDoNotMatchSendNothing) {
  // In turn: no class argument, no method, a number as path, a plain table as form, and one
  // argument too many.
  for (const char* call : {"Client.send('/a', 1)", "Client:send('/a')", "Client:send(1, 1)",
                           "Client:send('/a', 1, {})", "Client:send('/a', 1, 2, 3)"})
    run(call);
  EXPECT_TRUE(http.requests().empty());
}

}  // namespace
