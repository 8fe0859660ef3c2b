/*
 * Decides which screen is on the stage, keeping the current screen, a stack of the screens it
 * covers and at most one delayed switch. A request by state builds the screen from a table, while
 * the create functions build screens that need data first and leave showing them to the caller.
 * Replacing by state happens a moment later under a loading cover; the other routes act at once,
 * after settling any delayed switch so that the order of requests is kept. The current screen and
 * state already name the new screen while its switch is pending. Logging out also ties the end of
 * the player record to the moment the old screen is gone.
 */
#include "game/Scene/SceneMgr.h"

#include <algorithm>

#include "core/Common/GameReset.h"
#include "core/Common/PlatformBridge.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Record/PlayerRecord.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Animation.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/FightScene.h"
#include "game/Scene/SCWeiwang.h"
#include "game/Scene/SC_BaoGuo.h"
#include "game/Scene/SC_ChuanGong.h"
#include "game/Scene/SC_ChuangGuan.h"
#include "game/Scene/SC_CreateRole.h"
#include "game/Scene/SC_DailyReward.h"
#include "game/Scene/SC_Dianhua.h"
#include "game/Scene/SC_DianhuaResult.h"
#include "game/Scene/SC_EnChou.h"
#include "game/Scene/SC_FuLi.h"
#include "game/Scene/SC_Juexing.h"
#include "game/Scene/SC_KouJue.h"
#include "game/Scene/SC_LiLian.h"
#include "game/Scene/SC_LineUp.h"
#include "game/Scene/SC_Login.h"
#include "game/Scene/SC_Main.h"
#include "game/Scene/SC_Rank.h"
#include "game/Scene/SC_SheZhi.h"
#include "game/Scene/SC_ShiJing.h"
#include "game/Scene/SC_Skill.h"
#include "game/Scene/SC_TuJian.h"
#include "game/Scene/SC_UpdateItem.h"
#include "game/Scene/SC_Weijiao.h"
#include "game/Scene/SC_WuGong.h"
#include "game/Scene/SC_Wujiang.h"
#include "game/Scene/SC_XiaoXi.h"
#include "game/Scene/SC_ZhenRong.h"
#include "game/Scene/SC_Zhuangbei.h"
#include "game/Scene/sc_chat.h"
#include "game/Scene/sc_experience.h"
#include "game/Scene/sc_handbook.h"

SceneMgr* SceneMgr::s_instance = nullptr;

namespace {
// The screens' step of the game's reset: the manager goes, the shared overlays with it.
const int kScreensReset = GameReset::addListener(GameReset::kScreens, [] { SceneMgr::destroyInstance(); });

// The delayed switch is identified by this key together with the manager's address, so scheduling
// and unscheduling must use the same pair.
const char* const kReplaceKey = "SceneMgr::onReplaceScene";
constexpr int kCoverZOrder = 999;

// How the manager builds the screen of a state: its builder, the analytics event text key and the
// log line written before it is built.
struct ScreenEntry {
  sceneState_t state;
  SceneBase* (*build)();
  const char* event;
  const char* logLine;
};

// A pointer to a function returning T* does not convert to one returning SceneBase*, so these two
// wrappers do the conversion and give both kinds of factory the one signature the table needs.
template <typename T>
SceneBase* made() {
  return T::create();
}
template <typename T>
SceneBase* single() {
  return T::getInstance();
}

// A state without a row cannot be reached through changeSceneTo. SS_Fight, SS_Skill, SS_ChuanGong
// and SS_Juexing are such states: their screens come from the create functions below, which hand
// them their data. A null event or log line is simply left out.
const ScreenEntry kScreens[] = {
    {SS_DailyReward, made<SC_DailyReward>, nullptr, "replace scene to SS_DailyReward"},
    {SS_Main, made<SC_Main>, nullptr, "replace scene to SS_Main"},
    {SS_ChuangGuan, made<SC_ChuangGuan>, "A85", "replace scene to SS_ChuangGuan"},
    {SS_LiLian, made<SC_LiLian>, nullptr, "replace scene to SS_LiLian"},
    {SS_ZhenRong, made<SC_ZhenRong>, nullptr, nullptr},
    {SS_PaiWei, single<SC_Rank>, "A87", "replace scene to SS_PaiWei"},
    {SS_TuJian, made<SC_TuJian>, nullptr, nullptr},
    {SS_Login, made<SC_Login>, nullptr, nullptr},
    {SS_UpdateItem, made<SC_UpdateItem>, nullptr, nullptr},
    {SS_Zhuangbei, made<SC_Zhuangbei>, "A80", nullptr},
    {SS_FuLi, made<SC_FuLi>, nullptr, nullptr},
    {SS_ShiJing, made<SC_ShiJing>, "A480", nullptr},
    {SS_WuGong, made<SC_WuGong>, "A81", nullptr},
    {SS_SheZhi, made<SC_SheZhi>, "A94", nullptr},
    {SS_XiaoXi, made<SC_XiaoXi>, "A91", nullptr},
    {SS_EnChou, made<SC_EnChou>, nullptr, nullptr},
    {SS_KouJue, made<SC_KouJue>, "A84", nullptr},
    {SS_BaoGuo, made<SC_BaoGuo>, "A204", nullptr},
    {SS_LineUp, made<SC_LineUp>, "A14", nullptr},
    {SS_Wujiang, made<SC_Wujiang>, "A79", nullptr},
    {SS_Dianhua, made<SC_Dianhua>, nullptr, nullptr},
    {SS_DianhuaResult, made<SC_DianhuaResult>, nullptr, nullptr},
    {SS_Weijiao, single<SC_Weijiao>, "A89", nullptr},
    {SS_Weiwang, made<SCWeiwang>, nullptr, nullptr},
    {SS_CreateRole, single<SC_CreateRole>, nullptr, nullptr},
    {SS_Handbook, made<sc_handbook>, "A90", nullptr},
    {SS_Experience, single<sc_experience>, "D3", nullptr},
    {SS_Chat, made<sc_chat>, "A93", nullptr},
};

const ScreenEntry* findEntry(sceneState_t state) {
  for (const ScreenEntry& e : kScreens)
    if (e.state == state) return &e;
  return nullptr;
}
}  // namespace

SceneMgr* SceneMgr::GetSingletonPtr() {
  if (!s_instance) s_instance = new SceneMgr();
  return s_instance;
}

void SceneMgr::destroyInstance() {
  SceneMgr* mgr = s_instance;
  // Cleared before the delete, so code called during destruction cannot get hold of the
  // half-destroyed manager.
  s_instance = nullptr;
  delete mgr;
}

// Makes sure the shared overlays' manager is there from the start; the destructor takes it down
// again.
SceneMgr::SceneMgr() { ShareLayerManager::GetSingletonPtr(); }

// The timer goes first because its callback captures this manager. A switch still pending is then
// abandoned without being shown, and the screens' subscriptions are dropped before the overlays
// are destroyed.
SceneMgr::~SceneMgr() {
  if (s_instance == this) s_instance = nullptr;
  if (engine::Director::hasInstance())
    engine::Director::getInstance()->getScheduler()->unschedule(kReplaceKey, this);
  m_pending.reset();
  SceneBase::dropAllSubscriptions();
  ShareLayerManager::destroyInstance();
  engine::LayoutReader::purge();
  m_stack.clear();
}

SceneBase* SceneMgr::createScene(sceneState_t state) {
  const ScreenEntry* entry = findEntry(state);
  if (!entry) return nullptr;
  // Reported before the screen is built, so the event is counted even if building then fails.
  if (entry->event) tarckEvent(StringManager::GetSingletonPtr()->GetString(entry->event));
  if (entry->logLine) engine::log("%s", entry->logLine);
  return entry->build();
}

// createSlotPicker passes the slot kind through unchanged, so the constants of both classes must
// agree; changing just one stops the build.
static_assert(SceneMgr::kHeroSlot == SC_UpdateItem::kHeroSlot, "the slot picker's hero kind");

// Like the other create functions, this only builds the screen and may give null. The result can
// go straight to changeSceneToscene, ReplaceTop or PushState, which ignore null.
SceneBase* SceneMgr::createFight(const game::BattleReport* report, int rank) {
  FightScene* fight = FightScene::create();
  if (!fight) return nullptr;
  fight->setFightData(report, false, true, false);
  fight->setRankData(rank);
  return fight;
}

SceneBase* SceneMgr::createFight(const game::Battle* battle, bool freezeSkipClock, bool skipPossible, bool storyName) {
  FightScene* fight = FightScene::create();
  if (!fight) return nullptr;
  fight->setFightData(battle, freezeSkipClock, skipPossible, storyName);
  return fight;
}

SceneBase* SceneMgr::createSkill(Skill* skill, Hero* hero) {
  // A skill is required and its absence gives null, while the hero is optional.
  SC_Skill* screen = skill ? SC_Skill::create(skill) : nullptr;
  if (screen && hero) screen->setHero(hero);
  return screen;
}

SceneBase* SceneMgr::createSlotPicker(int lineUpIndex, int slotKind) {
  SC_UpdateItem* picker = SC_UpdateItem::create();
  if (picker) picker->SetSlot(lineUpIndex, slotKind);
  return picker;
}

SceneBase* SceneMgr::createInheritance(Hero* target) {
  SC_ChuanGong* screen = SC_ChuanGong::create();
  if (screen) screen->setHero(target);
  return screen;
}

SceneBase* SceneMgr::createInheritanceOfSlot(int lineUpIndex) {
  SC_ChuanGong* screen = SC_ChuanGong::create();
  if (screen) screen->setSlot(lineUpIndex);
  return screen;
}

SceneBase* SceneMgr::createDianhua(Hero* hero) {
  SC_Dianhua* screen = SC_Dianhua::create();
  if (screen) screen->setHero(hero);
  return screen;
}

SceneBase* SceneMgr::createJuexing(Hero* hero, Ghost* ghost) {
  SC_Juexing* screen = SC_Juexing::create();
  if (!screen) return nullptr;
  screen->setHero(hero);
  screen->setGhost(ghost);
  return screen;
}

SceneBase* SceneMgr::createMarket(int tab) {
  SC_ShiJing* market = SC_ShiJing::create();
  if (market) market->setTabIndex(tab);
  return market;
}

// Takes the shared overlays off a screen that is about to be covered or replaced. Does nothing
// without a screen or an overlay manager.
void SceneMgr::detachShareLayers(SceneBase* scene) {
  if (scene && ShareLayerManager::peekInstance())
    ShareLayerManager::GetSingletonPtr()->RemoveChild(scene, -1);
}

void SceneMgr::changeSceneTo(sceneState_t state, bool push) {
  // While a switch is pending m_state already holds its target, so a second tap on the same button
  // ends here instead of building the screen twice.
  if (state == m_state) return;
  if (state == SS_None) return;
  ENGINE_CHECK(findEntry(state), "cannot run here!");
  // Going back to the login screen leaves the old session behind: no covered screen of it may be
  // popped back into after the next login.
  if (state == SS_Login && !push) dropCoveredScreens();

  SceneBase* scene = createScene(state);
  if (!scene) return;

  engine::Director* director = engine::Director::getInstance();
  // The next scene is checked as well, so a request made before the first screen has started
  // running does not start the director a second time.
  if (!director->getRunningScene() && !director->getNextScene()) {
    director->runWithScene(scene);
  } else if (push) {
    PushState(scene);
    // PushState has set the current screen and state itself, or refused the screen, so the
    // assignments at the end must not run.
    return;
  } else {
    // There is room for one pending screen only, so an earlier switch is carried out before its
    // place is taken.
    settlePending();
    detachShareLayers(m_current);
    addLoadingCover();
    // Keeps the built screen alive until onReplaceScene hands it to the director, and marks that a
    // switch is under way.
    m_pending = scene;
    // Not retained: the manager is deleted directly at teardown and unschedules itself then.
    director->getScheduler()->scheduleOnce([this](float dt) { onReplaceScene(dt); }, static_cast<void*>(this),
                                           kReplaceKey, 0.01);
  }
  m_current = scene;
  m_state = state;
  engine::TextureCache::instance().removeUnusedTextures();
}

// With Main and BaoGuo covered by Skill, all three lose their overlays, Main becomes current and
// the director returns to it. The front entry has to be read before the stack is cleared. The
// state is not touched here, since changeSceneTo writes it once the login screen is built.
void SceneMgr::dropCoveredScreens() {
  if (m_stack.empty()) return;
  for (SceneBase* covered : m_stack) detachShareLayers(covered);
  detachShareLayers(m_current);
  m_current = m_stack.front();
  m_stack.clear();
  engine::Director::getInstance()->popToRootScene();
}

// Leaves the session in one of three ways. If the switch to login is already pending, only the
// record's removal is noted. If the request changes nothing, as when the login screen is already
// current, or takes effect without a delay, the login ends at once. Otherwise onReplaceScene sees
// to it after the switch.
void SceneMgr::backToLogin() {
  if (m_pending && m_state == SS_Login) {
    // The switch to the login screen is already under way: the record goes once it has happened.
    m_dropRecordAfterSwitch = true;
    return;
  }
  SceneBase* before = m_current;
  changeSceneTo(SS_Login, false);
  if (m_current == before || !m_pending) {
    // Nothing is left to run on the old session's screens: drop the record now.
    GameReset::endLogin();
    return;
  }
  m_dropRecordAfterSwitch = true;
}

// Carries out a delayed switch now. Its timer cannot fire a second time, because onReplaceScene
// unschedules it.
void SceneMgr::settlePending() {
  if (m_pending) onReplaceScene(0);
}

namespace {

// Deletes the player record once `old` has left the stage (checked at the start of every frame).
void purgeRecordOnceGone(const engine::RefPtr<engine::Scene>& old) {
  // The pointer is captured by value, which keeps the old screen alive between checks, so
  // isRunning can be asked and no new scene can take its address. While the screen is still on the
  // stage the task posts itself again; with no old screen, or with the director gone, the login
  // ends on the first check.
  engine::MainThreadQueue::instance().post([old] {
    if (old && old->isRunning() && engine::Director::hasInstance() &&
        engine::Director::getInstance()->getRunningScene() == old) {
      purgeRecordOnceGone(old);
      return;
    }
    GameReset::endLogin();
  });
}

}  // namespace

// Reached from the timer or, earlier, from settlePending, which is why the timer is removed first.
void SceneMgr::onReplaceScene(float) {
  engine::Director* director = engine::Director::getInstance();
  director->getScheduler()->unschedule(kReplaceKey, this);
  // Moved out before the director is called, so a settlePending triggered from there finds nothing
  // left to do.
  engine::RefPtr<SceneBase> scene = std::move(m_pending);
  if (!scene) return;
  // Read before the replacement, as afterwards the director may already name the new screen.
  engine::Scene* old = director->getRunningScene();
  director->replaceScene(scene);
  if (m_dropRecordAfterSwitch) {
    m_dropRecordAfterSwitch = false;
    // The old screen leaves the stage at the director's next scene change, which may be a frame away
    // when the switch is settled between frames: the record goes only after that.
    purgeRecordOnceGone(old);
  }
}

// Covers the outgoing screen until the delayed switch happens. The cover is a child of that screen
// and goes away with it, so nothing has to remove it. A picture, runner or label that cannot be
// created is left out, and the switch goes on regardless.
void SceneMgr::addLoadingCover() {
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* running = director->getRunningScene();
  if (!running) return;
  engine::Size win = director->getWinSize();
  ResManager* res = ResManager::GetSingletonPtr();

  engine::ColorLayer* cover = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 255), win.width, win.height);
  if (!cover) return;
  running->addChild(cover, kCoverZOrder);

  if (engine::Sprite* picture = engine::Sprite::create(res->GetImagePath("DL26.png"))) {
    picture->setPosition(engine::Point(win.width / 2, win.height / 2));
    cover->addChild(picture);
  }

  // Must come before the runner is created, because run1.png is looked up by its frame name.
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(res->GetAnimationPath("run.plist"));
  if (engine::Sprite* runner = engine::Sprite::createWithSpriteFrameName("run1.png")) {
    runner->setPosition(engine::Point(400, 80));
    cover->addChild(runner);
    engine::Animation* frames =
        engine::Animation::createWithFrameNames(engine::Animation::frameNames("run%d.png", 1, 12), 0.05);
    if (frames) runner->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
  }

  if (engine::Label* label = engine::Label::create("Loading ...", "res/hkktl_W9.ttf", 28)) {
    label->setColor(engine::Color3B(0, 173, 189));
    // Anchored at its own bottom right corner, so placing it at the window's width and height zero
    // fits it into that corner of the window.
    label->setAnchorPoint(engine::Point(1, 0));
    label->setPosition(engine::Point(win.width, 0));
    cover->addChild(label);
  }
}

// Shows a screen the caller has already built, without the loading cover or the delay. Replacing
// does not compare states, so one battle may follow another directly. The given state is recorded
// as it stands, except when pushing, where PushState asks the screen itself.
void SceneMgr::changeSceneToscene(sceneState_t state, SceneBase* scene, bool push) {
  if (!scene) return;
  // Otherwise the delayed screen would arrive later and replace the one shown here.
  settlePending();
  engine::Director* director = engine::Director::getInstance();
  if (!director->getRunningScene() && !director->getNextScene()) {
    director->runWithScene(scene);
  } else if (push) {
    PushState(scene);
    return;
  } else {
    detachShareLayers(m_current);
    director->replaceScene(scene);
  }
  m_current = scene;
  m_state = state;
  engine::TextureCache::instance().removeUnusedTextures();
}

// Swaps only the screen on top: the stack stays as it is, so PopState still leads back to the
// screens covered before.
void SceneMgr::ReplaceTop(SceneBase* scene) {
  if (!scene) return;
  engine::Director* director = engine::Director::getInstance();
  settlePending();
  detachShareLayers(m_current);
  if (!director->getRunningScene() && !director->getNextScene())
    director->runWithScene(scene);
  else
    director->replaceScene(scene);
  m_current = scene;
  m_state = scene->GetSceneState();
  engine::TextureCache::instance().removeUnusedTextures();
}

void SceneMgr::PushState(SceneBase* scene) {
  if (!scene) return;
  sceneState_t state = scene->GetSceneState();
  // A screen of the state already showing is not pushed, and the stack stays unchanged.
  if (state == m_state) return;
  // A delayed switch still pending happens first, so the pushed screen covers the screen switched to.
  settlePending();
  m_state = state;
  if (m_current) {
    // After a settled switch the current screen is the one switched to, so that is what a later
    // PopState returns to.
    m_stack.push_back(m_current);
    detachShareLayers(m_current);
  }
  engine::Director::getInstance()->pushScene(scene);
  m_current = scene;
}

void SceneMgr::PopState(bool resume) {
  // The bottom screen is never popped, as it has no entry in the stack.
  if (m_stack.empty()) return;
  settlePending();
  SceneBase* top = m_stack.back();
  m_stack.pop_back();
  sceneState_t before = m_state;
  m_current = top;
  m_state = top->GetSceneState();
  if (m_state == before) return;
  // Runs while the covering screen is still on the stage, thus before the uncovered one enters it
  // again.
  if (resume) top->Resume();
  engine::Director::getInstance()->popScene();
}

// Goes back one screen at a time, so those in between are resumed too: with Main and BaoGuo under
// Skill, BaoGuo gets its Resume first and then Main. PopState removes one entry per call, which
// ends the loop.
void SceneMgr::PopToRoot() {
  while (!m_stack.empty()) PopState(true);
}

// Asks the current screen rather than m_state. Without a screen the result is -1, which differs
// from SS_None, whose value is 7.
sceneState_t SceneMgr::GetCurrentSceneState() { return m_current ? m_current->GetSceneState() : -1; }
