// The world file taken away under a running server: removed, or replaced by another file. The
// server notices at its next request, says so once, and from then on answers no request as done,
// so that no answered change goes to a file nobody keeps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "ServerFixture.h"
#include "tools/server/ErrorCode.h"

namespace server_test {
namespace {

namespace ec = zyn_server::error_code;

class WorldFileTest : public ServerFixture {};

TEST_F(WorldFileTest, AWorldFileRemovedOrReplacedWhileServingStopsTheAnswers) {
  struct Case {
    const char* what;
    std::function<void(const std::string& db)> takeAway;
    const char* logged;
  } cases[] = {
      {"removed", [](const std::string& db) { ASSERT_EQ(::unlink(db.c_str()), 0); }, "was removed while the server ran"},
      {"replaced",
       [&](const std::string& db) {
         tests::TempFolders::writeFile(dirs.writable() + "other.db", "another file");
         ASSERT_EQ(std::rename((dirs.writable() + "other.db").c_str(), db.c_str()), 0);
       },
       "was replaced by another file while the server ran"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.what != cases[0].what) {
      ::unlink((dirs.writable() + "world.db").c_str());
      restart();  // a new world on the same path
    }
    signIn("keeper");
    ASSERT_EQ(post("/feedbacks", {{"title", "t"}, {"content", "kept"}}).id, 3001);
    c.takeAway(dirs.writable() + "world.db");
    testing::internal::CaptureStderr();
    EXPECT_EQ(post("/feedbacks", {{"title", "t"}, {"content", "lost"}}).error(), ec::kServerFault);
    EXPECT_EQ(get("/users/sync").error(), ec::kServerFault);
    EXPECT_EQ(http->Post("/channel/login", httplib::Params{{"user_id", "late"}, {"password", "pw"}})->body.find("token"),
              std::string::npos);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("zyn-server: the world file " + dirs.writable() + "world.db " + c.logged), std::string::npos)
        << log;
    EXPECT_TRUE(server->world()->lost());
  }
}

}  // namespace
}  // namespace server_test
