/*
 * Fills the widgets of a row layout from three places: the player record in init(), the host's
 * score and the rank table in setRank(), and the caller in setScore(). Widgets are looked up by
 * name at each use, and a missing one is skipped, so a partial layout still gives a row. setHost()
 * has to come before setRank(), which otherwise shows a score of 0. The refresh button only sends
 * a request; the row itself changes through its setters.
 */
#include "game/Layer/RankItemSelf.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Record/Helper.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/XmlTables.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/RankItem.h"

namespace {

const char* text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

}  // namespace

RankItemSelf* RankItemSelf::create() { return engine::createAutoreleased<RankItemSelf>(); }

bool RankItemSelf::init() {
  if (!engine::Panel::init()) return false;
  RankItem::loadRow(this, "rank_item_me.json");
  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  for (const char* name : {"txt_name", "txt_level", "txt_rank", "txt_score", "txt_score_now", "txt_tip"})
    if (auto* label = dynamic_cast<engine::LabelWidget*>(getWidgetByName(name))) {
      label->setFontName("res/minijian.ttf");
      ViewHelper::addTextBorder(label);
    }
  if (auto* name = dynamic_cast<engine::LabelWidget*>(getWidgetByName("txt_name"))) {
    name->setText(player->getName());
    name->setColor(engine::Color3B(255, 255, 255));
  }
  setLabel("txt_level", TextFormat::format("%d", {player->getLevel()}));
  if (auto* refresh = dynamic_cast<engine::Button*>(getWidgetByName("btn_refresh"))) {
    refresh->setTouchEnabled(true);
    refresh->addReleaseEvent(this, widget_selector(RankItemSelf::onBtnRefreshClick));
  }
  return true;
}

void RankItemSelf::setLabel(const char* name, const std::string& value) {
  if (auto* label = dynamic_cast<engine::LabelWidget*>(getWidgetByName(name))) label->setText(value);
}

// The rank is a digit sprite hung on the emptied label, so the old sprite must go first or two
// numbers would overlap. Without a rank table the score counts as 0 and shows "+0"; a table score
// of 50 shows "+50". The host's score is displayed but not kept in m_score.
void RankItemSelf::setRank(int rank) {
  m_rank = rank;
  if (auto* label = dynamic_cast<engine::LabelWidget*>(getWidgetByName("txt_rank"))) {
    label->setText("");
    label->removeAllChildren();
    if (engine::Sprite* digits = Helper::GetImgbyNum(rank, 0.6f)) label->addChild(digits);
  }
  XmlRankScore* scores = XmlRankScore::getInstance();
  const int s = scores ? scores->getScoreByRank(rank) : 0;
  setLabel("txt_tip", TextFormat::format(text("A537"), {10, s}));
  setLabel("txt_score_now", TextFormat::format(text("A536"), {m_host ? m_host->getScore() : 0}));
  setLabel("txt_score", TextFormat::format("+%d", {s}));
}

void RankItemSelf::setScore(int score) {
  m_score = score;
  setLabel("txt_score_now", TextFormat::format(text("A536"), {score}));
}

// Switches touch only; the button stays visible either way.
void RankItemSelf::setIsVaild(bool valid) {
  if (engine::Widget* refresh = getWidgetByName("btn_refresh")) refresh->setTouchEnabled(valid);
}

void RankItemSelf::onBtnRefreshClick(engine::Ref*) {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3);
  Client::getInstance()->request_ranks();
}
