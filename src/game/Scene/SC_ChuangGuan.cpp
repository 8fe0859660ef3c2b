/*
 * Drives chapter selection and the replies that change stage progress. Stage ids are chapter index
 * * 100 + position, so id / 100 gives the chapter, while drink entries count chapters from 1.
 * addMaixLevel builds the strip from the player's record, initHero selects a chapter, and addLevel
 * copies the task list and redraws the map from it. onRecvTask compares a reply with the old
 * record before moving it forward, then pushes the battle and queues messages that come back to
 * handlers registered in the constructor.
 */
#include "game/Scene/SC_ChuangGuan.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Helper.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/cLevel.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/ToastLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/BuyTiZhanlayer.h"
#include "game/Layer/ChuangGuanGift.h"
#include "game/Layer/FightResult.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/LevelsLayer.h"
#include "game/Layer/StoryLayer.h"
#include "game/SLayer/CPlayerInfoLayer.h"
#include "game/SLayer/SelfInfoBoardLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/FightScene.h"
#include "game/Scene/SceneMgr.h"
#include "protobuf/game.pb.h"

namespace {

const engine::Color3B kLocked(50, 50, 50);
const engine::Color3B kCurrent(255, 241, 83);
const engine::Color3B kOpen(104, 29, 3);

using screen::click;

PlayerRecord* record() { return PlayerRecord::GetSingletonPtr(); }
DataContainer* container() { return DataContainer::getInstance(); }

int nextStage() { return Helper::getNextTaskByTaskType(record()->getTaskType()); }

}  // namespace

SC_ChuangGuan* SC_ChuangGuan::create() { return engine::createAutoreleased<SC_ChuangGuan>(); }

std::string SC_ChuangGuan::chapterButtonName(int chapterIndex) {
  return TextFormat::format("btn_chapter%d", {chapterIndex});
}

// Registering here rather than in onEnter means that a return from a pushed battle does not
// register the handlers a second time.
SC_ChuangGuan::SC_ChuangGuan() {
  MessageCenter* hub = MessageCenter::getInstance();
  hub->observe(this, msgkey::kTaskList, &SC_ChuangGuan::onRecvTaskTasks);
  hub->observe(this, msgkey::kStageResult, &SC_ChuangGuan::onRecvTask);
  hub->observe(this, msgkey::kMeal, &SC_ChuangGuan::onRecvDrinkScuss);
  hub->observe(this, msgkey::kTaskNoWait, &SC_ChuangGuan::onRecvClear);
  hub->addObserver(this, msgkey::kStageGifts, &SC_ChuangGuan::addFightGift);
  hub->observe(this, msgkey::kStrengthNeed, &SC_ChuangGuan::onRecvNeedGold);
  hub->addObserver(this, msgkey::kChapterStory, &SC_ChuangGuan::onShowGuanStory);
}

bool SC_ChuangGuan::init() {
  if (!SceneBase::init()) return false;
  engine::Sprite* background = engine::Sprite::create("BG2.png");
  if (background) {
    background->setAnchorPoint(engine::Point(0, 0));
    addChild(background, -2);
  }
  m_panel = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("ChuangGuan.json"));
  m_panel->setTouchPriority(kPanelTouchPriority);
  addChild(m_panel.get());
  if (engine::Widget* bg = m_panel->GetUIWidget("lv_bg")) ViewHelper::attachTo(bg, ViewHelper::kAttachToCenter);
  m_strip = dynamic_cast<engine::ScrollView*>(m_panel->GetUIWidget("dp_selectLvl"));
  addMaixLevel();
  m_panel->setPositionY(0);
  if (m_strip) m_strip->setDirection(engine::ScrollDirection::Horizontal);
  ViewHelper::attachTo(m_panel.get(), ViewHelper::kAttachToCenter);
  return true;
}

void SC_ChuangGuan::onEnter() {
  SceneBase::onEnter();
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  shared->AddLayer(this, ShareLayerManager::kSelfInfoBoard, engine::Point(0, 0), 0);
  if (m_lastFought == 0) {
    Client::getInstance()->request_tasks_index();
    for (int step : {2, 13, 22, 64}) GuideLayer::getInstance()->startGuide(step);
  }
  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 2);
  ViewHelper::attachTo(shared->GetLayer(ShareLayerManager::kSelfInfoBoard), ViewHelper::kAttachToTop);
}

void SC_ChuangGuan::onExit() {
  // The overlay manager may already be gone at teardown: do not build a new one for a dying screen.
  if (ShareLayerManager::peekInstance()) ShareLayerManager::GetSingletonPtr()->RemoveChild(this, -1);
  SceneBase::onExit();
}

// The bounds check lets callers pass m_shown while it is still -1, or m_shown + 1 when the last
// chapter is shown; both give null.
engine::LabelWidget* SC_ChuangGuan::getChapterLabel(int i) const {
  return i >= 0 && i < static_cast<int>(m_labels.size()) ? m_labels[static_cast<size_t>(i)] : nullptr;
}

int SC_ChuangGuan::lastStageOf(int chapterIndex) const {
  CDataManager* data = CDataManager::Instance();
  cLevelItem* chapter = data ? data->GetLevel(chapterIndex * 100 + 1) : nullptr;
  return chapter && chapter->GetSubLevelNum() > 0 ? chapter->GetStages().back().id : 0;
}

void SC_ChuangGuan::addMaixLevel() {
  if (!m_strip) return;
  m_strip->removeAllChildrenWithCleanup(true);
  // The labels go away with the buttons removed above, and m_labels holds plain pointers, so both
  // must be emptied together.
  m_labels.clear();
  CDataManager* data = CDataManager::Instance();
  const int chapters = data ? data->GetLevelNum() : 0;
  m_strip->setInnerContainerSize(engine::Size(static_cast<float>(chapters * 180), 90));
  const int next = nextStage();
  // Rounds down to the first stage of the chapter: next = 205 gives cur = 201. Chapters starting
  // at 1, 101 and 201 are then open, 301 is locked, and m_highest ends as 2.
  const int cur = next - next % 100 + 1;
  for (int i = 0; i < chapters; ++i) {
    const int r = 1 + 100 * i;
    cLevelItem* chapter = data->GetLevel(r);
    engine::Button* button = engine::Button::create();
    button->setName(chapterButtonName(i));
    button->loadTextures("Gy124.png", "Gy128.png", "Gy127.png");
    button->setScale9Enabled(true);
    button->setSize(engine::Size(177, 79));
    button->setTag(kChapterTagBase + i);
    button->setPosition(static_cast<float>(93 + 180 * i), 46);
    engine::LabelWidget* label = engine::LabelWidget::create();
    label->setName(TextFormat::format("txt_chapter%d", {i}));
    label->setFontName("res/hkktl_W9.ttf");
    label->setFontSize(25);
    label->setText(chapter ? chapter->GetText() : std::string());
    button->addChild(label);
    if (r > next) {
      button->loadTextureNormal("Gy127.png");
      button->setPressedActionEnabled(false);
      button->setTouchEnabled(false);
      label->setColor(kLocked);
    } else {
      m_highest = i;
      button->loadTextureNormal("Gy124.png");
      button->setTouchEnabled(true);
      label->setColor(r == cur ? kCurrent : kOpen);
    }
    button->addReleaseEvent(this, widget_selector(SC_ChuangGuan::onChapter));
    m_strip->addChild(button);
    m_labels.push_back(label);
  }
  // Brings the chapter before the highest open one near the left edge: m_highest = 3 gives an
  // offset of -358.
  if (m_highest > 0) m_strip->jumpToPosition(engine::Point(static_cast<float>(-(m_highest - 1) * 179), 0));
}

void SC_ChuangGuan::onChapter(engine::Ref* sender) {
  click();
  if (auto* button = dynamic_cast<engine::Widget*>(sender)) initHero(button->getTag() - kChapterTagBase);
}

// Selecting the chapter already shown does nothing, not even a redraw, so code that changed stage
// data calls addLevel itself. The old label is recoloured before m_shown moves, because its index
// is still needed.
void SC_ChuangGuan::initHero(int i) {
  if (i == m_shown) return;
  if (engine::LabelWidget* previous = getChapterLabel(m_shown)) previous->setColor(kOpen);
  if (engine::LabelWidget* chosen = getChapterLabel(i)) chosen->setColor(kCurrent);
  m_shown = i;
  addLevel();
}

void SC_ChuangGuan::addLevel() {
  // This snapshot is renewed only here, and must be renewed before isHaveDirnk reads it below.
  m_tasks = container()->getTask();
  if (!m_levels) {
    m_levels = LevelsLayer::create();
    addChild(m_levels);
    m_levels->setPositionY(100);
  }
  m_levels->initWithLevel(m_shown, nextStage(), isHaveDirnk(m_shown), getDriankNum(m_shown));
}

// Answers true only for a chapter below the highest open one, or for the highest once the next
// stage lies past its last stage. One task of the chapter in the snapshot, or a drink entry
// numbered a + 1, is then enough. The completeness test reads m_shown, so a is expected to be the
// shown chapter, as addLevel passes it.
bool SC_ChuangGuan::isHaveDirnk(int a) const {
  const bool complete = lastStageOf(m_shown) < nextStage() && a == m_highest;
  if (a < m_highest || complete) {
    for (const task& t : m_tasks)
      if (t.task_type / 100 == a) return true;
    for (const taskDrink& d : container()->getTaskDrink())
      if (d.stage == a + 1) return true;
  }
  return false;
}

int SC_ChuangGuan::getDriankNum(int a) const {
  for (const taskDrink& d : container()->getTaskDrink())
    if (d.stage == a + 1) return d.num;
  return 0;
}

// Adds a drink entry when the stage counts as upgraded and no other stage of its chapter is in
// m_tasks. It works on the snapshot taken before the reply, so it has to run before addLevel. With
// flag false, stage 203 listed alone for chapter 2 calls addTaskDrink(3, 10); if 205 is listed
// too, nothing is added. A true flag counts the stage even when it is not listed.
void SC_ChuangGuan::changeDrinkData(int stage, bool flag) {
  const int c = stage / 100;
  bool upgraded = flag;
  bool others = false;
  for (const task& t : m_tasks) {
    if (t.task_type == stage) upgraded = true;
    else if (t.task_type / 100 == c) others = true;
  }
  if (upgraded && !others) container()->addTaskDrink(c + 1, 10);
}

// The stage and the sweep flag come from the container, not from the reply. A sweep skips the
// result panel, the progress update and the battle. A fight with rank 0 leaves the progress alone
// but is still pushed.
void SC_ChuangGuan::onRecvTask(const game::m_tasks_create* payload) {
  if (!payload) return;
  const auto& reply = *payload;
  DataContainer* c = container();
  const int s = c->getpassLv();
  m_lastFought = s;
  m_sweep = c->getIsLianZhan();
  LoadingLayer::close();
  GuideLayer::getInstance()->close(12);

  const game::Battle& battle = reply.battle();
  const int rank = battle.rank();
  c->setBattleReport(new game::BattleReport(battle.report()), rank);
  // Read before setTaskType below, because the fight must know whether the stage was new: last =
  // 204 with s = 205 is a first fight, s = 203 a repeat.
  const int last = record()->getTaskType();
  const int after = Helper::getNextTaskByTaskType(s);
  if (after < 2100) c->addTest(msgkey::kChapterStory);
  if (!m_sweep) {
    FightResult* result = new FightResult();
    result->addHero(true);
    addChild(result, kResultZOrder);
  }
  if (rank > 0 && !m_sweep) {
    if (s == nextStage()) {
      record()->setTaskType(s);
      c->addTask(s, rank);
      const int following = Helper::getNextTaskByTaskType(s);
      // A gap in the ids marks the end of a chapter: s = 210 followed by 301 gives step 200 +
      // 10001 = 10201, while 205 followed by 206 gives none. The step then waits for the
      // kChapterStory message.
      if (following > s + 1) {
        m_storyPending = true;
        m_storyStep = (s / 100) * 100 + 10001;
      }
      if (s / 100 != following / 100) {
        if (rank == 3) changeDrinkData(s, true);
        // The rebuild paints the newly opened chapter as current although the map still shows the
        // old one, so the next two lines swap the colours. They must fetch the labels afterwards,
        // since the rebuild replaced them.
        addMaixLevel();
        if (engine::LabelWidget* nextLabel = getChapterLabel(m_shown + 1)) nextLabel->setColor(kOpen);
        if (engine::LabelWidget* shownLabel = getChapterLabel(m_shown)) shownLabel->setColor(kCurrent);
      }
    } else if (rank == 3 && s / 100 < nextStage() / 100) {
      changeDrinkData(s, false);
    }
    c->cliectChangeTask(s, rank);
    c->changeTaskCounter(s, 1, 1);
    // Comes after the container updates so that the new snapshot is taken from the changed data.
    addLevel();
  }
  if (!m_sweep) {
    FightScene* fight = FightScene::create();
    fight->setFirstFight(!(s <= last));
    fight->setFightData(&battle, false, s <= last, false);
    SceneMgr::GetSingletonPtr()->PushState(fight);
  }
  if (c->getRenown()) c->addTest(msgkey::kRenownPopup);
  // Gifts of a fight wait in the queue; a sweep has no battle to wait for and opens them at once.
  if (reply.gifts_size() > 0 && !m_sweep) c->addTest(msgkey::kStageGifts);
  if (m_sweep) addFightGift(nullptr);
  refreshBoards();
}

void SC_ChuangGuan::refreshBoards() {
  if (!ShareLayerManager::peekInstance()) return;
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  if (auto* board = dynamic_cast<SelfInfoBoardLayer*>(shared->GetLayer(ShareLayerManager::kSelfInfoBoard)))
    board->SetPlayerData();
  if (auto* info = dynamic_cast<CPlayerInfoLayer*>(shared->GetLayer(ShareLayerManager::kPlayerInfo)))
    if (info->getParent()) info->refresh();
}

// The pending step is cleared before it is used, so each story runs once. With no step to run, the
// handler pushes the id from getTestId, which keeps an empty story message from holding up the
// queue.
void SC_ChuangGuan::onShowGuanStory(void*) {
  const bool run = m_storyPending && m_storyStep >= 1 && m_storyStep <= kLastStoryStep;
  const int step = m_storyStep;
  m_storyPending = false;
  m_storyStep = 0;
  if (run) {
    StoryLayer* story = StoryLayer::getInstance();
    story->setStoryProgress(step);
    if (engine::Node* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(story, kStoryZOrder);
    return;
  }
  MessageCenter::getInstance()->pushMessage(container()->getTestId());
}

void SC_ChuangGuan::onRecvDrinkScuss(const game::m_tasks_drink*) {
  ToastLayer::show(StringManager::GetSingletonPtr()->GetString("A445"));
  container()->removeTaskDrink(m_shown + 1);
}

void SC_ChuangGuan::onRecvClear(const game::m_tasks_nowait*) {
  DataContainer* c = container();
  const int stage = c->getpassLv();
  m_lastFought = stage;
  if (c->getCleartType() == 1) {
    // Zero does not stop a running clock at once: the tick still publishes 0 and then -1 before it
    // unschedules itself.
    m_coolDown = 0;
    record()->setGoldNum(record()->getGoldNum() - 50);
  } else if (c->getCleartType() == 0) {
    CDataManager* data = CDataManager::Instance();
    cLevelItem* chapter = data ? data->GetLevel(m_shown * 100 + 1) : nullptr;
    const subLevel* s = nullptr;
    if (chapter)
      for (const subLevel& candidate : chapter->GetStages())
        if (candidate.id == stage) s = &candidate;
    // At most 10 attempts are restored, at 10 gold each: a daily limit of 5 costs 50, a limit of
    // 20 costs 100. A stage not found in the shown chapter gives n = 0 and costs nothing.
    const int n = std::min(s ? s->dailyLimit : 0, 10);
    c->changeTaskCounter(stage, n, 0);
    record()->setGoldNum(record()->getGoldNum() - n * 10);
    MessageCenter::getInstance()->publish(msgkey::kStageAttemptsReset, &m_coolDown);
  }
  refreshBoards();
}

void SC_ChuangGuan::addFightGift(void*) {
  const fightResultData result = container()->getFightResultData();
  if ((result.result > 0 && result.giftNum > 0) || m_sweep) addChild(new ChuangGuanGift(m_sweep), kGiftZOrder);
}

void SC_ChuangGuan::onRecvNeedGold(const game::m_strengths_need* payload) {
  if (!payload) return;
  const auto& offer = *payload;
  if (offer.count() == offer.max_count()) {
    ToastLayer::show(StringManager::GetSingletonPtr()->GetString("A505"));
    return;
  }
  BuyTiZhanlayer* dialog = BuyTiZhanlayer::create();
  dialog->setDataTiLi(payload);
  addChild(dialog, kBuyZOrder);
}

void SC_ChuangGuan::onRecvTaskTasks(const game::m_tasks_index* payload) {
  if (!payload) return;
  const auto& reply = *payload;
  m_coolDown = reply.seconds();
  if (m_coolDown > 0) schedule(&SC_ChuangGuan::onCoolDownTick, 1.0);
  // After a sweep the reply only updates the clock. The sync flag likewise keeps the current map,
  // but for one reply only, as it is reset here.
  if (m_sweep) return;
  DataContainer* c = container();
  if (c->getIsSynData()) {
    c->setIsSynData(false);
    return;
  }
  initHero(m_highest);
}

// Publishes before counting down, so a start value of 2 is sent as 2, 1, 0 and -1, and the clock
// stops on -1.
void SC_ChuangGuan::onCoolDownTick(float) {
  MessageCenter::getInstance()->publish(msgkey::kStageCoolDown, &m_coolDown);
  if (m_coolDown < 0) {
    unschedule(&SC_ChuangGuan::onCoolDownTick);
    return;
  }
  --m_coolDown;
}
