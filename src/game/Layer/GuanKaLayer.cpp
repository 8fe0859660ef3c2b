/*
 * Shows one stage's dialog and starts a single fight or a sweep of the stage from it.
 * setGuanKaInfo has to name the stage before the layer enters, because fill runs from onEnter and
 * nowhere else. What is shown comes from CDataManager, PlayerRecord and DataContainer; a start
 * goes the other way: stage and mode are stored in DataContainer, the request is sent and the
 * dialog removes itself. While it is open, two messages keep the sweep button, the clock and the
 * attempts up to date, guided by m_coolDown, m_sweepAllowed and m_alertType.
 */
#include "game/Layer/GuanKaLayer.h"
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
#include "core/Record/Equipment.h"
#include "core/Record/Helper.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/cLevel.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "game/Common/Alert.h"
#include "game/Common/AlertTrueOrCancel.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/GuideLayer.h"
#include "game/SLayer/MessageLayer.h"

namespace {

using screen::click;

std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

PlayerRecord* record() { return PlayerRecord::GetSingletonPtr(); }

// Stars 2 to 6 map to S_wk7.png up to S_wk11.png. A star outside that range, or missing data,
// falls back to 2, so the name stays within these five pictures.
std::string starFrame(int id) {
  CDataManager* data = CDataManager::Instance();
  int star = data ? data->GetStartById(id) : 2;
  if (star < 2 || star > 6) star = 2;
  return TextFormat::format("S_wk%d.png", {star + 5});
}

// Does nothing when the widget is missing or is no label, so callers can pass a lookup's result
// straight in. The yellow style also sets the font size to 25; without it the layout's size stays.
void setLabel(engine::Widget* w, const std::string& value, const char* font, bool yellow) {
  auto* label = dynamic_cast<engine::LabelWidget*>(w);
  if (!label) return;
  label->setFontName(font);
  if (yellow) {
    label->setFontSize(25);
    label->setColor(engine::Color3B(255, 255, 0));
  }
  label->setText(value);
  ViewHelper::addTextBorder(label);
}

}  // namespace

GuanKaLayer* GuanKaLayer::create() { return engine::createAutoreleased<GuanKaLayer>(); }

GuanKaLayer::GuanKaLayer() {
  // Registered here and not in onEnter, so a message can come before any widget exists; both
  // handlers test their widgets for that reason.
  MessageCenter* hub = MessageCenter::getInstance();
  hub->observe(this, msgkey::kStageCoolDown, &GuanKaLayer::onRecvTime);
  hub->observe(this, msgkey::kStageAttemptsReset, &GuanKaLayer::onChangZhang);
}

// Needed besides onExit, because the constructor registers the observers and a layer can be
// destroyed without ever having entered.
GuanKaLayer::~GuanKaLayer() { MessageCenter::getInstance()->removeAllObservers(this); }

bool GuanKaLayer::init() {
  if (!engine::UILayer::init()) return false;
  setTouchPriority(kTouchPriority);
  engine::Size win = engine::Director::getInstance()->getWinSize();
  addChild(engine::ColorLayer::create(engine::Color4B(0, 0, 0, 175), win.width, win.height), -1);
  return true;
}

// Returns true whatever the base class answers, so the dialog claims each touch offered to it.
bool GuanKaLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

void GuanKaLayer::setGuanKaInfo(int chapterIndex, int stageIndex) {
  m_chapter = chapterIndex;
  m_stageIndex = stageIndex;
  const subLevel* s = stage();
  // Without a stage the id is 0, which isCleared treats as not cleared and OnTouchFight refuses.
  m_stageId = s ? s->id : 0;
}

// Both indexes count differently from the tables: chapter 2 with stage index 4 asks for level 201
// and its sub-level 5. The result can be null, and callers have to check it.
const subLevel* GuanKaLayer::stage() const {
  CDataManager* data = CDataManager::Instance();
  cLevelItem* chapter = data ? data->GetLevel(m_chapter * 100 + 1) : nullptr;
  return chapter ? chapter->GetSubLevel(m_stageIndex + 1) : nullptr;
}

// A stage without a counter has not been tried, so it counts as 0. The counters are read afresh on
// each call, which lets onChangZhang pick up a reset.
int GuanKaLayer::getCoutnterNum(int stageId) {
  DataContainer* container = DataContainer::getInstance();
  for (const taskCounter& c : container->getTaskCounter())
    if (c.task_type == stageId) return c.num;
  return 0;
}

// Relies on stage ids growing with progress: with a recorded 205, stage 203 is cleared and 206 is
// not. The first test keeps id 0, no stage, from passing.
bool GuanKaLayer::isCleared() const { return m_stageId > 0 && m_stageId <= record()->getTaskType(); }

// Searches the copy of the tasks that onEnter takes; a stage without an entry counts as rank 3.
int GuanKaLayer::rank() const {
  for (const task& t : m_tasks)
    if (t.task_type == m_stageId) return t.rank;
  return 3;
}

void GuanKaLayer::onEnter() {
  engine::UILayer::onEnter();
  if (m_layout) return;
  // Copied before fill, because showStars asks rank, which searches this list.
  m_tasks = DataContainer::getInstance()->getTask();
  m_layout = engine::LayoutReader::widgetFromFile(ResManager::GetSingletonPtr()->GetJsonPath("ChuangGuanDetail.json"));
  if (!m_layout) return;
  engine::Size win = engine::Director::getInstance()->getWinSize();
  m_layout->setPosition(0, win.height / 2 - m_layout->getSize().height);
  addWidget(m_layout);
  fill();
}

void GuanKaLayer::onExit() {
  MessageCenter::getInstance()->removeAllObservers(this);
  engine::UILayer::onExit();
}

void GuanKaLayer::fill() {
  const subLevel* s = stage();
  if (!s) return;
  // No null checks are needed here: stage() has just found its result through this same manager
  // and chapter.
  CDataManager* data = CDataManager::Instance();
  cLevelItem* chapter = data->GetLevel(m_chapter * 100 + 1);
  const int used = getCoutnterNum(s->id);
  // Attempts used up: the stamp is shown and, at the end of this method, the sweep button is taken
  // away.
  const bool exhausted = used >= s->dailyLimit;

  setLabel(getWidgetByName("levelDes"), chapter->GetTextDetail(s->kind), "res/minijian.ttf", false);
  if (auto* des = dynamic_cast<engine::LabelWidget*>(getWidgetByName("levelDes"))) des->setFontSize(25);
  setLabel(getWidgetByName("lb_exp"), TextFormat::format("%d", {s->exp}), "Microsoft YaHei", true);
  setLabel(getWidgetByName("lb_times"), TextFormat::format("%d/%d", {used, s->dailyLimit}), "Microsoft YaHei", true);
  setLabel(getWidgetByName("lb_gold"), TextFormat::format("%d", {s->coin}), "Microsoft YaHei", true);
  setLabel(getWidgetByName("lb_Level"), TextFormat::format("%d", {s->level}), "Microsoft YaHei", true);
  if (auto* strength = dynamic_cast<engine::LabelWidget*>(getWidgetByName("lb_tili"))) {
    strength->setFontName("Microsoft YaHei");
    strength->setFontSize(25);
    strength->setColor(engine::Color3B(255, 255, 0));
    ViewHelper::addTextBorder(strength);
  }
  setLabel(getWidgetByName("guanka_name"), chapter->GetText(s->kind), "res/minijian.ttf", false);
  for (const char* name : {"Label_tili", "Label_chishu", "Label_jianyi", "Label_huode", "Label_jilu"})
    if (auto* label = dynamic_cast<engine::LabelWidget*>(getWidgetByName(name))) label->setFontName("res/minijian.ttf");

  // -1 marks an empty slot: a stage with one reward gives {rewards[0], -1}, and the second picture
  // is hidden below.
  const int drops[2] = {s->rewardCount > 0 ? s->rewards[0] : -1, s->rewardCount > 1 ? s->rewards[1] : -1};
  engine::Widget* dropViews[2] = {getWidgetByName("iv_tiem1"), getWidgetByName("iv_item2")};
  for (int i = 0; i < 2; ++i) {
    auto* view = dynamic_cast<engine::ImageView*>(dropViews[i]);
    if (!view) continue;
    if (drops[i] == -1) {
      view->setVisible(false);
      continue;
    }
    std::string picture;
    Equipment::GetSName(drops[i], picture);
    view->loadTexture(picture);
    // The frame is added beside the picture, under the same parent, so it can take over the
    // picture's position unchanged.
    engine::ImageView* frame = engine::ImageView::create(starFrame(drops[i]));
    frame->setName(TextFormat::format("drop_frame%d", {i}));
    frame->setPosition(view->getPosition());
    frame->setScale(0.7f);
    if (view->getParent()) view->getParent()->addChild(frame, 19);
  }
  // The caption goes only when both slots are empty; a single drop still needs it.
  if (drops[0] == -1 && drops[1] == -1)
    if (engine::Widget* jilu = getWidgetByName("Label_jilu")) jilu->setVisible(false);

  if (engine::Widget* close = getWidgetByName("closeBtn")) {
    close->setTouchEnabled(true);
    close->addReleaseEvent(this, widget_selector(GuanKaLayer::onTouchClose));
  }
  m_fightButton = dynamic_cast<engine::Button*>(getWidgetByName("zhanBtn"));
  if (m_fightButton) {
    m_fightButton->setTouchEnabled(true);
    m_fightButton->addReleaseEvent(this, widget_selector(GuanKaLayer::OnTouchFight));
    m_fightButton->setTitleFontName("res/hkktl_W9.ttf");
    if (m_fightButton->getTitleRenderer()) ViewHelper::addTextBorder(m_fightButton->getTitleRenderer());
  }
  m_stamp = dynamic_cast<engine::ImageView*>(getWidgetByName("imageYanBao"));
  if (m_stamp) m_stamp->setVisible(exhausted);
  showStars();
  if (auto* sweepLabel = dynamic_cast<engine::LabelWidget*>(getWidgetByName("Label_lianzhan"))) {
    sweepLabel->setFontName("res/hkktl_W9.ttf");
    ViewHelper::addTextBorder(sweepLabel);
  }

  m_sweepButton = dynamic_cast<engine::Button*>(getWidgetByName("bt_lianzhan"));
  // Three cases: a stage not yet cleared greys the button out, a cleared one with attempts left
  // enables it, and a cleared but exhausted one is greyed here and hidden further down.
  // m_sweepAllowed false also keeps onRecvTime from showing the clock.
  if (m_sweepButton) {
    if (!isCleared()) {
      m_sweepButton->setTouchEnabled(false);
      m_sweepButton->loadTextureNormal("Gy127.png");
      m_sweepButton->loadTexturePressed("Gy127.png");
      m_sweepAllowed = false;
    } else {
      // Bound even when the attempts are used up, because onChangZhang later shows and enables the
      // button without binding a handler.
      m_sweepButton->addReleaseEvent(this, widget_selector(GuanKaLayer::onBtnLianzhanClick));
      if (!exhausted) {
        m_sweepButton->setTouchEnabled(true);
      } else {
        m_sweepButton->loadTextureNormal("Gy127.png");
        m_sweepButton->loadTexturePressed("Gy127.png");
      }
    }
  }
  m_timeLabel = dynamic_cast<engine::LabelWidget*>(getWidgetByName("timeLable"));
  // Stays hidden until onRecvTime brings a cool-down to show.
  if (m_timeLabel) m_timeLabel->setVisible(false);
  if (exhausted && m_sweepButton) {
    m_sweepButton->setVisible(false);
    m_sweepButton->setTouchEnabled(false);
    m_sweepAllowed = false;
  }
}

// The stars' row on the dialog's title line (the dialog fills the upper half of its layout, so that
// its fight button lies where the tutorial points at it).
constexpr float kStarRowY = 903;

// Stars show only on a cleared stage, as many as the rank. One star moves to x 467; two stand side
// by side from x 450, so with a width of 40 they lie at 450 and 490. Rank 3 keeps the layout's
// places.
void GuanKaLayer::showStars() {
  engine::Widget* stars[3] = {getWidgetByName("star1"), getWidgetByName("star2"), getWidgetByName("star3")};
  const bool cleared = isCleared();
  const int r = rank();
  for (int j = 0; j < 3; ++j) {
    if (!stars[j]) continue;
    stars[j]->setVisible(cleared && j < r);
    if (!cleared) continue;
    if (r == 1 && j == 0) stars[j]->setPosition(467, kStarRowY);
    if (r == 2) stars[j]->setPosition(450 + static_cast<float>(j) * stars[j]->getContentSize().width, kStarRowY - 1);
  }
}

// Lets go of the widgets before the dialog leaves, so that a cool-down or reset message arriving
// after that finds null pointers and changes no widget.
void GuanKaLayer::forgetWidgets() {
  m_sweepButton = nullptr;
  m_fightButton = nullptr;
  m_timeLabel = nullptr;
  m_stamp = nullptr;
  m_layout = nullptr;
}

void GuanKaLayer::onTouchClose(engine::Ref*) { removeFromParent(); }

void GuanKaLayer::buyTili() { Client::getInstance()->request_need_stregth(); }

// Checks run in a fixed order: a valid stage, strength, a stage no further than the next one after
// the player's progress, then the daily limit. Only when all pass is the fight requested. The
// stage id is stored in DataContainer before the checks, so it is set even when the fight is
// refused.
void GuanKaLayer::OnTouchFight(engine::Ref*) {
  click();
  DataContainer* container = DataContainer::getInstance();
  container->setPassLv(m_stageId);
  const subLevel* s = stage();
  if (m_stageId < 1 || !s) return;
  if (record()->getFightPowerNum() < 1) {
    buyTili();
    return;
  }
  if (m_stageId > Helper::getNextTaskByTaskType(record()->getTaskType())) return;
  if (getCoutnterNum(m_stageId) >= s->dailyLimit) {
    // Type and stage are kept for onTouchOK, which runs only after the player confirms; type 0 is
    // also the one onChangZhang answers to.
    m_alertType = 0;
    m_alertStage = m_stageId;
    addAlert(text("A468"));
    return;
  }
  container->setPassMaxLv(m_chapter);
  container->setIsLianZhan(false);
  forgetWidgets();
  Client::getInstance()->request_tasks(m_stageId, false);
  LoadingLayer::show(1);
  GuideLayer::getInstance()->close(3);
  GuideLayer::getInstance()->startGuide(4);
  GuideLayer::getInstance()->close(14);
  GuideLayer::getInstance()->startGuide(15);
  // Comes last, since removal may destroy the layer.
  removeFromParent();
}

void GuanKaLayer::onBtnLianzhanClick(engine::Ref*) {
  click();
  const subLevel* s = stage();
  if (!s) return;
  // The cool-down is tested before strength and attempts. Up to VIP level 5 the player only gets a
  // message; from level 6 on an alert of type 1 names a price and waits for confirmation.
  if (m_coolDown >= 1) {
    if (record()->getVipLevel() <= 5) {
      MessageLayer::show(text("A426"), MessageLayer::kMessageNormal);
      return;
    }
    m_alertType = 1;
    m_alertStage = m_stageId;
    addAlert(TextFormat::format(text("A427"), {kCoolDownEndPrice}));
    return;
  }
  const int strength = record()->getFightPowerNum();
  if (strength < 1) {
    buyTili();
    return;
  }
  const int used = getCoutnterNum(m_stageId);
  if (used >= s->dailyLimit) {
    m_alertType = 0;
    m_alertStage = m_stageId;
    addAlert(text("A468"));
    return;
  }
  DataContainer* container = DataContainer::getInstance();
  container->setPassLv(m_stageId);
  container->setPassMaxLv(m_chapter);
  container->setIsLianZhan(true);
  // The sweep takes the smallest of its cap, the attempts left and the strength. With a limit of
  // 10, 4 used and strength 8, that is 6 unless kMaxSweep is lower. The checks above make sure
  // that attempts and strength are at least 1 here.
  container->setLianNum(std::min({kMaxSweep, s->dailyLimit - used, strength}));
  Client* client = Client::getInstance();
  client->request_tasks(m_stageId, true);
  client->request_tasks_index();
  removeFromParent();
}

// Sends the type and stage saved when the alert was opened, so those fields must be set before
// addAlert is called.
void GuanKaLayer::onTouchOK() {
  DataContainer::getInstance()->setClearType(m_alertType);
  Client::getInstance()->request_nowait(m_alertType, m_alertStage);
}

// The alert gets a host layer of its own at order 10, above the dialog's contents. Confirming
// calls onTouchOK; no second callback is passed.
void GuanKaLayer::addAlert(const std::string& message) {
  engine::Layer* alertLayer = engine::Layer::create();
  alertLayer->setName("alert_layer");
  addChild(alertLayer, 10);
  kiro::Alert::setAlertLayer(alertLayer);
  kiro::AlertTrueOrCancel* alert =
      kiro::AlertTrueOrCancel::create(this, alert_selector(GuanKaLayer::onTouchOK), nullptr);
  if (!alert) return;
  engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::Label* content = engine::Label::create(message, "res/minijian.ttf", 28, engine::Size(480, 160),
                                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
  content->setPosition(win.width / 2, win.height / 2);
  ViewHelper::addTextBorder(content);
  alert->addContent(content);
  alert->showAlert();
}

// The value is stored before any widget is tested, because onBtnLianzhanClick and onChangZhang
// rely on it even when there is no clock to draw. Only a negative value hides the clock and gives
// a cleared stage's button its normal pictures back; 0 is still drawn as a time.
void GuanKaLayer::onRecvTime(const int* payload) {
  if (!payload) return;
  m_coolDown = *payload;
  if (m_coolDown < 0) {
    if (m_timeLabel) m_timeLabel->setVisible(false);
    if (isCleared() && m_sweepButton) {
      m_sweepButton->loadTextureNormal("Gy57.png");
      m_sweepButton->loadTexturePressed("Gy57_P.png");
    }
    return;
  }
  // A stage that cannot be swept, being uncleared or out of attempts, shows no clock, though
  // m_coolDown is already up to date.
  if (!m_timeLabel || !m_sweepAllowed) return;
  std::string time;
  Helper::getTimeString(m_coolDown, time);
  m_timeLabel->setVisible(true);
  m_timeLabel->setFontName("res/minijian.ttf");
  m_timeLabel->setFontSize(28);
  m_timeLabel->setText(time);
  if (m_sweepButton) {
    m_sweepButton->loadTextureNormal("Gy127.png");
    m_sweepButton->loadTexturePressed("Gy127.png");
  }
}

// Acts only if the last alert was of type 0, the one about used-up attempts. The label shows what
// DataContainer holds at this moment, so the counters have to be reset before the message is sent.
void GuanKaLayer::onChangZhang(const int*) {
  if (m_alertType != 0 || !m_layout) return;
  const subLevel* s = stage();
  if (!s) return;
  if (auto* times = dynamic_cast<engine::LabelWidget*>(getWidgetByName("lb_times")))
    times->setText(TextFormat::format("%d/%d", {getCoutnterNum(m_stageId), s->dailyLimit}));
  if (m_stamp) m_stamp->setVisible(false);
  // fill cleared this flag when the attempts ran out; setting it again lets onRecvTime show the
  // clock.
  if (isCleared()) m_sweepAllowed = true;
  if (!m_sweepButton) return;
  m_sweepButton->setVisible(true);
  m_sweepButton->setTouchEnabled(true);
  // During a cool-down the button looks grey but stays touchable, so a tap still reaches the
  // message or the price alert in onBtnLianzhanClick.
  if (m_coolDown < 1) {
    m_sweepButton->loadTextureNormal("Gy57.png");
    m_sweepButton->loadTexturePressed("Gy57_P.png");
  } else {
    m_sweepButton->loadTextureNormal("Gy127.png");
    m_sweepButton->loadTexturePressed("Gy127.png");
  }
}
