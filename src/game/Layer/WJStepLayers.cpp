/*
 * Runs the steps of a siege: the main screen, the opening bonus, the choice of opponent, the
 * spending of stars and the stage reward. The steps share the state in SiegeRun::current(), and
 * each one hands over to the next by setting the layer type there. A button shows the loading
 * picture and sends a request; the reply comes through MessageCenter to an onRecv method, which
 * closes the picture, updates the run and moves on. WJStepLayer gives them layout loading and
 * lookups by name that tolerate missing widgets.
 */
#include "game/Layer/WJStepLayers.h"
#include "game/Common/ScreenBasics.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Helper.h"
#include "core/Record/ItemKind.h"
#include "core/Record/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/PresentLayer.h"
#include "game/Layer/WJFightResult.h"
#include "game/Layer/WJRankLayer.h"
#include "game/Layer/WJRewardItemLayer.h"
#include "game/Layer/WJRewardRuleLayer.h"
#include "game/Scene/SceneMgr.h"
#include "protobuf/game.pb.h"

namespace {

constexpr const char* kStepFont = "res/hkktl_W9.ttf";
constexpr const char* kMainFont = "res/minijian.ttf";
constexpr int kPopupZOrder = 10;
constexpr int kRenownZOrder = 998;

using screen::click;

std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

void busy() { LoadingLayer::show(LoadingLayer::kLoadingGirl, 0); }

// Null when no run is current, so the callers test the result before they use it.
SiegeRun* siege() { return SiegeRun::current(); }

// The doubled sign prints a single one: 12 becomes "12%".
std::string percent(int value) { return TextFormat::format("%d%%", {value}); }

// The siege ranking, opened on the tab of the number of heroes in the line-up.
void openRanking(bool withZOrder) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  const int heroes = PlayerRecord::GetSingletonPtr()->GetHeroNum();
  WJRankLayer* ranking = WJRankLayer::create();
  if (!ranking) return;
  // The tab values equal the hero counts, which makes the cast valid: 7 heroes open kTab7. Any
  // count outside 6 to 8, such as 3 or 9, opens kTab5.
  ranking->setTabIndex(heroes >= 6 && heroes <= 8 ? static_cast<WJRankLayer::TabIndex>(heroes) : WJRankLayer::kTab5);
  // The main layer asks for the explicit order, the star spending layer for the scene's default
  // one.
  if (withZOrder) scene->addChild(ranking, kPopupZOrder);
  else scene->addChild(ranking);
}

// The caption of a gift in the stage reward: its name and count.
std::string captionOf(int id, int count) {
  CDataManager* data = CDataManager::Instance();
  // Silver and gold take their names from the string table, other gifts from the item data.
  // Without item data the name is empty and just the count shows, as in "x3".
  if (id == itemid::kSilver) return TextFormat::format("%sx%d", {text("A76"), count});
  if (id == itemid::kGold) return TextFormat::format("%sx%d", {text("A75"), count});
  return TextFormat::format("%sx%d", {data ? data->GetNameByID(id) : std::string(), count});
}

// An empty result means there is no picture; the reward screen then shows the frame and caption
// without an icon.
std::string iconOf(int id) {
  if (id == itemid::kSilver) return "DH14.png";
  if (id == itemid::kGold) return "SJ7.png";
  switch (itemKindOf(id)) {
    case ItemKind::Skill:
    case ItemKind::Weapon:
    case ItemKind::Armour:
    case ItemKind::Horse:
    case ItemKind::Ornament:
    case ItemKind::Consumable:
      return CDataManager::Instance() ? CDataManager::Instance()->GetImageSById(id) : "";
    default:
      return "";
  }
}

}  // namespace

// ---- the common part ---------------------------------------------------------------------------

bool WJStepLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

// Returns true even if the layout did not load. The layer then lives on without widgets, which
// works because the lookups below are checked for null. It must run before any setText or bind, as
// these search m_layout.
bool WJStepLayer::initLayout(const std::string& layoutPath, std::initializer_list<const char*> labels, const char* font) {
  m_layout = new LayerBase(layoutPath);
  addChild(m_layout);
  if (!m_layout->get_base_layout()) {
    engine::log("siege: layout %s did not load", layoutPath.c_str());
    return true;
  }
  for (const char* name : labels)
    if (engine::LabelWidget* l = label(name)) {
      l->setFontName(font);
      ViewHelper::addTextBorder(l);
    }
  return true;
}

engine::Widget* WJStepLayer::widget(const std::string& name) const {
  return m_layout ? m_layout->GetUIWidget(name) : nullptr;
}

// Null for a missing widget and also for one that is not a label.
engine::LabelWidget* WJStepLayer::label(const std::string& name) const {
  return dynamic_cast<engine::LabelWidget*>(widget(name));
}

// A name the layout lacks is ignored without a message, so a mistyped name shows up just as a text
// that never changes.
void WJStepLayer::setText(const std::string& name, const std::string& value) const {
  if (engine::LabelWidget* l = label(name)) l->setText(value);
}

// The handler is called on this layer, so the selector must be a method of the layer's own class.
// A name that is not a button is skipped.
void WJStepLayer::bind(const std::string& name, void (engine::Ref::*selector)(engine::Ref*), bool pressedAction) {
  auto* button = dynamic_cast<engine::Button*>(widget(name));
  if (!button) return;
  button->setTouchEnabled(true);
  button->setPressedActionEnabled(pressedAction);
  button->setTitleFontName(kStepFont);
  button->addReleaseEvent(this, selector);
}

// Expects a run that is not null; both callers test it first.
void WJStepLayer::showBonuses(SiegeRun* s) const {
  setText("txt_add_hp", percent(s->getAddHP()));
  setText("txt_add_attack", percent(s->getAddAttack()));
  setText("txt_add_def", percent(s->getAddDef()));
  setText("txt_add_force", percent(s->getAddForce()));
}

// ---- main layer ----------------------------------------------------------------------------------

WJMainLayer* WJMainLayer::create() { return engine::createAutoreleased<WJMainLayer>(); }

bool WJMainLayer::init() {
  if (!engine::UILayer::init()) return false;
  initLayout(ResManager::GetSingletonPtr()->GetJsonPath("weijiao_main.json"),
             {"txt_times", "txt_msg_1", "txt_rank", "txt_val_1", "txt_val_2", "txt_msg_2"}, kMainFont);
  SiegeRun* s = siege();
  if (s) {
    const int remain = s->getRemainSiege();
    // The format takes the runs used, then the runs left: with all of them left, the first number
    // is 0.
    setText("txt_times", TextFormat::format(text("D6"), {SiegeRun::kRunsPerDay - remain, remain}));
    setText("txt_msg_1", TextFormat::format(text("D9"), {s->getSiegeRound(), s->getSiegeStar()}));
    const int rank = s->getRank();
    // Ranks 1 to 20 are shown with the number rank - 1 beside them, so rank 7 gives 7 and 6.
    // Anything else, 0 included, gets the fixed text.
    setText("txt_rank", rank < 1 || rank > 20 ? text("D11") : TextFormat::format(text("D12"), {rank, rank - 1}));
  }
  for (const char* hidden : {"txt_val_1", "txt_val_2", "txt_msg_2"})
    if (engine::Widget* w = widget(hidden)) w->setVisible(false);
  bind("btn_weijiao", widget_selector(WJMainLayer::onBtnWeijiaoClick), true);
  bind("btn_rank", widget_selector(WJMainLayer::onBtnRankClick), true);
  bind("btn_reward", widget_selector(WJMainLayer::onBtnRewardClick), true);
  return true;
}

void WJMainLayer::onEnter() {
  engine::UILayer::onEnter();
  // Listens just between onEnter and onExit, so a reply that comes while the layer is off the
  // stage does not reach it.
  MessageCenter::getInstance()->observe(this, msgkey::kSiegeFight, &WJMainLayer::onRecvWeijiaoEnter);
}

void WJMainLayer::onExit() {
  if (MessageCenter::peekInstance()) MessageCenter::getInstance()->removeAllObservers(this);
  engine::UILayer::onExit();
}

void WJMainLayer::onBtnWeijiaoClick(engine::Ref*) {
  // The loading picture stays up until onRecvWeijiaoEnter closes it.
  busy();
  click();
  if (SiegeRun* s = siege()) s->setNeedRequest(true);
  Client::getInstance()->request_sieges_start();
}

void WJMainLayer::onBtnRankClick(engine::Ref*) {
  click();
  openRanking(true);
}

void WJMainLayer::onBtnRewardClick(engine::Ref*) {
  click();
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (WJRewardRuleLayer* rules = WJRewardRuleLayer::create())
    if (scene) scene->addChild(rules, kPopupZOrder);
}

// The payload is not read: the reply serves as the signal to go on, and the choice of step rests
// on the run's own data.
void WJMainLayer::onRecvWeijiaoEnter(const game::m_sieges_create*) {
  LoadingLayer::close();
  if (DataContainer::getInstance()->getRenown())
    if (PresentLayer* renown = PresentLayer::create()) renown->setData(kRenownZOrder);
  // The opening bonus is worked out from the stars of the last siege, so with none the run goes
  // straight to the opponents.
  if (SiegeRun* s = siege())
    s->setLayerType(s->getSiegeLastStar() >= 1 ? SiegeRun::kSelectAttr : SiegeRun::kSelectNpc);
}

// ---- opening bonus -------------------------------------------------------------------------------

WJSelectAttrLayer* WJSelectAttrLayer::create() { return engine::createAutoreleased<WJSelectAttrLayer>(); }

bool WJSelectAttrLayer::init() {
  if (!engine::UILayer::init()) return false;
  initLayout(ResManager::GetSingletonPtr()->GetJsonPath("weijiao_select_attr.json"), {"txt_add", "txt_gou"}, kStepFont);
  if (SiegeRun* s = siege()) {
    // Whole-number division: 20 stars show 6%, and 1 or 2 stars show 0%.
    setText("txt_add", percent(s->getSiegeLastStar() / 3));
    setText("txt_gou", TextFormat::format(text("D110"), {s->getSiegeLastStar()}));
  }
  // The tags 0 to 3 follow the order of the names below, and onBtnAttrClick sends the tag to the
  // server as the choice. Reordering the names would change which bonus is asked for.
  int type = 0;
  for (const char* name : {"btn_hp", "btn_attack", "btn_def", "btn_force"}) {
    if (engine::Widget* w = widget(name)) w->setTag(type);
    bind(name, widget_selector(WJSelectAttrLayer::onBtnAttrClick), true);
    ++type;
  }
  return true;
}

void WJSelectAttrLayer::onEnter() {
  engine::UILayer::onEnter();
  MessageCenter::getInstance()->observe(this, msgkey::kSiegeAddition, &WJSelectAttrLayer::onRecvAddition);
}

void WJSelectAttrLayer::onExit() {
  if (MessageCenter::peekInstance()) MessageCenter::getInstance()->removeAllObservers(this);
  engine::UILayer::onExit();
}

void WJSelectAttrLayer::onBtnAttrClick(engine::Ref* sender) {
  auto* w = dynamic_cast<engine::Widget*>(sender);
  // Left before busy(), because without a request no reply would come to close the loading
  // picture.
  if (!w) return;
  busy();
  click();
  Client::getInstance()->request_sieges_addition(w->getTag());
}

void WJSelectAttrLayer::onRecvAddition(const game::m_sieges_addition* payload) {
  // Closed before the payload is tested, so that an empty reply does not leave the loading picture
  // up.
  LoadingLayer::close();
  if (!payload) return;
  const auto& reply = *payload;
  if (SiegeRun* s = siege()) {
    // The bonuses are stored before the step changes, since the opponents layer reads them from
    // the run when it is set up.
    s->setBonuses(reply.blood(), reply.attack(), reply.defense(), reply.force());
    s->setLayerType(SiegeRun::kSelectNpc);
  }
}

// ---- opponents -----------------------------------------------------------------------------------

WJSelectNPCLayer* WJSelectNPCLayer::create() { return engine::createAutoreleased<WJSelectNPCLayer>(); }

// Drops the kSiegeShow observer, which init adds and onExit leaves in place.
WJSelectNPCLayer::~WJSelectNPCLayer() {
  if (MessageCenter::peekInstance()) MessageCenter::getInstance()->removeAllObservers(this);
}

// Stars 2 to 6 have a frame. The empty string for any other value tells onRecvNpcs to keep the
// frame of the layout.
const char* WJSelectNPCLayer::frameOfStar(int star) {
  switch (star) {
    case 2: return "S_wk7.png";
    case 3: return "S_wk8.png";
    case 4: return "S_wk9.png";
    case 5: return "S_wk10.png";
    case 6: return "S_wk11.png";
    default: return "";
  }
}

bool WJSelectNPCLayer::init() {
  if (!engine::UILayer::init()) return false;
  initLayout(ResManager::GetSingletonPtr()->GetJsonPath("weijiao_select_npc.json"),
             {"txt_level", "txt_gou_1", "txt_gou_2", "txt_reward", "txt_add_hp", "txt_add_attack", "txt_add_def",
              "txt_add_force"},
             kStepFont);
  SiegeRun* s = siege();
  if (!s) return true;
  const int round = s->getRound();
  // getRound() counts the fights already fought, so the coming one is round + 1.
  setText("txt_level", TextFormat::format(text("D61"), {round + 1}));
  setText("txt_gou_1", TextFormat::format(text("D135"), {s->getStarNum()}));
  // Stars not yet spent, then all stars won: 12 won and 9 spent give 3 and 12.
  setText("txt_gou_2", TextFormat::format(text("D62"), {s->getStarNum() - s->getUseStar(), s->getStarNum()}));
  // Fights left until the next multiple of five: round 0 gives 5, round 3 gives 2, round 4 gives 1
  // and round 5 gives 5 again.
  setText("txt_reward", TextFormat::format(text("D63"), {5 - round % 5}));
  showBonuses(s);
  setText("txt_level_num_today", TextFormat::format("%d", {s->getSiegeRound()}));
  setText("txt_gou_num_today", TextFormat::format("%d", {s->getSiegeStar()}));
  // The tag is the opponent's index, 0 to 2. It goes to the server with the fight request and also
  // sets how many stars a win brings.
  int index = 0;
  for (const char* name : {"btn_fight_1", "btn_fight_2", "btn_fight_3"}) {
    if (engine::Widget* w = widget(name)) w->setTag(index);
    bind(name, widget_selector(WJSelectNPCLayer::onBtnFightClick), true);
    ++index;
  }
  // Added here and not in onEnter because this observer has to outlive onExit: onRecvFight asks
  // for the next opponents just before the fight scene is pushed. It is added before the request
  // so that the reply finds it.
  MessageCenter::getInstance()->observe(this, msgkey::kSiegeShow, &WJSelectNPCLayer::onRecvNpcs);
  busy();
  Client::getInstance()->request_sieges_npcs(round + 1);
  return true;
}

void WJSelectNPCLayer::onEnter() {
  engine::UILayer::onEnter();
  MessageCenter::getInstance()->observe(this, msgkey::kSiegeBattle, &WJSelectNPCLayer::onRecvFight);
}

void WJSelectNPCLayer::onExit() {
  // Removes the fight observer alone; removing all would lose an opponents reply that comes while
  // the layer is off the stage.
  if (MessageCenter::peekInstance()) MessageCenter::getInstance()->removeObserver(this, msgkey::kSiegeBattle);
  engine::UILayer::onExit();
}

void WJSelectNPCLayer::onRecvNpcs(const game::m_sieges_show* payload) {
  LoadingLayer::close();
  if (!payload) return;
  const auto& reply = *payload;
  // All three places are filled or none, so the loop can read users 0 to 2 without further tests.
  if (reply.users_size() < 3) {
    engine::log("siege: %d opponents offered, three needed", reply.users_size());
    return;
  }
  CDataManager* data = CDataManager::Instance();
  for (int k = 0; k < 3; ++k) {
    const game::SiegeBattleUser& user = reply.users(k);
    const std::string n = std::to_string(k + 1);
    if (auto* head = dynamic_cast<engine::ImageView*>(widget("img_head_" + n)))
      if (data) head->loadTexture(data->GetImageSById(user.card_type()));
    if (auto* frame = dynamic_cast<engine::ImageView*>(widget("img_head_back_" + n))) {
      // Without item data the star is 0, which gives the empty name and leaves the frame alone.
      const char* picture = frameOfStar(data ? data->GetStartById(user.card_type()) : 0);
      if (*picture) frame->loadTexture(picture);
    }
    // Each opponent has two numbered labels: 1 and 2 for the first, 3 and 4 for the second, 5 and
    // 6 for the third.
    setText("txt_vs_num_" + std::to_string(2 * k + 1), TextFormat::format("%d", {user.num()}));
    setText("txt_vs_num_" + std::to_string(2 * k + 2), TextFormat::format("%d", {user.card_num()}));
  }
}

void WJSelectNPCLayer::onBtnFightClick(engine::Ref* sender) {
  auto* w = dynamic_cast<engine::Widget*>(sender);
  if (!w) return;
  busy();
  click();
  // Kept for onRecvFight, which needs the index to work out the stars and to set the result.
  m_select = w->getTag();
  Client::getInstance()->request_sieges_fight(m_select);
}

void WJSelectNPCLayer::onRecvFight(const game::m_sieges_battle* payload) {
  LoadingLayer::close();
  SiegeRun* s = siege();
  if (!payload || !s) return;
  const auto& reply = *payload;
  // Every fight counts as a round, whatever its rank. It is raised first because the request for
  // the next opponents below builds on the new value.
  s->setRound(s->getRound() + 1);
  // The container gets a separate copy, as the report in the reply belongs to the payload.
  DataContainer::getInstance()->setBattleReport(new game::BattleReport(reply.report()), reply.rank());
  // A negative m_select means no opponent was chosen in this layer; it is then treated as the
  // first one.
  const int index = m_select < 0 ? 0 : m_select;
  // A rank below 1 brings no stars, and no further opponents are asked for.
  if (reply.rank() < 1) {
    s->setNeedRequest(false);
  } else {
    // The first opponent counts threefold, the second twofold, the third once: rank 3 against
    // index 0 gives 9 stars, rank 2 against index 2 gives 2.
    const int gained = reply.rank() * (3 - index);
    s->setStarNum(s->getStarNum() + gained);
    // Both counters grow alike, but this one is set back to 0 when a stage reward is claimed,
    // while the star number goes on.
    s->setGouyu(s->getGouyu() + gained);
    Client::getInstance()->request_sieges_npcs(s->getRound() + 1);
  }
  // The result goes into the scene that is running now, so this has to happen before the fight
  // scene is pushed.
  if (WJFightResult* result = WJFightResult::create()) {
    result->setResult(index, reply.rank());
    ViewHelper::attachTo(result, ViewHelper::kAttachToCenter);
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
      scene->addChild(result, WJFightResult::kZOrder);
  }
  SceneMgr::GetSingletonPtr()->PushState(SceneMgr::createFight(&reply.report(), reply.rank()));
}

// ---- spending stars --------------------------------------------------------------------------------

int WJAddAttrLayer::m_select_index = 0;

WJAddAttrLayer* WJAddAttrLayer::create() { return engine::createAutoreleased<WJAddAttrLayer>(); }

// Null for a type outside 0 to 3; the offer then keeps the picture of its layout.
const char* WJAddAttrLayer::pictureOfType(int type) {
  switch (type) {
    case 0: return "JT17.png";
    case 1: return "JT12.png";
    case 2: return "JT14.png";
    case 3: return "JT13.png";
    default: return nullptr;
  }
}

bool WJAddAttrLayer::init() {
  if (!engine::UILayer::init()) return false;
  initLayout(ResManager::GetSingletonPtr()->GetJsonPath("weijiao_add_attr.json"),
             {"txt_level", "txt_get_gou", "txt_left_gou", "txt_add_hp", "txt_add_attack", "txt_add_def",
              "txt_add_force", "txt_add_1", "txt_add_2", "txt_add_3"},
             kStepFont);
  if (SiegeRun* s = siege()) {
    // Shows the round just fought, so unlike the opponents layer it adds no 1.
    setText("txt_level", TextFormat::format(text("D134"), {s->getRound()}));
    setText("txt_get_gou", TextFormat::format(text("D135"), {s->getGouyu()}));
    setText("txt_left_gou", TextFormat::format("%d", {s->getStarNum() - s->getUseStar()}));
    showBonuses(s);
    setText("txt_level_num_today", TextFormat::format("%d", {s->getSiegeRound()}));
    setText("txt_gou_num_today", TextFormat::format("%d", {s->getSiegeStar()}));
  }
  // The tag is the index of the offer: it is sent to the server and later picks the price from
  // m_costs.
  int index = 0;
  for (const char* name : {"btn_chose_1", "btn_chose_2", "btn_chose_3"}) {
    if (engine::Widget* w = widget(name)) w->setTag(index);
    bind(name, widget_selector(WJAddAttrLayer::onBtnChooseClick), false);
    ++index;
  }
  bind("btn_rank", widget_selector(WJAddAttrLayer::onBtnRankClick), false);
  return true;
}

void WJAddAttrLayer::onEnter() {
  engine::UILayer::onEnter();
  // The observers come before the request, and the offers are asked for again each time the layer
  // enters the stage.
  MessageCenter* hub = MessageCenter::getInstance();
  hub->observe(this, msgkey::kSiegeExtra, &WJAddAttrLayer::onRecvExchangeList);
  hub->observe(this, msgkey::kSiegeExchangeExtra, &WJAddAttrLayer::onRecvExchange);
  busy();
  Client::getInstance()->request_sieges_exchange_list();
}

void WJAddAttrLayer::onExit() {
  if (MessageCenter::peekInstance()) MessageCenter::getInstance()->removeAllObservers(this);
  engine::UILayer::onExit();
}

void WJAddAttrLayer::onRecvExchangeList(const game::m_sieges_extra* payload) {
  LoadingLayer::close();
  if (!payload) return;
  const auto& reply = *payload;
  if (reply.extras_size() < 3) {
    engine::log("siege: %d bonus offers, three needed", reply.extras_size());
    return;
  }
  SiegeRun* s = siege();
  // Stars still to spend. Without a run it is 0, so any offer with a price above 0 is switched off
  // below.
  const int left = s ? s->getStarNum() - s->getUseStar() : 0;
  for (int k = 0; k < 3; ++k) {
    const game::SiegeExtra& extra = reply.extras(k);
    const std::string n = std::to_string(k + 1);
    if (const char* picture = pictureOfType(extra.type()))
      if (auto* img = dynamic_cast<engine::ImageView*>(widget("img_attr_" + n))) img->loadTexture(picture);
    // One number serves as both bonus and price: an offer of 15 adds 15% and costs 15 stars.
    setText("txt_add_" + n, TextFormat::format("+%d%%", {extra.num()}));
    setText("txt_gou_num_" + n, TextFormat::format("%d", {extra.num()}));
    // Remembered because onRecvExchange needs the price of the offer that was chosen.
    m_costs[static_cast<size_t>(k)] = extra.num();
    // With 16 stars left, offers of 3 and 15 stay open and one of 30 is greyed out and takes no
    // touch.
    if (left < extra.num())
      if (auto* button = dynamic_cast<engine::Button*>(widget("btn_chose_" + n))) {
        button->setTouchEnabled(false);
        button->setBright(false);
      }
  }
}

void WJAddAttrLayer::onBtnChooseClick(engine::Ref* sender) {
  auto* w = dynamic_cast<engine::Widget*>(sender);
  if (!w) return;
  busy();
  click();
  // Set before the request goes out, since the reply handler looks up the price with it.
  m_select_index = w->getTag();
  Client::getInstance()->request_sieges_exchange(m_select_index);
}

void WJAddAttrLayer::onBtnRankClick(engine::Ref*) {
  click();
  openRanking(false);
}

void WJAddAttrLayer::onRecvExchange(const game::m_sieges_exchange_extra* payload) {
  LoadingLayer::close();
  SiegeRun* s = siege();
  if (!payload || !s) return;
  const auto& reply = *payload;
  s->setBonuses(reply.blood(), reply.attack(), reply.defense(), reply.force());
  // Keeps the index within the three prices; anything outside counts as the first offer.
  const size_t chosen = m_select_index >= 0 && m_select_index < 3 ? static_cast<size_t>(m_select_index) : 0;
  // Spending raises the used stars and leaves the total alone: 12 won, 3 used and an offer of 3
  // give 6 used and 6 left.
  s->setUseStar(s->getUseStar() + m_costs[chosen]);
  s->setLayerType(SiegeRun::kSelectNpc);
}

// ---- stage reward ----------------------------------------------------------------------------------

WJGetRewardLayer* WJGetRewardLayer::create() { return engine::createAutoreleased<WJGetRewardLayer>(); }

bool WJGetRewardLayer::init() {
  if (!engine::UILayer::init()) return false;
  initLayout(ResManager::GetSingletonPtr()->GetJsonPath("weijiao_reward_2.json"),
             {"txt_level", "txt_get_gou", "txt_tip_2", "txt_tip", "txt_gou_num"}, kStepFont);
  if (SiegeRun* s = siege()) {
    const int round = s->getRound();
    setText("txt_level", TextFormat::format(text("D134"), {round}));
    // The stage is the last five rounds: round 10 shows 6 and 10. The star count is the run's own
    // until onRecvAwardList puts in the server's.
    setText("txt_get_gou", TextFormat::format(text("D130"), {round - 4, round, s->getGouyu()}));
    // Round 0 is also a multiple of five, so it is ruled out by name. Outside a finished stage the
    // tip shows rounds 1 to 5.
    const bool stage = round != 0 && round % 5 == 0;
    setText("txt_tip_2", stage ? TextFormat::format(text("D132"), {round - 4, round})
                               : TextFormat::format(text("D132"), {1, 5}));
  }
  // The visibility of this panel doubles as a state: onBtnOkClick claims a reward while it is
  // visible and moves on while it is hidden. It stays hidden until a list with gifts has come.
  if (engine::Widget* back = widget("img_back_1")) back->setVisible(false);
  bind("btn_ok", widget_selector(WJGetRewardLayer::onBtnOkClick), false);
  return true;
}

void WJGetRewardLayer::onEnter() {
  engine::UILayer::onEnter();
  MessageCenter* hub = MessageCenter::getInstance();
  hub->observe(this, msgkey::kSiegeAward, &WJGetRewardLayer::onRecvAwardList);
  hub->observe(this, msgkey::kSiegeGetAward, &WJGetRewardLayer::onRecvGetAward);
  busy();
  Client::getInstance()->request_sieges_award_list();
}

void WJGetRewardLayer::onExit() {
  if (MessageCenter::peekInstance()) MessageCenter::getInstance()->removeAllObservers(this);
  engine::UILayer::onExit();
}

void WJGetRewardLayer::onRecvAwardList(const game::m_sieges_award* payload) {
  LoadingLayer::close();
  SiegeRun* s = siege();
  if (!payload || !s) return;
  const auto& reply = *payload;
  const int round = s->getRound();
  const int stageStar = reply.stage_star();
  const int maxStar = reply.stage_max_star();
  setText("txt_get_gou", TextFormat::format(text("D130"), {round - 4, round, stageStar}));
  engine::Widget* back = widget("img_back_1");
  auto* ok = dynamic_cast<engine::Button*>(widget("btn_ok"));
  // Clears the icons of an earlier reply, so that a second list does not pile up on the first.
  for (engine::Widget* icon : m_icons) icon->removeFromParent();
  m_icons.clear();
  // With nothing to claim the button gets another title and a higher place, and the hidden panel
  // makes its next press go on with the run.
  if (reply.gifts_size() == 0) {
    setText("txt_tip", TextFormat::format("%s%d", {text("D126"), maxStar}));
    if (ok) {
      ok->setTitleText(text("A174"));
      ok->setPosition(engine::Point(-11, -77));
    }
    for (const char* hidden : {"img_back_1", "img_gou", "img_yinbi"})
      if (engine::Widget* w = widget(hidden)) w->setVisible(false);
    setText("txt_gou_num", "");
    return;
  }
  setText("txt_tip", s->getRemainSiege() == 2 ? text("A209")
                                              : TextFormat::format(text("D131"), {stageStar - maxStar, maxStar}));
  if (ok) {
    ok->setTitleText(text("D125"));
    ok->setPosition(engine::Point(-11, -242));
  }
  // From here on a press of the button claims the reward.
  if (back) back->setVisible(true);
  static const float kColumns[4] = {-200, -66, 68, 202};
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  for (int k = 0; k < reply.gifts_size(); ++k) {
    const game::SiegeAward& gift = reply.gifts(k);
    const int id = gift.gift_type();
    // Four columns in two rows, room for eight gifts: k = 5 goes to the second column of the lower
    // row, x -66 and y -64.
    const float x = kColumns[k % 4];
    const float y = k < 4 ? 74.0f : -64.0f;
    engine::ImageView* frame = engine::ImageView::create();
    frame->loadTexture(Helper::getItemBgByStar(record->getStarByType(id)));
    frame->setScale(0.9f);
    frame->setPosition(engine::Point(x, y));
    frame->setName("gift_" + std::to_string(id));
    const std::string picture = iconOf(id);
    // A gift without a picture still gets its frame and caption.
    if (!picture.empty()) {
      engine::ImageView* icon = engine::ImageView::create();
      icon->loadTexture(picture);
      icon->setName("img_icon");
      frame->addChild(icon);
    }
    engine::LabelWidget* caption = engine::LabelWidget::create();
    caption->setFontName(kMainFont);
    caption->setFontSize(24);
    caption->setText(captionOf(id, gift.num()));
    caption->setName("txt_caption");
    caption->setPosition(engine::Point(0, -75));
    frame->addChild(caption);
    if (back) back->addChild(frame);
    m_icons.push_back(frame);
    // Shows the silver paid per star above maxStar: 5000 silver with 20 stars against 15 gives
    // 5000 / 5 = 1000. Equal star counts are skipped because they would divide by zero.
    if (id == itemid::kSilver && stageStar != maxStar) {
      setText("txt_gou_num", TextFormat::format("1=    %d", {gift.num() / (stageStar - maxStar)}));
      for (const char* shown : {"img_gou", "img_yinbi"})
        if (engine::Widget* w = widget(shown)) w->setVisible(true);
    }
  }
}

void WJGetRewardLayer::onBtnOkClick(engine::Ref*) {
  click();
  engine::Widget* back = widget("img_back_1");
  SiegeRun* s = siege();
  if (back && back->isVisible()) {
    // One claim per stage reward.
    if (auto* ok = dynamic_cast<engine::Widget*>(widget("btn_ok"))) ok->setTouchEnabled(false);
    busy();
    Client::getInstance()->request_sieges_get_award();
    return;
  }
  // After every third round come the star offers, otherwise the next opponents: round 15 leads to
  // kAddAttr, rounds 5 and 10 to kSelectNpc. WJRewardItemLayer::goOn uses the same rule, so change
  // both together.
  if (s) s->setLayerType(s->getRound() % 3 == 0 ? SiegeRun::kAddAttr : SiegeRun::kSelectNpc);
}

void WJGetRewardLayer::onRecvGetAward(const game::m_sieges_get_award* payload) {
  LoadingLayer::close();
  SiegeRun* s = siege();
  if (!payload || !s) return;
  const auto& reply = *payload;
  // The stars of this stage are settled with the claim, so the count for the next stage starts at
  // 0.
  s->setGouyu(0);
  // With no gifts there is no list to close, so the step is changed here. Otherwise
  // WJRewardItemLayer changes it when the player closes the list.
  if (reply.gifts_size() == 0) {
    s->setLayerType(s->getRound() % 3 == 0 ? SiegeRun::kAddAttr : SiegeRun::kSelectNpc);
    return;
  }
  WJRewardItemLayer* list = WJRewardItemLayer::create();
  if (!list) return;
  // Also credits the silver and gold, so it is called exactly once for the reply.
  list->setAwardItems(&reply);
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(list, kPopupZOrder);
}
