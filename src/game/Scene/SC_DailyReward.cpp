/*
 * Turns taps on the cards into award requests, one at a time, and plays the turns that show the
 * results. A tap locks the cards and sends a request; the reply arrives through the MessageCenter,
 * names the prize, unlocks the cards not yet picked and starts the turn, whose end decides whether
 * the rest are revealed. The list of picks, the awaiting flag and the enabled state of the cards
 * are shared by these steps and have to change together. A failed request takes its pick back
 * through one common path.
 */
#include "game/Scene/SC_DailyReward.h"

#include <ctime>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/CDataManager.h"
#include "core/Record/ItemKind.h"
#include "core/Record/PlayerRecord.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionSpline.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ToastLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Scene/SceneMgr.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"

namespace {

constexpr int kClickSound = 3;
constexpr int kAwardReply = 113;  // the reply to the award request (its error replies carry it too)
const engine::Color3B kDimmed(191, 186, 186);
const char* const kDayHighlights[] = {"firstdayB", "secondDayB", "thirdDayB"};
const char* const kDayLabels[] = {"firstday", "secondDay", "thirdDay"};

void click() {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(kClickSound);
}

// A star count outside 2 to 6, or a missing data manager, falls back to 2, so the name stays
// between S_wk7.png and S_wk11.png; 4 stars give S_wk9.png.
std::string frameFor(int id) {
  int star = CDataManager::Instance() ? CDataManager::Instance()->GetStartById(id) : 2;
  if (star < 2 || star > 6) star = 2;
  return TextFormat::format("S_wk%d.png", {star + 5});
}

// "select0" to "select8".
std::string cardName(int i) { return TextFormat::format("select%d", {i}); }

}  // namespace

SC_DailyReward* SC_DailyReward::create() { return engine::createAutoreleased<SC_DailyReward>(); }

// The award observer is registered at construction and removed in onExit, so a reply that comes
// after leaving no longer reaches the scene.
SC_DailyReward::SC_DailyReward() : m_random(static_cast<unsigned>(std::time(nullptr))) {
  MessageCenter::getInstance()->observe(this, msgkey::kLoginAward, &SC_DailyReward::onRecvAward);
}

// The range is drawn first and the identifier second, so the six ranges are equally likely but the
// identifiers are not: one in 4010 to 4018 has a chance of 1 in 54 (6 x 9), one in 2000 to 2030
// only 1 in 186 (6 x 31).
int SC_DailyReward::drawPoolId(std::mt19937& random) {
  static const int kRanges[6][2] = {{41, 70}, {1000, 1014}, {2000, 2030}, {3000, 3030}, {4010, 4018}, {5000, 5019}};
  const int p = std::uniform_int_distribution<int>(0, 5)(random);
  return std::uniform_int_distribution<int>(kRanges[p][0], kRanges[p][1])(random);
}

void SC_DailyReward::onEnter() {
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  if (!m_layout) {
    m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("DailyReward.json"));
  }
  // The pending awards serve as the pick limit and as the day to highlight: 2 marks "secondDayB"
  // at index 1. Any other number than 1 to 3 highlights nothing but still sets the limit.
  m_allowed = record->getAward();
  if (m_allowed >= 1 && m_allowed <= 3) {
    if (auto* mark = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget(kDayHighlights[m_allowed - 1]))) {
      mark->loadTexture("MRJL2_1.png");
      mark->setScale9Enabled(true);
      mark->setSize(engine::Size(198, 85));
      mark->setPositionY(mark->getPositionY() - 12);
    }
  }
  for (const char* name : kDayLabels)
    if (auto* label = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name)))
      label->setFontName("res/hkktl_W9.ttf");
  if (!m_layout->getParent()) addChild(m_layout);

  for (int i = 0; i < kCardCount; ++i) {
    // These pointers are borrowed from the layout, which m_layout keeps alive. A card the layout
    // lacks stays null, which is why the loops that enable or reveal cards test for it.
    m_cards[i] = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget(cardName(i)));
    if (m_cards[i]) m_cards[i]->setTag(i);
  }
  if (engine::Widget* close = m_layout->GetUIWidget("CloseButton")) {
    close->setVisible(false);
    close->setEnabled(false);
  }
  ViewHelper::attachTo(m_layout, ViewHelper::kAttachToCenter);
  for (const char* name : {"jiangli_day", "SelectBatch"})
    if (engine::Widget* w = m_layout->GetUIWidget(name)) ViewHelper::attachTo(w, ViewHelper::kAttachToCenter);

  if (DataContainer::getInstance()->getDaGold() > 0) {
    StringManager* strings = StringManager::GetSingletonPtr();
    // The login gold notice always names 100, whatever the amount was.
    ToastLayer::show(TextFormat::format(std::string(strings->GetString("A639")) + strings->GetString("A641"), {100}));
  }
  SceneBase::onEnter();
}

void SC_DailyReward::MapTouchKey() {
  if (!m_layout) return;
  for (int i = 0; i < kCardCount; ++i) {
    engine::Widget* card = m_layout->GetUIWidget(cardName(i));
    if (!card) continue;
    card->setTouchEnabled(true);
    card->addReleaseEvent(this, widget_selector(SC_DailyReward::onCardPicked));
  }
  m_layout->MapRelease("CloseButton", widget_selector(SC_DailyReward::onClose), this);
}

void SC_DailyReward::onExit() {
  MessageCenter::getInstance()->removeAllObservers(this);
  SceneBase::onExit();
}

void SC_DailyReward::setAllCardsEnabled(bool enabled) {
  for (engine::ImageView* card : m_cards)
    if (card) card->setEnabled(enabled);
}

void SC_DailyReward::onCardPicked(engine::Ref* sender) {
  click();
  int index = -1;
  for (int i = 0; i < kCardCount; ++i)
    if (m_cards[i] == sender) index = i;
  // A card counts as picked only when a pick is left: the award reply turns the card picked last, so
  // a tap that asks for nothing must not move that mark.
  if (index < 0 || !m_cards[index]->isEnabled()) return;
  if (static_cast<int>(m_picked.size()) >= m_allowed) return;
  m_lastPicked = index;
  // Locking every card before the request goes out keeps a second tap from sending another, so the
  // last entry of m_picked is the pick being awaited. awardFailed relies on this when it pops that
  // entry.
  setAllCardsEnabled(false);
  m_picked.push_back(index);
  m_awaiting = true;
  Client::getInstance()->request_get_award();
}

// Enables everything first and then disables the picked ones, so m_picked must already be up to
// date: a counted pick stays locked, one popped by awardFailed opens again.
void SC_DailyReward::enableUnpicked() {
  setAllCardsEnabled(true);
  for (int picked : m_picked)
    if (m_cards[picked]) m_cards[picked]->setEnabled(false);
}

void SC_DailyReward::onRecvAward(const game::m_users_get_award* payload) {
  // Clearing m_awaiting on the first reply makes a repeated or unrequested one stop here, so a
  // card is not turned twice for one pick.
  if (!payload || m_lastPicked < 0 || !m_awaiting) return;
  m_awaiting = false;
  const auto& award = *payload;
  enableUnpicked();
  m_lastCount = award.num();
  m_lastType = award.gift_type();
  engine::ImageView* card = m_cards[m_lastPicked];
  if (!card) return;
  // The tag held the card's index until now and is overwritten with the prize. This is why
  // onCardPicked finds a card by comparing pointers and not by its tag.
  card->setTag(m_lastType);
  const int type = m_lastType;
  turn(card, [this, card, type] { showOnCard(card, type, false); }, [this] { finishTurn(); });
}

// Runs the rotation and a timed sequence side by side. After 0.75 s of the 1.5 s the card has
// swept 90 of its 180 degrees and is seen edge-on, so middle can swap the picture unnoticed; end
// runs once the sweep is complete.
void SC_DailyReward::turn(engine::ImageView* card, std::function<void()> middle, std::function<void()> end) {
  card->runAction(engine::OrbitCamera::create(kTurnSeconds, 1, 0, 0, 180, 0, 0));
  card->runAction(engine::Sequence::create({engine::DelayTime::create(kTurnSeconds / 2),
                                            engine::CallFunc::create(std::move(middle), this),
                                            engine::DelayTime::create(kTurnSeconds / 2),
                                            engine::CallFunc::create(std::move(end), this)}));
}

void SC_DailyReward::showOnCard(engine::ImageView* card, int id, bool tinted) {
  card->loadTexture(frameFor(id));
  std::string picture = CDataManager::Instance() ? CDataManager::Instance()->GetImageSById(id) : std::string();
  engine::ImageView* image = engine::ImageView::create(picture);
  image->setName("prize");
  // The card ends its half turn seen from behind, which mirrors its children; flipping the picture
  // beforehand makes it read the right way round.
  image->setFlipX(true);
  if (itemKindOf(id) == ItemKind::Skill || itemKindOf(id) == ItemKind::Souls) image->setScale(0.8f);
  image->setPosition(engine::Point(card->getSize().width / 2, card->getSize().height / 2));
  if (tinted) {
    image->setColor(kDimmed);
    card->setColor(kDimmed);
  } else if (engine::Node* parent = card->getParent()) {
    engine::ImageView* glow = engine::ImageView::create("MRJL4.png");
    glow->setOpacity(200);
    glow->setPosition(card->getPosition());
    parent->addChild(glow, 1);
  }
  card->addChild(image);
}

void SC_DailyReward::finishTurn() {
  m_random.seed(static_cast<unsigned>(std::time(nullptr)));
  // With 3 picks allowed, the turns that end while one or two are counted stop here and the player
  // goes on. m_othersShown lets the reveal start once, even if another turn ends later.
  if (static_cast<int>(m_picked.size()) < m_allowed || m_othersShown) return;
  m_othersShown = true;
  bool first = true;
  for (engine::ImageView* card : m_cards) {
    // A card still enabled is one that was not picked. It is disabled before its turn starts, so
    // it can't be tapped while it is being revealed.
    if (!card || !card->isEnabled()) continue;
    card->setEnabled(false);
    std::function<void()> end;
    if (first) end = [this] { showClose(); };  // one close button, whichever card finishes first
    first = false;
    turn(card,
         [this, card] {
           click();
           // Redraws until the prize differs from those already shown. The pool holds 136
           // identifiers and there are at most nine cards, so the loop can't run out of choices.
           int id = drawPoolId(m_random);
           while (m_drawn.count(id)) id = drawPoolId(m_random);
           m_drawn.insert(id);
           showOnCard(card, id, true);
         },
         end ? end : [] {});
  }
  if (first) showClose();  // every card was picked
  for (int i = 0; i < 3; ++i) {
    if (engine::Widget* w = m_layout->GetUIWidget(kDayHighlights[i])) w->setVisible(false);
    if (engine::Widget* w = m_layout->GetUIWidget(kDayLabels[i])) w->setVisible(false);
  }
}

void SC_DailyReward::showClose() {
  auto* close = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("CloseButton"));
  ENGINE_FOUND(close, "widget", "CloseButton");
  close->setEnabled(true);
  close->setPressedActionEnabled(true);
  close->setVisible(true);
  close->setTitleText(StringManager::GetSingletonPtr()->GetString("A46"));
  close->setTitleFontName("res/hkktl_W9.ttf");
  close->setTitleFontSize(25);
}

void SC_DailyReward::onRecvErrorMsg(const game::m_error* payload) {
  SceneBase::onRecvErrorMsg(payload);
  // The shared handler sees errors for other requests too; only one that answers the award request
  // may undo a pick.
  if (payload && payload->id() == kAwardReply) awardFailed();
}

void SC_DailyReward::onRecvNetError(void* payload) {
  SceneBase::onRecvNetError(payload);
  awardFailed();
}

void SC_DailyReward::awardFailed() {
  // Network errors arrive here whatever request failed, so without an award under way there is no
  // pick to take back.
  if (!m_awaiting) return;
  m_awaiting = false;
  engine::log("SC_DailyReward: the award request failed; the pick is not counted");
  if (!m_picked.empty()) m_picked.pop_back();
  m_lastPicked = -1;
  enableUnpicked();
  showClose();
}

void SC_DailyReward::onClose(engine::Ref*) {
  click();
  SceneMgr::GetSingletonPtr()->changeSceneTo(SS_Main, false);
}
