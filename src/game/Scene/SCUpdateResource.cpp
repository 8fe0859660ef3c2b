/*
 * Shows a loading screen while a resource manager fetches an update, then puts the download
 * directory in front of the search paths and moves on to the login state. Entering the scene reads
 * the strings and starts the manager, which reports back through the progress, success and error
 * callbacks. Success, no new version, a package that can't be applied and a failed start all end
 * in enterGame; the remaining errors show a message box instead. Leaving the scene rebuilds the
 * string and record tables.
 */
#include "game/Scene/SCUpdateResource.h"

#include <cstdlib>
#include <vector>

#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Record/CDataManager.h"
#include "core/Record/GameEnable.h"
#include "core/Record/gift_bag_data.h"
#include "core/Record/item_to_buy_data.h"
#include "core/Record/pskill_data.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/UILayer.h"
#include "game/AppDelegate.h"
#include "game/Common/ViewHelper.h"
#include "game/SLayer/MessageLayer.h"
#include "game/Scene/SceneMgr.h"

#ifndef ZYN_CONTENT_HOST
#define ZYN_CONTENT_HOST "http://127.0.0.1:3000/content"
#endif

namespace {

constexpr const char* kRunSheet = "run.plist";
constexpr int kRunFrames = 12;
constexpr double kRunFrameDelay = 0.1;
// Even this tiny delay matters: enterGame can run inside onEnter or a manager callback, and the
// scheduled call lets that finish before the scene is replaced.
constexpr double kLoginDelay = 0.01;

// The function-local static is built on first use, so the host can be set even during another
// file's static initialization.
std::string& contentHostSlot() {
  static std::string host;
  return host;
}

}  // namespace

std::string SCUpdateResource::contentHost() {
  std::string host = contentHostSlot();
  if (host.empty()) {
    const char* env = std::getenv("ZYN_CONTENT_HOST");
    host = env && *env ? env : ZYN_CONTENT_HOST;
  }
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

void SCUpdateResource::setContentHost(const std::string& url) { contentHostSlot() = url; }

SCUpdateResource* SCUpdateResource::create() { return engine::createAutoreleased<SCUpdateResource>(); }

// The scene owns the manager, which was given this scene as its delegate, so it must not outlive
// the scene. Deleting null is harmless when no update was started.
SCUpdateResource::~SCUpdateResource() { delete m_manager; }

bool SCUpdateResource::init() {
  if (!engine::Scene::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();

  m_layer = engine::UILayer::create();
  m_layer->setContentSize(engine::Size(640, 960));
  ViewHelper::attachTo(m_layer, ViewHelper::kAttachToCenter);
  addChild(m_layer);

  // A picture that can't be loaded is left out and the screen is still built; the bar and labels
  // below are required, since later callbacks use them unchecked.
  if (engine::Sprite* back = engine::Sprite::create("DL16.png")) {
    back->setPosition(engine::Point(320, 480));
    m_layer->addChild(back);
  }
  if (engine::Sprite* top = engine::Sprite::create("DL26.png")) {
    top->setPosition(engine::Point(320, 860));
    m_layer->addChild(top);
  }
  m_layer->addChild(engine::ColorLayer::create(engine::Color4B(64, 64, 64, 64), win.width, win.height));

  if (engine::NineSliceSprite* frame = engine::NineSliceSprite::create("GX_04.png")) {
    frame->setPreferredSize(engine::Size(558, 31));
    frame->setPosition(engine::Point(320, 200));
    m_layer->addChild(frame);
  }
  m_bar = engine::LoadingBar::create();
  m_bar->setName("loadingBar");
  m_bar->loadTexture("GX_03.png");
  m_bar->setScale9Enabled(true);
  m_bar->setSize(engine::Size(kBarWidth, 23));
  m_bar->setDirection(engine::LoadingBarDirection::Left);
  m_bar->setPosition(engine::Point(320, 200));
  m_bar->setPercent(kMinPercent);
  m_layer->addWidget(m_bar);

  m_title = engine::Label::create("", "res/minijian.ttf", 28);
  m_title->setName("title");
  m_title->setPosition(engine::Point(320, 300));
  m_layer->addChild(m_title);
  m_progress = engine::Label::create("", "Microsoft YaHei", 24);
  m_progress->setName("progress");
  m_progress->setPosition(engine::Point(320, 100));
  m_layer->addChild(m_progress);

  // The sheet has to be in the cache before the animation looks its frames up by name. The names
  // run from run1.png to run12.png, and at 0.1 s each one loop takes 1.2 s.
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(ResManager::GetSingletonPtr()->GetAnimationPath(kRunSheet));
  std::vector<std::string> frames;
  for (int i = 1; i <= kRunFrames; ++i) frames.push_back("run" + std::to_string(i) + ".png");
  m_runner = engine::Sprite::create();
  m_runner->setName("runner");
  m_runner->setPosition(engine::Point(45, 200));
  if (engine::Animation* animation = engine::Animation::createWithFrameNames(frames, kRunFrameDelay)) {
    m_runner->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
  }
  m_layer->addChild(m_runner);

  // The manager and enterGame both use this path. A directory that can't be created is only
  // logged, and the screen still opens.
  m_storagePath = engine::FileUtils::instance().getWritablePath() + "tmpdir/";
  if (!engine::FileUtils::isDirectoryExist(m_storagePath) && !engine::FileUtils::createDirectory(m_storagePath))
    engine::log("can not create directory %s", m_storagePath.c_str());
  return true;
}

// The strings must be read before setTitle looks up its key. The update starts last because it may
// call enterGame at once.
void SCUpdateResource::onEnter() {
  engine::Scene::onEnter();
  StringManager::GetSingletonPtr()->Read(ResManager::GetSingletonPtr()->GetImagePath("CH_string.res"));
  setTitle("A873");
  startUpdate();
}

// Replaces any earlier manager, so one exists at a time. The delegate and timeout are set before
// update() so that they already apply when it starts.
void SCUpdateResource::startUpdate() {
  delete m_manager;
  const std::string host = contentHost();
  m_manager = new ResourceManager(ResourceManager::kResourceConfig, host + "/" + kPackagePath,
                                  host + "/" + kVersionFilePath, m_storagePath);
  m_manager->setDelegate(this);
  m_manager->setConnectionTimeout(5);
  if (!m_manager->update() && !m_manager->isWorkerRunning()) {
    // Nothing to fetch from: carry on with the resources already in place.
    enterGame();
  }
}

void SCUpdateResource::setTitle(const char* key) {
  m_title->setString(StringManager::GetSingletonPtr()->GetString(key));
  ViewHelper::addTextBorder(m_title);
}

// The bar never drops below its minimum, while the runner follows the raw percentage: 50 puts it
// at half the bar width. Sizes are cut to whole kilobytes, so 1536 bytes shows as 1KB. The buffer
// has room for three ints of any size.
void SCUpdateResource::onProgress(int percent, int received, int expected) {
  m_bar->setPercent(percent < kMinPercent ? kMinPercent : percent);
  m_runner->setPosition(engine::Point(static_cast<float>(percent) * kBarWidth * 0.01f, m_runner->getPosition().y));
  char text[64];
  std::snprintf(text, sizeof(text), "%dKB/%dKB %d%%", received / 1024, expected / 1024, percent);
  m_progress->setString(text);
  ViewHelper::addTextBorder(m_progress);
}

void SCUpdateResource::onSuccess() {
  setTitle("A872");
  enterGame();
}

void SCUpdateResource::onError(int code) {
  switch (code) {
    case ResourceManager::kNoNewVersion:
      onSuccess();
      break;
    case ResourceManager::kCreateFile:
    case ResourceManager::kUncompress:
      // The current version is untouched (and a refused package is forgotten), so the next run
      // fetches it again; this one goes on with the resources already in place rather than leaving
      // the player on a screen with no way on.
      engine::log("the update was not applied (error %d); going on with the resources in place", code);
      enterGame();
      break;
    case ResourceManager::kBadVersionFile:
      // The host is up, so the player's network is not to blame: the box says what failed.
      MessageLayer::show(StringManager::GetSingletonPtr()->GetString("A875"), MessageLayer::kMessageQuit);
      break;
    default:
      MessageLayer::show(StringManager::GetSingletonPtr()->GetString("A874"), MessageLayer::kMessageQuit);
      break;
  }
}

// Each insert goes to the front, so the search order ends up as the protobuf scripts, the other
// scripts, the storage root, then the earlier paths. A downloaded file thus hides an installed one
// of the same name.
void SCUpdateResource::enterGame() {
  engine::FileUtils& files = engine::FileUtils::instance();
  std::vector<std::string> paths = files.getSearchPaths();
  paths.insert(paths.begin(), m_storagePath);
  paths.insert(paths.begin(), engine::FileUtils::join(m_storagePath, "/res/script"));
  paths.insert(paths.begin(), engine::FileUtils::join(m_storagePath, "/res/script/protobuf"));
  files.setSearchPaths(paths);
  m_bar->setPercent(100);
  scheduleOnce("enterLogin", [](float) { SceneMgr::GetSingletonPtr()->changeSceneTo(kLoginState, false); },
               kLoginDelay);
}

void SCUpdateResource::onExit() {
  engine::Scene::onExit();
  // At the application's teardown the singletons are going away (the engine drops its caches
  // itself): create none again.
  if (GameApplication::isShuttingDown()) return;
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
  frames.removeSpriteFramesFromFile(ResManager::GetSingletonPtr()->GetAnimationPath(kRunSheet));
  frames.removeUnusedSpriteFrames();
  // The strings loaded in onEnter predate the search path change. Dropping the instance and
  // reading again lets an updated string file take effect, and the record tables below are
  // likewise created only now, after enterGame has set the paths.
  StringManager::destroyInstance();
  StringManager::GetSingletonPtr()->Read(ResManager::GetSingletonPtr()->GetImagePath("CH_string.res"));
  CDataManager::Create();
  GameEnable::Create();
  pskill_data::create();
  gift_bag_data::create();
  item_to_buy_data::create();
}
