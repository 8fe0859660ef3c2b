/*
 * Runs the market screen: recruitment draws in three tiers, a store of goods and a list of packs,
 * with a detail panel over the two lists. m_state says which of these is active and gates the
 * touch handlers, and widget tags carry the tab, tier or item identifier to them. Building a list
 * also fills the price table that purchases read. A draw is requested with its tier and cost
 * noted, and both are applied when the reply comes. A tick each second counts the waits down as
 * long as one is running.
 */
#include "game/Scene/SC_ShiJing.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>
#include <cstdio>

#include "core/Common/PlatformBridge.h"
#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Consumable.h"
#include "core/Record/Helper.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/XmlTables.h"
#include "core/Record/gift_bag_data.h"
#include "core/Record/item_to_buy_data.h"
#include "engine/actions/ActionInterval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/BuyBulkLayer.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/S_Gift_Data.h"
#include "game/Layer/S_ItemInfo.h"
#include "game/Layer/S_Item_Data.h"
#include "game/Layer/ZhaomuResultLayer.h"
#include "game/SLayer/AlertRecharge.h"
#include "game/SLayer/CRechargeLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "game/SLayer/ShareLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "protobuf/game.pb.h"

namespace {

constexpr int kClickSound = 3;
constexpr int kShineTag = 15;
constexpr int kRechargeZ = 99;
// Shared height of the countdown and status labels; setUITimeValue moves the status labels
// sideways as their text changes.
constexpr float kLabelY = -248;
const char* const kTitleFont = "res/hkktl_W9.ttf";
// The platform's YaHei font, named in GBK.
const char* const kYaHei = "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA";
// One x per tier. kStatusX holds while a wait is running; the free and used-up texts are placed
// elsewhere by setUITimeValue.
const float kCountdownX[3] = {-248, -35, 180};
const float kStatusX[3] = {-168, 45, 260};
const engine::Point kStarPositions[3] = {{50, -30}, {62, 27}, {-52, 31}};
const char* const kTierButtons[3] = {"btn_yi", "btn_er", "btn_san"};

void click() {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(kClickSound);
}

using screen::text;

// Item texts of the 6000s: name "Q" 2(n-5999)-1, description "Q" 2(n-5999) (a gift pack's is a format of
// its price).
std::string itemName(int id) { return text(TextFormat::format("Q%d", {2 * (id - 5999) - 1}).c_str()); }
// The even number after the name's: item 6001 has its name in Q3 and its description in Q4.
std::string itemDescription(int id) { return text(TextFormat::format("Q%d", {2 * (id - 5999)}).c_str()); }

// Without a player record the answer is 0, so a draw or pack with a price above 0 leads to the
// recharge alert.
int gold() {
  PlayerRecord* record = PlayerRecord::peekInstance();
  return record ? record->getGoldNum() : 0;
}

// Loads the sheet into the frame cache first, since the animation looks its frames up there by
// name. The names come from the pattern with the numbers first to last.
engine::Animation* frames(const char* sheet, const char* pattern, int first, int last, double delay) {
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(std::string("res/anim/") + sheet);
  return engine::Animation::createWithFrameNames(engine::Animation::frameNames(pattern, first, last), delay);
}

// Gives 0 for a sender that is null or not a node. Tabs and tiers count from 1, so their handlers
// turn that value away.
int tagOf(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  return node ? node->getTag() : 0;
}

}  // namespace

// Out-of-class definitions of the arrays declared in the class. std::min below takes an element by
// reference, which before C++17 needs such a definition to link.
constexpr int SC_ShiJing::kTierPrices[];
constexpr int SC_ShiJing::kTierWaits[];

SC_ShiJing* SC_ShiJing::create() { return engine::createAutoreleased<SC_ShiJing>(); }

// Purchase replies are observed from construction; the handlers for draws and recharges are added
// in onEnter, just before their requests go out.
SC_ShiJing::SC_ShiJing() {
  MessageCenter* hub = MessageCenter::getInstance();
  hub->observe(this, msgkey::kStorePurchase, &SC_ShiJing::on_recv_buy_item);
  hub->observe(this, msgkey::kPackagePurchase, &SC_ShiJing::on_recv_buy_gift);
}

// Null before the layout is loaded as well as for a name it lacks, so callers check the result.
engine::Widget* SC_ShiJing::widget(const char* name) const { return m_layout ? m_layout->GetUIWidget(name) : nullptr; }
engine::Button* SC_ShiJing::button(const char* name) const { return dynamic_cast<engine::Button*>(widget(name)); }

// Binds the layout's buttons by name. The three tier buttons share one handler and the three tabs
// another, each reading the button's tag.
void SC_ShiJing::MapTouchKey() {
  if (!m_layout) return;
  for (const char* name : kTierButtons) m_layout->MapRelease(name, widget_selector(SC_ShiJing::OnTouchBuy), this);
  for (const char* name : {"btn_XunFang", "btn_DaoJu", "btn_LiBao"})
    m_layout->MapRelease(name, widget_selector(SC_ShiJing::OnTouchPage), this);
  m_layout->MapRelease("btn_Exit", widget_selector(SC_ShiJing::OnTouchSureExit), this);
  m_layout->MapRelease("btn_Buy", widget_selector(SC_ShiJing::OnTouchSureBuy), this);
  m_layout->MapRelease("btn_Recharge", widget_selector(SC_ShiJing::OnTouchRecharge), this);
}

// Loads the layout, finds the widgets, sets up labels and handlers, asks the server for the waits
// and ends on the remembered tab. The widgets must be looked up before Info, XunFang and the tab
// builders run, because those work on the cached list.
void SC_ShiJing::onEnter() {
  // Half the window's extra height: the layout sits at the middle of a taller window.
  const float extra = ViewHelper::getExtraHeight() / 2;
  if (!m_layout) m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("ShiJing.json"));
  // Kept per tier for the tick, which shows one or the other. An entry may be null and is checked
  // before use.
  for (int i = 0; i < kTierCount; ++i) {
    m_pricePanel[i] = widget(TextFormat::format("pnl_%d", {i + 1}).c_str());
    m_freeBadge[i] = widget(TextFormat::format("img_free_%d", {i + 1}).c_str());
  }
  m_list = dynamic_cast<engine::ScrollView*>(widget("ShiJing_Drag"));
  if (m_list) {
    m_list->setDirection(engine::ScrollDirection::Vertical);
    m_list->setTouchEnabled(false);
    m_list->setVisible(false);
    m_list->setBounceEnabled(true);
    // The whole layout is raised by extra further down, so the list is lowered by the same amount
    // and its origin stays put on the screen, while its height takes the full extra. With 176 to
    // spare, extra is 88 and the list grows by 176.
    const engine::Size size = m_list->getSize();
    m_list->setSize(engine::Size(size.width, size.height + 2 * extra));
    m_list->setPositionY(m_list->getPositionY() - extra);
  }
  if (engine::Widget* title = widget("img_title")) title->setPositionY(title->getPositionY() + extra);
  if (engine::Widget* board = widget("Drag_Board")) m_rowX = board->getPositionX();

  // Parks the detail panel out of sight and gives touch back to the list, which was switched off
  // above.
  Info(false);
  XunFang(true);
  // Disabled until onRecvExplorationTime has the waits; before that a touch could not tell a free
  // draw from a paid one.
  for (const char* name : kTierButtons)
    if (engine::Button* b = button(name)) {
      b->setEnabled(false);
      b->setPressedActionEnabled(true);
    }
  SceneRevise(1);
  if (!m_layout->getParent()) addChild(m_layout, 1);

  const std::pair<const char*, const char*> titles[] = {
      {"btn_XunFang", "A98"}, {"btn_DaoJu", "A575"}, {"btn_LiBao", "A576"}, {"btn_Exit", "A563"}, {"btn_Buy", "A583"}};
  for (const auto& t : titles)
    if (engine::Button* b = button(t.first)) {
      b->setTitleFontName(kTitleFont);
      b->setTitleFontSize(25);
      b->setTitleText(text(t.second));
    }
  ButtonMode(button("btn_XunFang"));

  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  shared->AddLayer(this, ShareLayerManager::kSelfInfoBoard, engine::Point(0, 0), 2);
  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 2);
  for (const char* name : {"img_four", "img_five"})
    if (auto* image = dynamic_cast<engine::ImageView*>(widget(name))) {
      image->setVisible(true);
      image->loadTexture("SJ24.png");
    }
  // Stays off until the recharge list has arrived; onRecvRechargeList enables it.
  if (engine::Widget* recharge = widget("btn_Recharge")) recharge->setEnabled(false);

  if (engine::Widget* panel = widget("lay_XunFang")) {
    for (int i = 0; i < kTierCount; ++i) {
      // Created once and then reused, as the null checks show. Both kinds of label hang on the
      // recruitment panel, so hiding that panel hides them too.
      if (!m_countdownLabel[i]) {
        engine::LabelWidget* countdown = engine::LabelWidget::create();
        countdown->setName(TextFormat::format("lbl_time_%d", {i + 1}));
        countdown->setFontName(kYaHei);
        countdown->setFontSize(20);
        countdown->setColor(engine::Color3B(255, 255, 0));
        countdown->setTextAreaSize(engine::Size(90, 25));
        countdown->setTextHorizontalAlignment(engine::text_renderer::HAlign::Right);
        countdown->setPosition(engine::Point(kCountdownX[i], kLabelY));
        panel->addChild(countdown);
        m_countdownLabel[i] = countdown;
      }
      if (!m_status[i]) {
        engine::LabelWidget* status = engine::LabelWidget::create();
        status->setName(TextFormat::format("lbl_state_%d", {i + 1}));
        status->setFontName(kTitleFont);
        status->setFontSize(20);
        status->setPosition(engine::Point(kStatusX[i], kLabelY));
        panel->addChild(status);
        m_status[i] = status;
      }
    }
  }

  SceneBase::onEnter();
  MessageCenter* hub = MessageCenter::getInstance();
  // Observed before the request is sent, so the reply has a handler waiting.
  hub->observe(this, msgkey::kExploration, &SC_ShiJing::onRecvExploration);
  hub->observe(this, msgkey::kExplorationList, &SC_ShiJing::onRecvExplorationTime);
  Client::getInstance()->request_explorations();
  // Asked for until one reply has been seen. The handler sets up lasting decoration, so it should
  // not run again on a later entry.
  if (!m_rechargeListSeen) {
    hub->observe(this, msgkey::kRechargeList, &SC_ShiJing::onRecvRechargeList);
    Client::getInstance()->request_recharges();
  }
  if (ShareLayer* board = shared->GetLayer(ShareLayerManager::kSelfInfoBoard))
    board->setPositionY(board->getPositionY() + 2 * extra);
  m_layout->setPositionY(extra);
  if (ShareLayer* shop = shared->GetLayer(ShareLayerManager::kRecharge)) shop->setPositionY(extra);

  GuideLayer::getInstance()->startGuide(6);

  // The state is set before the tab is built, because the touch handlers go by it. A value other
  // than the two lists opens recruitment.
  switch (m_tabIndex) {
    case kStateDaoJu:
      ButtonMode(button("btn_DaoJu"));
      m_state = kStateDaoJu;
      DaoJu(true);
      break;
    case kStateLiBao:
      ButtonMode(button("btn_LiBao"));
      m_state = kStateLiBao;
      LiBao(true);
      break;
    default:
      ButtonMode(button("btn_XunFang"));
      m_state = kStateXunFang;
      XunFang(true);
      break;
  }

  // Registers the glow and star animations that onRecvRechargeList creates by name.
  engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
  armatures->addArmatureFileInfo("res/anim/shouchong_glow0.png", "res/anim/shouchong_glow0.plist",
                                 "res/anim/shouchong_glow.ExportJson");
  armatures->addArmatureFileInfo("res/anim/shouchong_star0.png", "res/anim/shouchong_star0.plist",
                                 "res/anim/shouchong_star.ExportJson");
}

void SC_ShiJing::onExit() {
  // Goes through startTicking so that m_ticking is cleared too; a flag left on would keep the next
  // entry from scheduling the tick.
  startTicking(false);
  if (ShareLayerManager* shared = ShareLayerManager::peekInstance()) shared->RemoveChild(this, -1);
  SceneBase::onExit();
}

// ---- tabs ----

void SC_ShiJing::SceneRevise(int tag) {
  // Recruitment has its own background and the two lists share the other. The first call creates
  // the picture in a layer at 0, under the layout at 1; later calls just swap the texture.
  m_backgroundName = tag == 1 ? "SJ27.png" : "BG2.png";
  if (!m_background) {
    m_background = engine::ImageView::create(m_backgroundName);
    m_background->setName("shijing_background");
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    m_background->setPosition(engine::Point(win.width / 2, win.height / 2));
    engine::UILayer* layer = engine::UILayer::create();
    layer->addWidget(m_background);
    addChild(layer, 0);
  } else {
    m_background->loadTexture(m_backgroundName);
  }
}

// Marks one tab as chosen and resets the other two, so it needs no memory of the earlier choice. A
// null button stands for the recruitment tab. The chosen tab is drawn larger, 128 by 55 against
// 116 by 50, with white bordered text.
void SC_ShiJing::ButtonMode(engine::Button* chosen) {
  if (!chosen) chosen = button("btn_XunFang");
  for (const char* name : {"btn_XunFang", "btn_DaoJu", "btn_LiBao"}) {
    engine::Button* b = button(name);
    if (!b) continue;
    const bool on = b == chosen;
    b->loadTextures(on ? "Gy125.png" : "Gy124.png", on ? "Gy125.png" : "Gy124.png");
    b->setScale9Enabled(true);
    b->setSize(on ? engine::Size(128, 55) : engine::Size(116, 50));
    b->setTitleColor(on ? engine::Color3B(255, 255, 255) : engine::Color3B(0, 0, 0));
    if (on && b->getTitleRenderer()) ViewHelper::addTextBorder(b->getTitleRenderer());
  }
}

void SC_ShiJing::OnTouchPage(engine::Ref* sender) {
  click();
  // While the detail panel is open the tabs do not respond; otherwise m_previousState would lead
  // back to a list that is no longer shown.
  if (m_state == kStateSure) return;
  const int tag = tagOf(sender);
  if (tag < 1 || tag > 3) return;
  ButtonMode(dynamic_cast<engine::Button*>(sender));
  if (m_list) m_list->removeAllChildrenWithCleanup(true);
  SceneRevise(tag);
  if (tag == 1) {
    m_state = kStateXunFang;
    XunFang(true);
  } else if (tag == 2) {
    m_state = kStateDaoJu;
    DaoJu(true);
  } else {
    m_state = kStateLiBao;
    LiBao(true);
  }
}

// Shows either the recruitment panel or the list, never both, and hides the detail panel. The two
// list builders call it with false before they fill the list.
void SC_ShiJing::XunFang(bool show) {
  if (engine::Widget* panel = widget("lay_XunFang")) panel->setVisible(show);
  if (m_list) m_list->setVisible(!show);
  if (engine::Widget* sure = widget("lay_Sure")) sure->setVisible(false);
}

// Rebuilds the store from the goods table. Rows are placed downwards from the top of the content,
// and the price table is filled in the same pass, so it matches the rows on show. Without a table
// the list stays empty.
void SC_ShiJing::DaoJu(bool) {
  XunFang(false);
  if (!m_list) return;
  m_list->removeAllChildrenWithCleanup(true);
  m_prices.clear();
  item_to_buy_data* goods = item_to_buy_data::instance();
  const int n = goods ? goods->get_num() : 0;
  // 205 per good, but at least 5 more than the view, so a short list still fills it. Four goods
  // ask for 820; if that is the larger value, the rows sit at 720, 517, 314 and 111.
  const float height = std::max(static_cast<float>(n) * 205, m_list->getSize().height + 5);
  m_list->setInnerContainerSize(engine::Size(m_list->getSize().width, height));
  CDataManager* data = CDataManager::Instance();
  for (int i = 0; i < n; ++i) {
    const item_to_buy_item* offer = goods->get_item(i);
    const int id = offer->gift_type;
    cConsumablesItem* record = data ? data->GetConsumables(id) : nullptr;
    if (!record) continue;  // its place stays empty
    S_Item_Data row;
    row.background->setPosition(engine::Point(m_rowX, height - 100 - 203 * static_cast<float>(i)));
    row.background->setName(TextFormat::format("store_row_%d", {id}));
    row.description->setText(data->GetDesByID(id));
    row.icon->loadTexture(data->GetImageSById(id));
    row.frame->loadTexture(Helper::getItemBgByStar(record->StarOf()));
    row.name->setText(itemName(id));
    // Both the picture and the button carry the item's identifier: OnTouchItem and OnTouchSureBuy
    // learn from the tag which row was touched.
    row.frame->setTag(id);
    row.buy->setTag(id);
    row.frame->addReleaseEvent(this, widget_selector(SC_ShiJing::OnTouchItem));
    row.buy->addReleaseEvent(this, widget_selector(SC_ShiJing::OnTouchSureBuy));
    row.SetPrice(offer->price, offer->discount, offer->off);
    // The discounted price is the one kept, so the gold check and the quantity dialog work with
    // it.
    m_prices[id] = offer->discount;
    m_list->addChild(row.background);
  }
  m_list->jumpToTop();
}

// Rebuilds the pack list in the same way as the store, with the price table emptied first. It also
// runs after a purchase, to drop the packs that were bought.
void SC_ShiJing::LiBao(bool) {
  XunFang(false);
  if (!m_list) return;
  m_list->removeAllChildrenWithCleanup(true);
  m_prices.clear();
  gift_bag_data* packs = gift_bag_data::instance();
  const int n = packs ? packs->get_num() : 0;
  // Rows are 172 apart here. Five packs ask for 860, which puts the first row at 776 and the last
  // at 88 when the view is not taller.
  const float height = std::max(static_cast<float>(n) * 172, m_list->getSize().height + 5);
  m_list->setInnerContainerSize(engine::Size(m_list->getSize().width, height));
  CDataManager* data = CDataManager::Instance();
  for (int i = 0; i < n; ++i) {
    const gift_bag_item* offer = packs->get_item(i);
    const int id = offer->gift_type;
    S_Gift_Data row;
    row.background->setPosition(engine::Point(m_rowX, height - 84 - 172 * static_cast<float>(i)));
    row.background->setName(TextFormat::format("pack_row_%d", {id}));
    row.description->setText(TextFormat::format(itemDescription(id), {offer->price}));
    row.description->setFontSize(20);
    if (data) row.icon->loadTexture(data->GetImageSById(id));
    row.frame->setTag(id);
    row.buy->setTag(id);
    row.frame->addReleaseEvent(this, widget_selector(SC_ShiJing::OnTouchItem));
    row.buy->addReleaseEvent(this, widget_selector(SC_ShiJing::OnTouchSureBuy));
    row.SetPrice(offer->price, offer->discount);
    m_prices[id] = offer->discount;
    row.name->setText(itemName(id));
    row.name->setFontSize(25);
    m_list->addChild(row.background);
  }
  m_list->jumpToTop();
}

// Knows the items of the list built last. An item it does not hold costs 0, which no gold check
// turns away.
int SC_ShiJing::getPriceByID(int id) const {
  auto it = m_prices.find(id);
  return it == m_prices.end() ? 0 : it->second;
}

// ---- the detail panel ----

void SC_ShiJing::OnTouchItem(engine::Ref* sender) {
  // Opens the detail panel over a list. The list's state is put aside in m_previousState first,
  // because SureInfo needs it to choose the content and closing the panel returns to it.
  click();
  if (m_state == kStateSure || m_state == kStateXunFang) return;
  m_previousState = m_state;
  m_state = kStateSure;
  m_selectedItem = tagOf(sender);
  Info(true);
  SureInfo(m_previousState);
}

// Shows or hides the detail panel. The list under it takes no touches while the panel is open and
// gets them back when it closes.
void SC_ShiJing::Info(bool show) {
  engine::Widget* sure = widget("lay_Sure");
  if (sure) {
    // A running pop-up animation is stopped first, as it would go on changing the scale of a panel
    // that is being hidden or shown again.
    sure->stopAllActions();
    sure->setVisible(show);
    sure->setPosition(show ? engine::Point(6, -45) : engine::Point(1000, 1000));
    // Pops up from a tenth of its size to 1.3 in 0.2 s, then settles at 1.0 in 0.15 s.
    if (show) {
      sure->setScale(0.1f);
      sure->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2, 1.3f), engine::ScaleTo::create(0.15, 1.0f)}));
    } else {
      sure->setScale(1.0f);
    }
  }
  if (engine::Widget* content = widget("Drag_Sure")) {
    content->setVisible(show);
    content->setTouchEnabled(show);
  }
  if (m_list) m_list->setTouchEnabled(!show);
}

// Fills the panel for the selected item, by the list it was opened from: a good gets one picture
// with its description, a pack gets a row for each thing inside.
void SC_ShiJing::SureInfo(E_ShiJing_State from) {
  // The panel's buy button is shared by all items, so it takes the identifier of the present one
  // for OnTouchSureBuy.
  if (engine::Widget* buy = widget("btn_Buy")) buy->setTag(m_selectedItem);
  auto* content = dynamic_cast<engine::ScrollView*>(widget("Drag_Sure"));
  if (!content) return;
  content->removeAllChildrenWithCleanup(true);
  CDataManager* data = CDataManager::Instance();
  if (from == kStateDaoJu) {
    S_ItemInfo info(data ? data->GetImageSById(m_selectedItem) : std::string(),
                    data ? data->GetDesByID(m_selectedItem) : std::string());
    content->setInnerContainerSize(engine::Size(430, 320));
    // A good's text has a fixed size, so scrolling is turned off; the pack branch turns it on
    // again.
    content->setDirection(engine::ScrollDirection::None);
    content->addChild(info.root);
    return;
  }
  if (from != kStateLiBao) return;
  const st_libao* pack = XmlLibao::getInstance()->getLibaoByType(m_selectedItem);
  const int rows = pack ? static_cast<int>(pack->items.size()) : 0;
  // Rows are measured from c, not from the content's height, which is kept at 322 or more. Three
  // items give c = 375 and rows at 313, 188 and 63; two give c = 250 and rows at 188 and 63. An
  // unknown pack has no rows.
  const float c = 125.0f * static_cast<float>(rows);
  content->setInnerContainerSize(engine::Size(content->getSize().width, c < 321 ? 322 : c));
  content->setDirection(engine::ScrollDirection::Vertical);
  for (int i = 0; i < rows; ++i) {
    const st_libao_item& item = pack->items[static_cast<size_t>(i)];
    const int star = data ? data->GetStartById(item.type) : 2;
    engine::ImageView* frame = engine::ImageView::create(TextFormat::format("S_wk%d.png", {star + 5}));
    frame->setName(TextFormat::format("sure_row_%d", {i}));
    frame->setPosition(engine::Point(105, c - 62 - 125 * static_cast<float>(i)));
    engine::ImageView* icon = engine::ImageView::create(data ? data->GetImageSById(item.type) : std::string());
    if (item.type <= 1999) icon->setScale(0.8f);
    frame->addChild(icon);
    engine::LabelWidget* name = S_Item_Data::addLabel(frame, {65, 5}, {}, "res/minijian.ttf", 28,
                                                      engine::text_renderer::HAlign::Left);
    name->setAnchorPoint(engine::Point(0, 0.5f));
    name->setText(data ? data->GetNameByID(item.type) : std::string());
    engine::LabelWidget* count = S_Item_Data::addLabel(frame, {65, -50}, {}, "res/minijian.ttf", 28,
                                                       engine::text_renderer::HAlign::Left);
    count->setAnchorPoint(engine::Point(0, 0.5f));
    count->setText(TextFormat::format(text("A827"), {item.num}));
    content->addChild(frame);
  }
  content->jumpToTop();
}

void SC_ShiJing::OnTouchSureExit(engine::Ref*) {
  click();
  // Without this check a stray touch would put an old m_previousState in force. The list was not
  // cleared when the panel opened, so nothing has to be rebuilt.
  if (m_state != kStateSure) return;
  Info(false);
  m_state = m_previousState;
}

// ---- purchases ----

void SC_ShiJing::OnTouchSureBuy(engine::Ref* sender) {
  click();
  // Set on a row's button when the list is built, and on the panel's button by SureInfo.
  const int id = tagOf(sender);
  if (m_state == kStateLiBao) {
    // Checked here to spare a request the player cannot pay for; equal gold is enough.
    if (gold() < getPriceByID(id)) {
      kiro::AlertRecharge::show();
      return;
    }
    Client::getInstance()->request_buy_gift(id, 1);
    return;
  }
  if (m_state == kStateSure) {
    // Bought as from the row the panel was opened on: a pack as a pack (the server judges the gold),
    // a good of the store (a pouch too, whatever its identifier) through the quantity dialog.
    Info(false);
    // Restored before it is tested, since the list's state decides between a pack and a good. It
    // also lets a good pass the check for the store below.
    m_state = m_previousState;
    if (m_state == kStateLiBao) {
      Client::getInstance()->request_buy_gift(id, 1);
      return;
    }
  }
  if (m_state != kStateDaoJu) return;
  // The dialog gets the identifier, the discounted price and the state; no purchase is requested
  // from here. It is added to the running scene at 100, above this screen's own layers.
  BuyBulkLayer* dialog = BuyBulkLayer::create();
  dialog->setBuyInfo(id, getPriceByID(id), m_state);
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(dialog, 100);
}

void SC_ShiJing::on_recv_buy_item(const game::m_stores_create*) {
  // The reply's content is not read: its arrival is enough for the success message and a refresh
  // of the player's panel.
  MessageLayer::show(text("A470"), 0);
  ShareLayerManager::GetSingletonPtr()->setSelfInfo();
}

void SC_ShiJing::on_recv_buy_gift(const game::m_packages_create* payload) {
  auto* reply = payload;
  // A reply without gifts brings no success message and changes nothing.
  if (!reply || reply->gifts_size() == 0) return;
  MessageLayer::show(text("A470"), 0);
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  // Each bought pack goes into the bag as a stack, leaves the offers and is paid for in the local
  // record. The offers must shrink before LiBao rebuilds the list from them, or the pack would
  // show again.
  for (const game::Gift& g : reply->gifts()) {
    auto* stack = new Consumable(g.gift_type());
    stack->setCount(g.num());
    record->addConsumable(stack);
    if (gift_bag_data* packs = gift_bag_data::instance()) packs->remove_item(g.gift_type());
    // Count times listed price: two of a pack listed at 80 take 160 gold. Has to run before LiBao
    // below, which empties the price table.
    record->setGoldNum(record->getGoldNum() - g.num() * getPriceByID(g.gift_type()));
  }
  if (m_list) m_list->removeAllChildrenWithCleanup(true);
  ShareLayerManager::GetSingletonPtr()->setSelfInfo();
  LiBao(true);
}

// ---- recruitment ----

void SC_ShiJing::onRecvExplorationTime(const game::m_explorations_index* payload) {
  auto* reply = payload;
  if (!reply) return;
  // Free draws of the first tier already used, out of kTier1FreeDraws.
  m_freeUsed = reply->exploration_1_count();
  // A wait of 0 stays 0 and makes the draw free at once. With 100 s left the screen counts from
  // 105, provided the tier's full wait is not shorter.
  const int seconds[kTierCount] = {reply->exploration_1_seconds(), reply->exploration_2_seconds(),
                                   reply->exploration_3_seconds()};
  // A margin of 5 s, so that no draw shows free before the server grants it; a count-down never
  // shows more than the whole wait it counts (just after a draw the margin would make it).
  for (int i = 0; i < kTierCount; ++i)
    m_countdown[i] = seconds[i] != 0 ? std::min(seconds[i] + 5, kTierWaits[i]) : 0;
  if (auto* four = dynamic_cast<engine::ImageView*>(widget("img_four")))
    four->loadTexture(reply->exploration_pay_2() ? "SJ24.png" : "SJ26.png");
  if (auto* five = dynamic_cast<engine::ImageView*>(widget("img_five")))
    five->loadTexture(reply->exploration_pay_3() ? "SJ24.png" : "SJ25.png");
  // The labels are brought up to date before the buttons are enabled, so the first touch finds the
  // state it sees on the screen.
  setUITimeValue();
  for (const char* name : kTierButtons)
    if (engine::Widget* b = widget(name)) b->setEnabled(true);
}

// Hours are not padded, minutes and seconds are: 3725 s reads 1:02:05. The border is added after
// the text is set.
void SC_ShiJing::showCountdown(engine::LabelWidget* label, int seconds) {
  int h = 0, m = 0, s = 0;
  Helper::getTimeValue(seconds, h, m, s);
  char clock[32];
  std::snprintf(clock, sizeof clock, "%d:%02d:%02d", h, m, s);
  label->setText(clock);
  ViewHelper::addTextBorder(label);
  label->setVisible(true);
}

// Draws the three tiers and also takes a second off each running wait. Replies call it as well as
// the tick, so such an extra call costs one second of the shown time. It ends by starting or
// stopping the tick, according to whether a countdown was drawn.
void SC_ShiJing::setUITimeValue() {
  // The labels are created together in onEnter, so the first one stands for the rest. Without them
  // nothing is drawn or counted.
  if (!m_status[0]) return;
  bool running = false;
  auto place = [](engine::LabelWidget* l, float x) { l->setPosition(engine::Point(x, kLabelY)); };
  // Tier 1: five free draws a day, ten minutes apart.
  int& first = m_countdown[0];
  if (first > 0 || m_freeUsed == kTier1FreeDraws) {
    // With the day's free draws used up, no countdown is shown and this tier does not keep the
    // tick alive; the draw simply has its price.
    if (m_freeUsed == kTier1FreeDraws) {
      m_status[0]->setText(text("A511"));
      place(m_status[0], -208);
      m_countdownLabel[0]->setVisible(false);
    } else {
      m_status[0]->setText(text("A581"));
      place(m_status[0], -168);
      showCountdown(m_countdownLabel[0], first);
      running = true;
    }
    // Counted after the label is drawn. From 1 the label reads 0:00:01 and the value drops to 0,
    // so price and badge below already turn to free, while the status text follows on the next
    // tick.
    --first;
  } else {
    // Shows the draws left, not those used: after two draws it reads 3/5.
    m_status[0]->setText(text("A520") + TextFormat::format(" %d/%d", {kTier1FreeDraws - m_freeUsed, kTier1FreeDraws}));
    place(m_status[0], -208);
    m_countdownLabel[0]->setVisible(false);
  }
  if (m_pricePanel[0]) m_pricePanel[0]->setVisible(first > 0 || m_freeUsed == kTier1FreeDraws);
  if (m_freeBadge[0]) m_freeBadge[0]->setVisible(first <= 0 && m_freeUsed < kTier1FreeDraws);
  // Tiers 2 and 3: one free draw per countdown.
  const float freeX[kTierCount] = {0, 5, 220};
  // Starts at 1 because the first tier, with its daily count, was handled above.
  for (int i = 1; i < kTierCount; ++i) {
    int& c = m_countdown[i];
    if (c < 1) {
      m_countdownLabel[i]->setVisible(false);
      m_status[i]->setText(text("A520") + " 1/1");
      place(m_status[i], freeX[i]);
    } else {
      showCountdown(m_countdownLabel[i], c);
      // Price and badge below go by the reduced value, as OnTouchBuy does. The tick still runs
      // once more after the last second, so that the text can change to free.
      --c;
      m_status[i]->setText(text("A581"));
      place(m_status[i], kStatusX[i]);
      running = true;
    }
    if (m_pricePanel[i]) m_pricePanel[i]->setVisible(c > 0);
    if (m_freeBadge[i]) m_freeBadge[i]->setVisible(c <= 0);
  }
  for (engine::LabelWidget* l : m_status) ViewHelper::addTextBorder(l);
  // Stops the tick once no countdown is left; a new wait starts it again through this same call.
  startTicking(running);
}

void SC_ShiJing::startTicking(bool on) {
  // Makes repeated calls harmless: the tick is scheduled or removed just when the wanted state
  // differs from the present one.
  if (on == m_ticking) return;
  m_ticking = on;
  if (on)
    schedule("shijing_tick", [this](float dt) { onTimer(dt); }, 1.0);
  else
    unschedule("shijing_tick");
}

// One call counts as one second, whatever time has really passed; the next reply with the server's
// times sets the waits anew.
void SC_ShiJing::onTimer(float) { setUITimeValue(); }

// Works out whether the draw is free, checks the gold for a paid one and sends the request.
// Nothing is taken from the player here; that waits for the reply.
void SC_ShiJing::OnTouchBuy(engine::Ref* sender) {
  click();
  if (m_state != kStateXunFang) return;
  const int tier = tagOf(sender);
  if (tier < 1 || tier > kTierCount) return;
  int cost = 0;
  // The first tier costs its price during a wait or after five free draws; the others cost theirs
  // while their wait is at least 1. With a wait of 0 and two draws used, the first tier costs 0.
  if (tier == 1)
    cost = (m_countdown[0] > 0 || m_freeUsed > 4) ? kTierPrices[0] : 0;
  else
    cost = m_countdown[tier - 1] >= 1 ? kTierPrices[tier - 1] : 0;
  if (cost > 0 && gold() < cost) {
    kiro::AlertRecharge::show();
    return;
  }
  // Noted for onRecvExploration, which charges and restarts waits from these two values.
  m_pendingCost = cost;
  m_pendingTier = tier;
  Client::getInstance()->request_explorations(tier, cost > 0);
  LoadingLayer::show(LoadingLayer::kLoadingGirl, kBusySeconds);
}

// Finishes a draw: closes the busy layer and the guide opened in onEnter, shows the result, then
// books the draw locally as free or paid by the cost noted at the touch.
void SC_ShiJing::onRecvExploration(const game::m_explorations_create* payload) {
  auto* reply = payload;
  LoadingLayer::close();
  GuideLayer::getInstance()->close(6);
  // Asks for the server's waits again. The values set below bridge the time until that reply
  // replaces them.
  Client::getInstance()->request_explorations();
  if (ZhaomuResultLayer* result = ZhaomuResultLayer::create()) {
    result->setData(reply);
    result->show();
  }
  // A free draw starts its tier's full wait. The first tier also uses up one of its five, and the
  // test keeps the count from passing that number, on which setUITimeValue relies.
  if (m_pendingCost == 0) {
    if (m_pendingTier == 2) m_countdown[1] = kTierWaits[1];
    if (m_pendingTier == 3) m_countdown[2] = kTierWaits[2];
    if (m_pendingTier == 1 && m_freeUsed <= 4) {
      ++m_freeUsed;
      m_countdown[0] = kTierWaits[0];
    }
    m_pendingTier = 0;
  } else {
    // A paid draw takes the noted cost and leaves the waits alone, since it does not use the free
    // draw. Cost and tier are cleared afterwards, so they are not applied again.
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    record->setGoldNum(record->getGoldNum() - m_pendingCost);
    m_pendingCost = 0;
    m_pendingTier = 0;
    MessageCenter::getInstance()->pushMessage(msgkey::kPlayerChanged);
  }
  // Redraws at once and restarts the tick if it had stopped with no wait left.
  setUITimeValue();
  ShareLayerManager::GetSingletonPtr()->setSelfInfo();
}

// ---- recharge ----

void SC_ShiJing::OnTouchRecharge(engine::Ref*) {
  tarckEvent(text("A474"));
  click();
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  // The recharge layer is added on the first touch and kept; later touches find it by its tag and
  // just make it visible again.
  if (!getChildByTag(ShareLayerManager::kRecharge)) {
    shared->AddLayer(this, ShareLayerManager::kRecharge, engine::Point(0, 0), kRechargeZ);
    if (engine::Node* shop = getChildByTag(ShareLayerManager::kRecharge)) reorderChild(shop, kRechargeZ);
  }
  if (auto* shop = dynamic_cast<CRechargeLayer*>(shared->GetLayer(ShareLayerManager::kRecharge)))
    shop->ReVisiable(true);
}

void SC_ShiJing::onRecvRechargeList(const game::m_recharges_index*) {
  // The set-up below adds pictures and timers to the button, so it must happen once. The observer
  // goes now, and the flag stops onEnter from registering and asking again.
  MessageCenter::getInstance()->removeObserver(this, msgkey::kRechargeList);
  m_rechargeListSeen = true;
  engine::Button* recharge = button("btn_Recharge");
  if (!recharge) return;
  recharge->setEnabled(true);
  recharge->setZOrder(1);
  recharge->setPressedActionEnabled(true);
  recharge->loadTextures("SJ11.png", "SJ11.png");
  if (engine::Widget* title = widget("img_title"))
    if (engine::Armature* glow = engine::Armature::create("shouchong_glow")) {
      glow->setPosition(242, -24);
      title->addRenderer(glow);
      glow->getAnimation()->playWithIndex(0, -1, 1);
    }
  // The frames' sheet is loaded before a sprite is made from one of them (a battle may have let the
  // cache go).
  engine::Animation* shineFrames = frames("shaoguang.plist", "cs_shaoguang00%02d.png", 1, 21, 0.2);
  engine::Sprite* shine = engine::Sprite::createWithSpriteFrameName("cs_shaoguang0001.png");
  // An empty sprite stands in when the frame cannot be found, so the code below has something to
  // attach and animate.
  if (!shine) shine = engine::Sprite::create();
  recharge->addRenderer(shine);
  // Runs without end: 21 frames at 0.2 s make a round of 4.2 s.
  shine->runAction(engine::RepeatForever::create(engine::Animate::create(shineFrames)));
  schedule("shijing_shine", [this](float dt) { addShine(dt); }, 3.0);
  m_star = engine::Armature::create("shouchong_star");
  // Without the star animation m_star stays null, and changeStar then returns without doing
  // anything.
  if (m_star) {
    m_star->setPosition(kStarPositions[0]);
    recharge->addRenderer(m_star);
  }
  schedule("shijing_star", [this](float dt) { changeStar(dt); }, 0.9);
}

void SC_ShiJing::addShine(float) {
  engine::Button* recharge = button("btn_Recharge");
  if (!recharge) return;
  // Takes away the sprite of the previous round by its tag, so they do not pile up. Its 16 frames
  // at 0.1 s last 1.6 s, well within the 3 s between calls.
  recharge->getRenderer()->removeChildByTag(kShineTag);
  engine::Animation* sparkle = frames("shaoguang2.plist", "sc_sg00%02d.png", 2, 17, 0.1);
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("sc_sg0002.png");
  if (!sprite) sprite = engine::Sprite::create();
  recharge->addRenderer(sprite, 0, kShineTag);
  sprite->runAction(engine::Animate::create(sparkle));
}

void SC_ShiJing::changeStar(float) {
  if (!m_star) return;
  // Placed first and advanced afterwards, so the index names the next position: after 2 it goes
  // back to 0, and the star keeps going round the three places.
  m_star->setPosition(kStarPositions[m_starIndex]);
  m_star->getAnimation()->playWithIndex(0, -1, 0);
  m_starIndex = (m_starIndex + 1) % 3;
}
