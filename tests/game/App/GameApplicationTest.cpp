// The application object driven the way a device drives it: launch, frames, background, foreground,
// shutdown. The teardown shuts the protocol library down for the process, so every test here runs
// the application in a child process of its own.
#include "core/Common/GameReset.h"
#include "game/AppDelegate.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/Common/DBUtil.h"
#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Record/CDataManager.h"
#include "core/Record/GameEnable.h"
#include "core/Record/PlayerRecord.h"
#include "engine/app/AppRunner.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/script/LuaEngine.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/FakeHttp.h"
#include "game/Layer/GuideLayer.h"
#include "game/Scene/SCUpdateResource.h"
#include "game/Scene/SceneMgr.h"
#include "protobuf/ProtocolLibrary.h"
#include "tests/support/LogSecretsCheck.h"
#include "tests/support/TempFolders.h"

extern "C" {
#include <lua.h>
}

namespace {

// Writes the four bytes lowest first, whatever the byte order of the machine: 8 becomes 08 00 00
// 00.
std::string u32(uint32_t v) {
  std::string s(4, '\0');
  for (size_t i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xff);
  return s;
}

// Prepares files and settings in the parent process; the test body then runs in a forked child,
// which starts with a copy of all that. Only the exit status comes back, so changes the body makes
// in memory never reach the parent.
class GameApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only a child process ever launches the application (see inOwnProcess).
    ASSERT_FALSE(ProtocolLibrary::isShutDown());
    // Drops settings still waiting to be written, so that one test's values do not show up in the
    // next.
    engine::SettingsStore::discardUnflushed();
    // Counts its own calls in the global RESUMED, which the tests read back with luaNumber().
    folders.writeResource("res/script/msgDispatch.lua",
                          "function resumeGame() RESUMED = (RESUMED or 0) + 1 end\n");
    folders.writeResource("res/music/back.mp3", "mp3");
    // The number 1, then one key and its text, each led by its length in bytes: 4 for "A873" and 8
    // for "Checking".
    folders.writeResource("res/CH_string.res", u32(1) + u32(4) + "A873" + u32(8) + "Checking");
  }
  void TearDown() override {
    // The application goes first, so that settings it leaves unwritten on its way out are dropped
    // as well.
    runner.reset();
    engine::SettingsStore::discardUnflushed();
  }
  void launch(float w = 640, float h = 960) {
    runner = std::make_unique<engine::AppRunner>(std::make_unique<GameApplication>(), engine::Size(w, h));
    // A failed ASSERT returns from this helper only; the calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(runner->launch());
  }
  // The application's teardown shuts the protocol library down for the rest of the process, so
  // each test plays the application in a child process of its own, started here: the program run
  // by hand, every test in one process, tests as much as ctest's one process a test. The child
  // ends with its failures' verdict (and its leak check); its failures are printed as they happen.
  template <typename Body>
  void inOwnProcess(Body body) {
    // Output still buffered at the fork would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) {
      body();
      // std::exit does not destroy the fixture, and TearDown does not run in the child, so the
      // application is taken down here by hand.
      runner.reset();
      engine::SettingsStore::discardUnflushed();
      std::fflush(nullptr);
      // The child's test results live in its own memory; the exit status is how a failure reaches
      // the parent.
      std::exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first. A child
    // killed by a signal therefore counts as a failure too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the test's own process failed (its failures are printed above); wait status " << status;
  }

  // Needs a registered script host: call it after launch() and not once the host has been removed.
  static lua_State* lua() { return engine::LuaEngine::current()->getLuaState(); }
  static double luaNumber(const char* global) {
    lua_getglobal(lua(), global);
    // Gives -1 for a global that is missing or no number, so "never set" differs from a count of
    // 0. The value is read before the pop, which leaves the Lua stack as it was.
    double v = lua_isnumber(lua(), -1) ? lua_tonumber(lua(), -1) : -1;
    lua_pop(lua(), 1);
    return v;
  }

  tests::TempFolders folders;
  tests::LogSecretsCheck logs;
  // Declared last and so destroyed first, while the folders and the log check still exist.
  std::unique_ptr<engine::AppRunner> runner;
};

TEST(GameApplicationPolicy, DesignPolicyFollowsTheSinglePrecisionRatio) {
  struct Case {
    float w, h;
    engine::ResolutionPolicy policy;
  };
  // The limit is a height of 1.4 times the width, and 1.4 itself still gives ExactFit. 640 x 897
  // is about 1.4016, one point over, and already gives FixedWidth.
  const Case cases[] = {
      {640, 896, engine::ResolutionPolicy::ExactFit},    // exactly 7:5 is 1.39999998 in single precision
      {720, 1008, engine::ResolutionPolicy::ExactFit},   // 7:5 again
      {768, 1024, engine::ResolutionPolicy::ExactFit},   // 4:3
      {640, 897, engine::ResolutionPolicy::FixedWidth},
      {720, 1280, engine::ResolutionPolicy::FixedWidth},
      {640, 960, engine::ResolutionPolicy::FixedWidth},  // 1.5
      {1080, 2400, engine::ResolutionPolicy::FixedWidth},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameApplication::designPolicyFor(c.w, c.h), c.policy) << c.w << "x" << c.h;
}

TEST_F(GameApplicationTest, StartUpPreparesEverythingInOrder) {
  inOwnProcess([&] {
    // Taken before the launch, because start-up adds the script folders to this list.
    std::vector<std::string> enginePaths = engine::FileUtils::instance().getSearchPaths();
    launch(720, 1280);
    engine::Director* director = engine::Director::getInstance();
    EXPECT_TRUE(logs.contains("new appdelegate ..."));

    // Session container, frame interval and design resolution.
    EXPECT_NE(DataContainer::getInstance(), nullptr);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    engine::GLView* view = director->getOpenGLView();
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FixedWidth);
    EXPECT_EQ(view->getDesignResolutionSize().width, 640);
    EXPECT_EQ(view->getDesignResolutionSize().height, 960);
    // FixedWidth keeps the width of 640 and lets the height follow the screen, so the window is
    // taller than the design height of 960.
    EXPECT_NEAR(director->getWinSize().height, 1137.78, 0.01);  // 1280 points at the design width 640 of 720

    // The order table exists in the writable folder and the database is closed again.
    EXPECT_EQ(DBUtil::getDbInstance(), nullptr);
    DBUtil::initDB(folders.writable() + "data.db");
    EXPECT_TRUE(DBUtil::tableIsExist("t_ex_order"));
    DBUtil::closeDB();

    // The update screen is the first scene: it runs, and loads the string table, at the first frame.
    EXPECT_EQ(director->getRunningScene(), nullptr);
    runner->frame();
    ASSERT_NE(dynamic_cast<SCUpdateResource*>(director->getRunningScene()), nullptr);
    EXPECT_STREQ(StringManager::GetSingletonPtr()->GetString("A873"), "Checking");

    // The Lua host is the script engine, with the script API and the codec module registered.
    ASSERT_NE(engine::LuaEngine::current(), nullptr);
    // A constant that was not registered would read as -1.
    EXPECT_EQ(luaNumber("kHttpPost"), 1);
    EXPECT_EQ(luaNumber("kAttachToCenter"), 1);
    EXPECT_EQ(luaNumber("kLoadingGirl"), 1);
    // executeString() returns 0 when the script ran without an error, so a failing Lua assert
    // shows up as another value.
    EXPECT_EQ(engine::LuaEngine::current()->executeString("assert(type(pb.decode) == 'function')"), 0);

    // Script search paths come after the engine's own (the file utilities keep them as full paths).
    std::vector<std::string> expected = enginePaths;
    expected.push_back(folders.resourceRoot() + "res/script/");
    expected.push_back(folders.resourceRoot() + "res/script/protobuf/");
    EXPECT_EQ(engine::FileUtils::instance().getSearchPaths(), expected);
    // Finds the file by its bare module name, which works through the res/script/ search path
    // checked above.
    EXPECT_EQ(engine::LuaEngine::current()->executeString("require \"msgDispatch\""), 0);
  });
}

TEST_F(GameApplicationTest, ScriptCodecModuleRoundTripsAMessage) {
  inOwnProcess([&] {
    launch();
    // The data holds a zero byte in the middle, so text cut at the first zero would fail the
    // comparison. Bytes that are no message, a message with only its id and an unknown message
    // type all give nil.
    int rc = engine::LuaEngine::current()->executeString(
        "local bytes = assert(pb.encode('game.m_message', {id = 601, data = 'a\\0b', presents = {{gift_type = 2001}}}))\n"
        "local m = assert(pb.decode('game.m_message', bytes))\n"
        "assert(m.id == 601 and m.data == 'a\\0b' and m.presents[1].gift_type == 2001)\n"
        "assert(pb.decode('game.m_message', 'garbage') == nil)\n"
        "assert(pb.encode('game.m_message', {id = 1}) == nil)\n"
        "assert(pb.decode('game.no_such', '') == nil)\n");
    EXPECT_EQ(rc, 0);
  });
}

TEST_F(GameApplicationTest, ScriptCodecModuleRefusesValuesAnIntegerFieldCannotHold) {
  inOwnProcess([&] {
    launch();
    // Fractions are cut towards zero before the range counts: 2147483647.9 is stored as 2147483647
    // and -7.5 as -7, while 2147483648 is refused. Infinities and NaN are refused too, with nil
    // and an error text. In the search pattern, %- stands for a plain hyphen.
    int rc = engine::LuaEngine::current()->executeString(
        "local function gift(v) return pb.encode('game.Gift', {gift_type = v}) end\n"
        "assert(pb.decode('game.Gift', gift(-2147483648)).gift_type == -2147483648)\n"
        "assert(pb.decode('game.Gift', gift(2147483647.9)).gift_type == 2147483647)\n"
        "assert(pb.decode('game.Gift', gift(-7.5)).gift_type == -7)\n"
        "for _, v in ipairs({2147483648, -2147483649, 1e300, -1e300, 1/0, -1/0, 0/0}) do\n"
        "  local bytes, err = gift(v)\n"
        "  assert(bytes == nil and err:find('32%-bit integer'), tostring(v))\n"
        "end\n"
        // A script table's metamethods do not run inside the codec.
        "local t = setmetatable({gift_type = 5}, {__index = function() error('metamethod ran') end})\n"
        "assert(pb.decode('game.Gift', assert(pb.encode('game.Gift', t))).gift_type == 5)\n");
    EXPECT_EQ(rc, 0);
  });
}

TEST_F(GameApplicationTest, ForegroundBeforeLoginSendsNothingButResumesTheScript) {
  inOwnProcess([&] {
    // In place before the launch, so the empty request list checked below covers start-up as well
    // as the return to the foreground.
    engine::testing::FakeHttp http;
    launch();
    runner->frame();
    runner->enterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    runner->enterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(http.requests().empty());
    EXPECT_EQ(luaNumber("RESUMED"), 1);
    // A second round shows that the script is resumed on each return, not just on the first.
    runner->enterBackground();
    runner->enterForeground();
    EXPECT_EQ(luaNumber("RESUMED"), 2);
  });
}

TEST_F(GameApplicationTest, ForegroundWhenLoggedInResyncsThenResumes) {
  inOwnProcess([&] {
    engine::testing::FakeHttp http;
    launch();
    // Only the flag is set; no login request is made, so the list holds nothing but the requests
    // of the return.
    Client::getInstance()->setIsLogin(true);
    runner->enterBackground();
    runner->enterForeground();
    // Stops the test here if the count differs, because the lines below index both requests. No
    // frame has run since the return, so both were sent within enterForeground(), before any
    // answer.
    ASSERT_EQ(http.requests().size(), 2u);
    const std::string base = Client::getInstance()->getServerURL();
    EXPECT_EQ(http.requests()[0].url, base + "/users/sync");
    EXPECT_EQ(http.requests()[1].url, base + "/tasks");
    EXPECT_TRUE(DataContainer::getInstance()->getIsSynData());
    EXPECT_EQ(luaNumber("RESUMED"), 1);
  });
}

TEST_F(GameApplicationTest, SignedResyncLeavesNoTokenOrSignatureInTheLog) {
  inOwnProcess([&] {
    engine::testing::FakeHttp http;
    launch();
    runner->frame();
    const std::string token = "tok-5f2a9c1e7d";
    PlayerRecord::GetSingletonPtr()->setToken(token);
    Client::getInstance()->setIsLogin(true);
    logs.addSecret(token);
    runner->enterBackground();
    runner->enterForeground();
    ASSERT_EQ(http.requests().size(), 2u);
    int signatures = 0;
    for (const auto& request : http.requests())
      for (const std::string& header : request.headers)
        if (header.rfind("sign: ", 0) == 0) {
          // "sign: " is 6 characters long, so the rest of the header is the signature. It can be
          // registered only now, as it is first seen in the request.
          logs.addSecret(header.substr(6));
          ++signatures;
        }
    // Without this count, unsigned requests would pass the log check with no signature to look
    // for.
    EXPECT_EQ(signatures, 2);
    // One answer is a server error and the other has an unreadable body, so what gets logged on
    // failures is checked too.
    http.respondNext(500, "");
    http.respondNext(200, "not an envelope");
    runner->frame();
    runner->frame();
    // The application is taken down before the log is judged, so that lines written during
    // teardown are included.
    runner.reset();
    // Shows that the log really holds lines about requests; an empty log would pass the next check
    // for the wrong reason.
    EXPECT_TRUE(logs.contains("send request to url"));
    EXPECT_TRUE(logs.clean());
  });
}

TEST_F(GameApplicationTest, MusicPausesInTheBackgroundAndResumesOnlyWhenSwitchedOn) {
  inOwnProcess([&] {
    for (bool musicOn : {true, false}) {
      SCOPED_TRACE(musicOn ? "music on" : "music off");
      // Stored before the launch, so that the application finds the setting from its start.
      engine::SettingsStore::instance().setBoolForKey("ksetmusic", musicOn);
      launch();
      auto& audio = engine::AudioEngine::instance();
      audio.playBackgroundMusic("res/music/back.mp3", true);
      runner->enterBackground();
      // Going to the background pauses the music whatever the setting; only the return looks at
      // it.
      EXPECT_EQ(audio.musicState(), engine::AudioEngine::State::Paused);
      runner->enterForeground();
      EXPECT_EQ(audio.musicState(), musicOn ? engine::AudioEngine::State::Playing : engine::AudioEngine::State::Paused);
      // The old application must be gone before the next round: launch() builds the new runner
      // before the assignment destroys the one it replaces.
      runner.reset();
    }
  });
}

TEST_F(GameApplicationTest, ForegroundWithoutTheMsgDispatchModuleChangesNothing) {
  inOwnProcess([&] {
    // SetUp wrote this file, so it is removed before the application starts and can load it.
    std::remove((folders.resourceRoot() + "res/script/msgDispatch.lua").c_str());
    launch();
    runner->frame();
    runner->enterBackground();
    runner->enterForeground();
    runner->frame();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    // RESUMED was never set, as the function that counts was never loaded.
    EXPECT_EQ(luaNumber("RESUMED"), -1);
  });
}

TEST_F(GameApplicationTest, ForegroundAndTeardownWithoutTheLuaHost) {
  inOwnProcess([&] {
    launch();
    // Without the host there is no Lua state to read, so the checks below ask the director and the
    // protocol library instead of luaNumber().
    engine::ScriptEngineManager::instance().removeScriptEngine();
    runner->enterBackground();
    runner->enterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    // Done inside the body, ahead of the helper's own reset, so that the result of the teardown
    // can be checked here.
    runner.reset();
    EXPECT_TRUE(ProtocolLibrary::isShutDown());
  });
}

// The parameter says whether a player record exists when the application shuts down.
struct Teardown : GameApplicationTest, ::testing::WithParamInterface<bool> {};

TEST_P(Teardown, RemovesEverySingletonWithOrWithoutAPlayerRecord) {
  inOwnProcess([&] {
    const bool withRecord = GetParam();
    launch();
    runner->frame();
    // The getters from here on are called for their side effect: they create the singletons, so
    // the teardown has something to remove.
    if (withRecord) PlayerRecord::GetSingletonPtr();
    SceneMgr::GetSingletonPtr();
    GuideLayer::getInstance();
    PlayMusicMgr::GetSingletonPtr();
    CDataManager::Create();
    GameEnable::Create();
    Client::getInstance();
    // The record goes fifth: what steps 1 to 4 remove is gone, what later steps remove is still there.
    std::vector<std::string> atRecordDeletion;
    // Runs in the middle of the teardown, when the record is deleted, and notes what still exists
    // at that moment. It looks through the peek functions, as a creating getter would bring back
    // what was just removed.
    int hook = GameReset::addListener(GameReset::kLoginEnded, [&atRecordDeletion] {
      auto note = [&atRecordDeletion](const char* name, bool present) {
        atRecordDeletion.push_back(std::string(name) + (present ? " present" : " gone"));
      };
      note("tutorial", GuideLayer::peekInstance());
      note("paths", ResManager::peekInstance());
      note("scene manager", SceneMgr::peekInstance());
      note("unlock levels", GameEnable::Instance() != nullptr);
      note("string table", StringManager::peekInstance());
      note("tables", CDataManager::Instance() != nullptr);
      note("client", Client::peekInstance() != nullptr);
      note("protocol", !ProtocolLibrary::isShutDown());
      note("script", engine::ScriptEngineManager::instance().getScriptEngine() != nullptr);
      note("sound", PlayMusicMgr::peekInstance());
    });
    // Shuts down but keeps the runner, which the helper destroys after the body.
    runner->shutdown();
    // The listener holds a reference to a local vector, so it must be gone before this body
    // returns.
    GameReset::removeListener(hook);
    // With no record to delete, the event is not sent and the list stays empty.
    if (withRecord)
      EXPECT_EQ(atRecordDeletion,
                (std::vector<std::string>{"tutorial gone", "paths gone", "scene manager gone", "unlock levels present", "string table present",
                                          "tables present", "client present", "protocol present", "script present",
                                          "sound present"}));
    else
      EXPECT_TRUE(atRecordDeletion.empty());

    EXPECT_EQ(PlayerRecord::peekInstance(), nullptr);
    EXPECT_FALSE(GuideLayer::peekInstance());
    EXPECT_FALSE(ResManager::peekInstance());
    EXPECT_FALSE(SceneMgr::peekInstance());
    EXPECT_FALSE(StringManager::peekInstance());
    EXPECT_FALSE(PlayMusicMgr::peekInstance());
    EXPECT_EQ(Client::peekInstance(), nullptr);
    EXPECT_EQ(CDataManager::Instance(), nullptr);
    EXPECT_EQ(GameEnable::Instance(), nullptr);
    EXPECT_TRUE(ProtocolLibrary::isShutDown());
    EXPECT_TRUE(GameApplication::isShuttingDown());
    EXPECT_EQ(engine::ScriptEngineManager::instance().getScriptEngine(), nullptr);
  });
}

INSTANTIATE_TEST_SUITE_P(GameApplication, Teardown, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           // Replaces the default suffixes 0 and 1 in the test names; gtest
                           // accepts only letters, digits and underscores here.
                           return std::string(i.param ? "WithPlayerRecord" : "AfterLogout");
                         });

}  // namespace
