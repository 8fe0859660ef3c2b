#include "game/AppDelegate.h"

extern "C" {
#include <lua.h>
}

#include "core/Common/DBUtil.h"
#include "core/Common/GameReset.h"
#include "core/Common/ResManager.h"
#include "core/Record/PlayerRecord.h"
#include "game/Scene/GameSetting.h"
#include "game/Scene/SCUpdateResource.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Common/PlatformBridge.h"
#include "game/Script/LuaBindings.h"
#include "game/Script/LuaProtobuf.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/script/LuaEngine.h"
#include "engine/storage/FileUtils.h"

bool GameApplication::s_shuttingDown = false;

GameApplication::GameApplication() {
  s_shuttingDown = false;
  engine::log("new appdelegate ...");
}

engine::ResolutionPolicy GameApplication::designPolicyFor(float width, float height) {
  float quotient = height / width;
  return static_cast<double>(quotient) >= 1.4 ? engine::ResolutionPolicy::FixedWidth
                                              : engine::ResolutionPolicy::ExactFit;
}

bool GameApplication::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::getInstance();
  // 1. The director draws into the host's view.
  engine::GLView* view = director->getOpenGLView();
  director->setOpenGLView(view);

  // 2. The session container, which reads the stored sound and chat switches.
  GameSetting::load();

  // 3. Frame interval.
  director->setAnimationInterval(1.0 / 60);

  // 4. Design resolution.
  const engine::Size& frame = view->getFrameSize();
  view->setDesignResolutionSize(kDesignWidth, kDesignHeight, designPolicyFor(frame.width, frame.height));

  // 5. The local order table.
  DBUtil::initDB(DBUtil::getDbPath());
  DBUtil::createTable(order_table::kCreate, order_table::kName);
  DBUtil::closeDB();

  // 6. The first screen; its initialiser runs now, its stage entry on the first frame.
  director->runWithScene(SCUpdateResource::create());

  // 7. The script state with the script API, then the protocol codec module for scripts.
  engine::LuaEngine* lua = engine::LuaEngine::create();
  engine::ScriptEngineManager::instance().setScriptEngine(lua);
  lua_State* L = lua->getLuaState();
  register_script_api(L);  // the engine additions, then Client, DataManager, PlayerRecord, common, LuaLayer
  int top = lua_gettop(L);
  luaopen_pb(L);
  lua_settop(L, top);

  // 8. Script search paths after the engine's own.
  engine::FileUtils& files = engine::FileUtils::instance();
  std::vector<std::string> paths = files.getSearchPaths();
  ResManager* res = ResManager::GetSingletonPtr();
  paths.push_back(res->GetScriptPath(""));
  paths.push_back(res->GetScriptPath("protobuf"));
  files.setSearchPaths(paths);
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
  engine::AudioEngine::instance().pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
  engine::Director::getInstance()->startAnimation();
  if (DataContainer::getInstance()->getIsMusicBg()) engine::AudioEngine::instance().resumeBackgroundMusic();
  Client* client = Client::peekInstance();
  if (client && client->isLogin()) {
    DataContainer::getInstance()->setIsSynData(true);
    client->request_sync();
    client->request_tasks_index();
  }
  resumeVideoPlay();
  if (engine::LuaEngine* lua = engine::LuaEngine::current()) {
    // A missing module or a failing resumeGame changes nothing for the screens.
    lua->executeString("require \"msgDispatch\"");
    lua->callGlobal("resumeGame");
    lua->collectGarbage();
  }
}

GameApplication::~GameApplication() {
  s_shuttingDown = true;
  GameReset::teardown();
}
