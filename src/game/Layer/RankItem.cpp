/*
 * Fills one row of the ranking and turns presses on it into client requests. init loads the layout
 * and keeps the back picture and the action button; setPlayer has to follow, since it stores the
 * id, name, rank and kind that the handlers send or test. The action button fights or views
 * depending on the kind, and a tap on the back opens a menu for that player. The row's own
 * handlers do nothing while exchangeShown() is true.
 */
#include "game/Layer/RankItem.h"
#include "game/Common/ScreenBasics.h"

#include <vector>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/XmlTables.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LayoutReader.h"
#include "game/Common/MenuLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/BuyRankcount.h"
#include "game/SLayer/MessageLayer.h"
#include "protobuf/game.pb.h"

namespace {

using screen::click;

const char* text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

// The frame of a hero's star; stars outside 2..6 take the nearest one.
std::string starFrame(int star) {
  // The clamped star plus 5 is the frame number: 4 gives S_wk9.png, and 9 is cut to 6 and gives
  // S_wk11.png.
  if (star < 2) star = 2;
  if (star > 6) star = 6;
  return TextFormat::format("S_wk%d.png", {star + 5});
}

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

}  // namespace

// Returns null and leaves the row unchanged when the layout cannot be read. Otherwise the row
// takes over the root's size, so whatever lays out the rows sees the real extent.
engine::Panel* RankItem::loadRow(engine::Panel* row, const char* layoutName) {
  const std::string path = ResManager::GetSingletonPtr()->GetJsonPath(std::string(layoutName));
  engine::Panel* root = engine::LayoutReader::widgetFromFile(path);
  if (!root) return nullptr;
  row->addChild(root);
  row->setSize(root->getSize());
  if (engine::Widget* back = root->getWidgetByName("img_back")) back->setScaleX(0.98f);
  return root;
}

engine::Widget* RankItem::find(engine::Widget* row, const char* name) { return row->getWidgetByName(name); }

RankItem* RankItem::create() { return engine::createAutoreleased<RankItem>(); }

bool RankItem::init() {
  if (!engine::Panel::init()) return false;
  // The result is not tested: without a layout the lookups find nothing, and the later uses of
  // these widgets check for null, so the row is merely blank.
  loadRow(this, "rank_item_other.json");
  m_back = find(this, "img_back");
  if (m_back) {
    m_back->setTouchEnabled(true);
    m_back->addTouchEventListener(this, touchevent_selector(RankItem::onBackTouch));
  }
  m_action = dynamic_cast<engine::Button*>(find(this, "btn_fight"));
  for (const char* name : {"txt_name", "txt_rank", "txt_score", "txt_level"})
    if (auto* label = dynamic_cast<engine::LabelWidget*>(find(this, name))) {
      label->setFontName("res/minijian.ttf");
      ViewHelper::addTextBorder(label);
    }
  return true;
}

// Codes 0, 2 and 3 have kinds of their own; 1 and any unknown code count as a challenge.
RankItem::RankType RankItem::typeOf(int serverType) {
  switch (serverType) {
    case 0: return kNone;
    case 2: return kView;
    case 3: return kChallengeAlt;
    default: return kChallenge;
  }
}

// A null entry leaves the row as it was. The entry is needed only during the call, as the values
// the handlers use are copied into members.
void RankItem::setPlayer(const game::Rank* entry, RankType kind) {
  if (!entry) return;
  m_id = entry->id();
  m_kind = kind;
  m_rank = entry->rank();
  m_name = entry->name();
  // The rank is drawn as a picture of digits hung on the label, so the label's own text is
  // emptied.
  if (auto* rankLabel = dynamic_cast<engine::LabelWidget*>(find(this, "txt_rank"))) {
    rankLabel->setText("");
    if (engine::Sprite* digits = Helper::GetImgbyNum(m_rank, 0.6f)) rankLabel->addChild(digits);
  }
  XmlRankScore* scores = XmlRankScore::getInstance();
  // Without a score table the row shows +0.
  const int score = scores ? scores->getScoreByRank(m_rank) : 0;
  if (auto* label = dynamic_cast<engine::LabelWidget*>(find(this, "txt_score")))
    label->setText(TextFormat::format("+%d", {score}));
  if (auto* label = dynamic_cast<engine::LabelWidget*>(find(this, "txt_name"))) label->setText(m_name);
  for (int slot = 1; slot <= 3; ++slot) {
    auto* head = dynamic_cast<engine::ImageView*>(find(this, TextFormat::format("img_head_%d", {slot}).c_str()));
    auto* back = dynamic_cast<engine::ImageView*>(find(this, TextFormat::format("img_head_back_%d", {slot}).c_str()));
    // Slots count from 1 and cards from 0. With two cards, slots 1 and 2 read cards(0) and
    // cards(1); slot 3 fails 2 >= 3, so cards(2) is not read and its widgets are hidden.
    const bool shown = entry->cards_size() >= slot;
    if (shown) {
      // A temporary hero that is given just the card's id, used to look up the picture and the
      // star.
      Hero hero;
      hero.SetID(entry->cards(slot - 1));
      if (head) head->loadTexture(hero.GetHeadImageName());
      if (back) back->loadTexture(starFrame(hero.GetStar()));
    }
    if (head) head->setVisible(shown);
    if (back) back->setVisible(shown);
  }
  if (auto* label = dynamic_cast<engine::LabelWidget*>(find(this, "txt_level")))
    label->setText(TextFormat::format("%d", {entry->level()}));
  if (!m_action) return;
  switch (kind) {
    case kNone:
      m_action->setVisible(false);
      m_action->setTouchEnabled(false);
      break;
    case kView:
      m_action->setTitleText(text("A532"));
      m_action->addReleaseEvent(this, widget_selector(RankItem::onBtnViewClick));
      break;
    // Both challenge kinds land here; they differ in the menu that onBackTouch opens.
    default:
      m_action->setTitleText(text("A534"));
      m_action->addReleaseEvent(this, widget_selector(RankItem::onBtnFightClick));
      break;
  }
}

// A row of kind kNone has no action, so its button stays off even when the row is enabled. The
// kind comes from setPlayer, so call that first.
void RankItem::setIsVaild(bool valid) {
  if (m_back) m_back->setTouchEnabled(valid);
  if (m_action) m_action->setTouchEnabled(valid && m_kind != kNone);
}

// The first check that fails ends the press: a missing host or a negative count does nothing, 0
// challenges left opens the purchase pop-up, power below 1 leads to request_need_combats, and rank
// 0 stops. With 3 challenges left, power 5 and rank 12, the request for rank 12 goes out.
void RankItem::onBtnFightClick(engine::Ref*) {
  if (exchangeShown()) return;
  click();
  const int left = m_host ? m_host->challengesLeft() : -1;
  if (left < 0) return;
  if (left == 0) {
    if (engine::Scene* scene = runningScene()) scene->addChild(BuyRankcount::create(), kBuyZOrder);
    return;
  }
  if (PlayerRecord::GetSingletonPtr()->getPowerNUm() < 1) {
    Client::getInstance()->request_need_combats();
    return;
  }
  if (m_rank == 0) return;
  // An empty id is passed as null, not as an empty string.
  Client::getInstance()->request_rank(m_rank, m_id.empty() ? nullptr : m_id.c_str());
}

void RankItem::onBtnViewClick(engine::Ref*) {
  if (exchangeShown()) return;
  click();
  Client::getInstance()->request_rank_view(m_rank);
}

// Tells a tap from a drag by the last phase seen before the release. Began then Ended is a tap;
// Began, Moved, Ended is a drag and opens nothing.
void RankItem::onBackTouch(engine::Ref*, engine::TouchEventType phase) {
  if (exchangeShown()) return;
  if (phase == engine::TouchEventType::Began || phase == engine::TouchEventType::Moved) {
    m_lastPhase = static_cast<int>(phase);
    return;
  }
  if (phase != engine::TouchEventType::Ended) return;
  if (m_lastPhase != static_cast<int>(engine::TouchEventType::Began)) return;
  click();
  // The string key supplies both the caption and the widget name, such as btn_menu_A281. A press
  // comes back to this row, which holds the id and the rank.
  auto item = [this](const char* key, engine::SEL_WidgetEvent selector) {
    engine::Button* button = engine::Button::create();
    button->setName(std::string("btn_menu_") + key);
    button->loadTextures("Gy125.png", "Gy128.png");
    button->setTitleText(text(key));
    button->setTitleFontSize(32);
    button->setTitleFontName("res/hkktl_W9.ttf");
    button->setTitleColor(engine::Color3B(255, 255, 255));
    button->setTouchEnabled(true);
    button->addReleaseEvent(this, selector);
    return static_cast<engine::Widget*>(button);
  };
  std::vector<engine::Widget*> items{item("A281", widget_selector(RankItem::onMenuFriend))};
  // Rows of kind kNone and kChallengeAlt offer just the friend entry.
  if (m_kind == kChallenge || m_kind == kView) items.push_back(item("A529", widget_selector(RankItem::onMenuView)));
  MenuLayer* menu = MenuLayer::create();
  menu->initWithItems(m_name, items);
  menu->setTouchPriority(kMenuTouchPriority);
  if (engine::Scene* scene = runningScene()) scene->addChild(menu, kMenuZOrder);
}

// An empty id sends no request. The message appears at once and does not wait for a reply.
void RankItem::onMenuFriend(engine::Ref*) {
  click();
  if (!m_id.empty()) Client::getInstance()->request_relations_add(m_id);
  MessageLayer::show(text("A397"));
}

void RankItem::onMenuView(engine::Ref*) {
  click();
  Client::getInstance()->request_rank_view(m_rank);
}
