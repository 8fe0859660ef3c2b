/*
 * Keeps a process-wide list of event listeners and tears the game's singletons down in one fixed
 * sequence. Both full resets go through run(), whose flag decides whether the protocol library is
 * shut down as well, while endLogin() drops the player record alone. run() itself notifies only
 * kTutorial and kScreens.
 */
#include "core/Common/GameReset.h"

#include <utility>
#include <vector>

#include "core/Common/DBUtil.h"
#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/ListenerImpl.h"
#include "core/Net/MessageCenter.h"
#include "core/Record/CDataManager.h"
#include "core/Record/GameEnable.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/gift_bag_data.h"
#include "core/Record/handbook_record.h"
#include "core/Record/item_to_buy_data.h"
#include "core/Record/pskill_data.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/script/LuaEngine.h"
#include "engine/script/ScriptEngine.h"
#include "protobuf/ProtocolLibrary.h"

namespace {

struct Listener {
  int id;
  GameReset::Event event;
  std::function<void()> fn;
};

// A function-local static is built on first use, so registering works even during the static
// initialisation of another source file.
std::vector<Listener>& listeners() {
  static std::vector<Listener> all;
  return all;
}
int g_nextId = 1;

}  // namespace

// Ids only count up and are not reused after a removal, so a stale id cannot remove someone else's
// listener.
int GameReset::addListener(Event event, std::function<void()> listener) {
  const int id = g_nextId++;
  listeners().push_back({id, event, std::move(listener)});
  return id;
}

void GameReset::removeListener(int id) {
  auto& all = listeners();
  for (auto it = all.begin(); it != all.end(); ++it) {
    if (it->id == id) {
      all.erase(it);
      return;
    }
  }
}

void GameReset::notify(Event event) {
  // A copy: a listener may add or remove listeners.
  std::vector<Listener> now = listeners();
  // Because the pass walks the copy, a listener removed during it still runs this time, and one
  // added waits for the next notify.
  for (const Listener& l : now)
    if (l.event == event && l.fn) l.fn();
}

void GameReset::endLogin() { PlayerRecord::destroyInstance(); }

void GameReset::resetAll() { run(false); }

void GameReset::teardown() { run(true); }

void GameReset::run(bool processEnds) {
  notify(kTutorial);
  DataContainer::purge();
  ResManager::destroyInstance();
  notify(kScreens);
  PlayerRecord::destroyInstance();
  GameEnable::Destory();
  StringManager::destroyInstance();
  CDataManager::Destory();
  MessageCenter::purge();
  Client::purge();
  if (processEnds) ProtocolLibrary::shutdown();
  handbook_record::destory();
  pskill_data::destory();
  gift_bag_data::destory();
  item_to_buy_data::destory();
  // No script engine may exist at this point; the state is closed before the manager is destroyed.
  if (engine::LuaEngine* lua = engine::LuaEngine::current()) lua->close();
  engine::ScriptEngineManager::destroyInstance();
  PlayMusicMgr::destroyInstance();
  engine::ArmatureDataManager::destroyInstance();
  ListenerImpl::destroyInstance();
  DBUtil::closeDB();
}
