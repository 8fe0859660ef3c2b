/*
 * One row of the rank exchange list, which works in two ways depending on the number given to
 * setRankData. Zero makes it the row that exchanges score, and another number makes it the reward
 * for reaching that rank. The number is kept in m_milestone, and the button handler uses it to
 * choose the request. The host must be set before setRankData, which reads score and best rank
 * from it.
 */
#include "game/Layer/ExchangeItem.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/RankItem.h"

namespace {

const char* text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

struct Milestone {
  int rank;
  int amount;
};
constexpr Milestone kMilestones[] = {{1000, 300}, {500, 300}, {200, 300}, {100, 300},
                                     {50, 300},   {10, 600},  {1, 600}};

}  // namespace

ExchangeItem* ExchangeItem::create() { return engine::createAutoreleased<ExchangeItem>(); }

ExchangeItem::~ExchangeItem() {
  if (MessageCenter::peekInstance()) MessageCenter::getInstance()->removeAllObservers(this);
}

bool ExchangeItem::init() {
  if (!engine::Panel::init()) return false;
  // The row layout has to be loaded first, since the lookups below search its widgets by name and
  // skip those they do not find.
  RankItem::loadRow(this, "rank_item_exchange.json");
  if (engine::Widget* score = getWidgetByName("txt_score")) score->setVisible(false);
  if (auto* item = dynamic_cast<engine::ImageView*>(getWidgetByName("img_item")))
    item->loadTexture(TextFormat::format("XHP%dx.png", {6072}));
  for (const char* name : {"txt_name", "txt_des"})
    if (auto* label = dynamic_cast<engine::LabelWidget*>(getWidgetByName(name))) {
      label->setFontName("res/minijian.ttf");
      ViewHelper::addTextBorder(label);
    }
  m_button = dynamic_cast<engine::Button*>(getWidgetByName("btn_exchange"));
  if (m_button) m_button->addReleaseEvent(this, widget_selector(ExchangeItem::onBtnExchangeClick));
  return true;
}

// Looks for an exact match: 10 gives 600, 50 gives 300, and a rank that is not listed, such as 20,
// gives 0.
int ExchangeItem::milestoneAmount(int milestone) {
  for (const Milestone& m : kMilestones)
    if (m.rank == milestone) return m.amount;
  return 0;
}

void ExchangeItem::setLabel(const char* name, const std::string& value) {
  if (auto* label = dynamic_cast<engine::LabelWidget*>(getWidgetByName(name))) label->setText(value);
}

void ExchangeItem::setRankData(int milestone) {
  m_milestone = milestone;
  const RankItem::Host* screen = m_host;
  if (milestone == 0) {
    setLabel("txt_name", text("A544"));
    // The integer division drops a remainder too small for one more exchange. Without a host the
    // count is 0.
    setLabel("txt_des", TextFormat::format(text("A543"), {(screen ? screen->getScore() : 0) / kScorePerExchange}));
    if (m_button) m_button->setTouchEnabled(true);
    // Only the score row listens for this reply, so the milestone rows keep their text.
    MessageCenter::getInstance()->observe(this, msgkey::kRankExchange, &ExchangeItem::onRecvScoreExchange);
    return;
  }
  // A smaller rank is better, so a best rank of 150 reaches milestone 200 but not 100. Without a
  // host nothing counts as reached.
  const bool reached = screen && milestone >= screen->getBestRank();
  if (m_button) {
    m_button->setTouchEnabled(reached);
    m_button->loadTextureNormal(reached ? "Gy126.png" : "Gy127.png");
  }
  // An amount of 0 means an unlisted milestone, and both labels then keep the text they had.
  if (const int amount = milestoneAmount(milestone)) {
    setLabel("txt_name", TextFormat::format(text("A547"), {milestone}));
    setLabel("txt_des", TextFormat::format(text("A548"), {milestone, amount}));
  }
}

// The reply's content is not read; any answer sets the shown count to 0.
void ExchangeItem::onRecvScoreExchange(const game::m_ranks_exchange*) { setLabel("txt_des", TextFormat::format(text("A543"), {0})); }

void ExchangeItem::onBtnExchangeClick(engine::Ref*) {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3);
  // The rank is not tested here; setRankData has already switched off touch on a milestone that is
  // not reached.
  if (m_milestone == 0)
    Client::getInstance()->request_ranks_exchange();
  else
    Client::getInstance()->request_ranks_gift(m_milestone);
}
