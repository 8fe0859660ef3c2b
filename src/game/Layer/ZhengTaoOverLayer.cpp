// layout-check: taofa_over.json taofa_final_fight.json taofa_rank.json taofa_rank_item.json
// layout-check: taofa_damage_rank_item.json weijiao_reward_item.json
#include "game/Layer/ZhengTaoOverLayer.h"
#include "game/Common/ScreenBasics.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Record/CDataManager.h"
#include "core/Record/PlayerRecord.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/ZhengTaoLayer.h"
#include "game/SLayer/AlertRecharge.h"

namespace {

using screen::click;

// Shows what an attack on the boss brought: the waiting panel with its paid attacks, the result of
// one attack, the ranking, and the rows their lists are made of. The layers take their data from
// the crusade panel's reply handlers and read it at once into widgets. The waiting panel also
// polls g_nwait each frame and switches its buttons when the wait ends. Its buttons only send
// requests; the answer comes back through the crusade panel, which calls setData again. The
// waiting panel is a single shared instance, while the other layers are built anew for each
// showing.
const char* text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

engine::Panel* loadLayout(const char* file) {
  engine::Panel* layout = engine::LayoutReader::widgetFromFile(ResManager::GetSingletonPtr()->GetJsonPath(file));
  if (!layout) engine::log("the crusade layout %s did not load", file);
  return layout;
}

// Accepts a null root, so a layer whose layout failed to load can still run its setters.
engine::Widget* find(engine::Panel* root, const char* name) {
  return root ? engine::Widget::findWidget(root, name) : nullptr;
}

void setText(engine::Panel* root, const char* name, const std::string& value, bool outline = false) {
  auto* label = dynamic_cast<engine::LabelWidget*>(find(root, name));
  ENGINE_FOUND(label, "widget", name);
  label->setText(value);
  if (outline) ViewHelper::addTextBorder(label);
}

template <class Handler>
void bind(engine::Panel* root, const char* name, engine::Ref* target, Handler handler, bool pressedAction = true) {
  // The target is stored with the button, so it has to live as long as the button does; here it is
  // the layer or row that holds the layout.
  auto* button = dynamic_cast<engine::Button*>(find(root, name));
  ENGINE_FOUND(button, "widget", name);
  button->setTouchEnabled(true);
  if (pressedAction) button->setPressedActionEnabled(true);
  button->addReleaseEvent(target, handler);
}

// A layer's row widget holds its layout and takes its size.
template <class Row>
engine::Panel* holdLayout(Row* row, const char* file) {
  // On failure the row stays empty and without a size of its own, and the null result makes its
  // later lookups find nothing.
  engine::Panel* layout = loadLayout(file);
  if (!layout) return nullptr;
  row->addChild(layout);
  row->setSize(layout->getSize());
  return layout;
}

// Gives the count of the first gift of that type, or 0 when there is none. With gifts (21001, 500)
// and (6072, 3), asking for 6072 gives 3. Several entries of one type are not added up.
int giftNum(const google::protobuf::RepeatedPtrField<game::Gift>& gifts, int type) {
  for (const game::Gift& g : gifts)
    if (g.gift_type() == type) return g.num();
  return 0;
}

}  // namespace

// ---- the waiting panel --------------------------------------------------------------------------

ZhengTaoOverLayer* ZhengTaoOverLayer::s_instance = nullptr;

ZhengTaoOverLayer* ZhengTaoOverLayer::create() { return engine::createAutoreleased<ZhengTaoOverLayer>(); }

ZhengTaoOverLayer* ZhengTaoOverLayer::getInstance() {
  if (!s_instance) s_instance = create();
  return s_instance;
}

// Forgets the panel before removing it, so a getInstance call from then on builds a fresh one
// instead of returning a panel on its way out.
void ZhengTaoOverLayer::close() {
  ZhengTaoOverLayer* over = s_instance;
  if (!over) return;
  s_instance = nullptr;
  // One never shown is the frame's release pool's; one on the stage goes with its parent.
  if (over->getParent()) over->removeFromParent();
}

ZhengTaoOverLayer::~ZhengTaoOverLayer() {
  // After close() a newer panel may already be registered when this one dies, and its registration
  // must survive.
  if (s_instance == this) s_instance = nullptr;
}

// Returns true without a layout too, which leaves an empty layer; the per-frame update is then not
// scheduled.
bool ZhengTaoOverLayer::init() {
  if (!engine::UILayer::init()) return false;
  if (!s_instance) s_instance = this;
  setTouchPriority(kTouchPriority);
  m_layout = loadLayout("taofa_over.json");
  if (!m_layout) return true;
  addWidget(m_layout);
  // Half of the extra screen height centres the layout on taller screens.
  m_layout->setPositionY(ViewHelper::getExtraHeight() / 2);
  if (engine::Widget* times = find(m_layout, "txt_attack_times")) times->setPositionX(times->getPositionX() + 10);
  // Blank until setData or the first change seen by update writes a number.
  setText(m_layout, "txt_time", "");
  if (auto* list = dynamic_cast<engine::ScrollView*>(find(m_layout, "lst_rank")))
    list->setDirection(engine::ScrollDirection::Vertical);
  bind(m_layout, "btn_back", this, widget_selector(ZhengTaoOverLayer::onBtnBackClick));
  bind(m_layout, "btn_rebirth", this, widget_selector(ZhengTaoOverLayer::onBtnRebirthClick));
  bind(m_layout, "btn_revive", this, widget_selector(ZhengTaoOverLayer::onBtnReviveClick));
  if (auto* price = dynamic_cast<engine::AtlasLabel*>(find(m_layout, "LA_2"))) price->setStringValue("50");
  if (auto* price = dynamic_cast<engine::AtlasLabel*>(find(m_layout, "LA1"))) price->setStringValue("20");
  scheduleUpdate();
  return true;
}

// The base class runs first so that the buttons get the touch. The answer is true even when no
// widget was hit, which claims the touch for this layer.
bool ZhengTaoOverLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

void ZhengTaoOverLayer::onEnter() {
  engine::UILayer::onEnter();
  // This layer does not observe the ranking itself; the crusade panel does, and refreshes the copy
  // its ranking button shows.
  Client::getInstance()->request_crusades_rank();
}

void ZhengTaoOverLayer::onExit() {
  if (MessageCenter::peekInstance()) MessageCenter::getInstance()->removeAllObservers(this);
  engine::UILayer::onExit();
}

void ZhengTaoOverLayer::setLabel(const char* name, const std::string& value) const { setText(m_layout, name, value); }

// Life is used directly as the bar's percentage. At 10 or below the bar stays at 10 and blinks, so
// a life of 3 is still visible; a life of 45 shows as a steady 45.
void ZhengTaoOverLayer::setLife(int life) {
  auto* bar = dynamic_cast<engine::LoadingBar*>(find(m_layout, "ldb_hp"));
  ENGINE_FOUND(bar, "widget", "ldb_hp");
  // An earlier low life may have left an endless blink. It has to stop before the colour is reset,
  // or it would go on tinting the bar and a second one would pile on top.
  bar->stopAllActions();
  bar->setColor(engine::Color3B(255, 255, 255));
  if (life <= 10) {
    bar->setPercent(10);
    bar->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::TintTo::create(0.2, 255, 255, 255), engine::TintTo::create(0.2, 0, 0, 0))));
  } else {
    bar->setPercent(life);
  }
}

// Puts the panel back into the paid state after an attack, then fills in the numbers and the
// damage list.
void ZhengTaoOverLayer::setData(const game::m_crusades_create* reply, int totalDamage, int attacks) {
  if (!reply) return;
  if (auto* revive = dynamic_cast<engine::Button*>(find(m_layout, "btn_revive")))
    (void)revive->loadTextures("DZTF08.png", "DZTF08.png");  // a missing picture keeps the layout's
  // Until update sees a wait of zero, a click on this button costs gold.
  m_freeRevive = false;
  setLife(reply->blood());
  setLabel("txt_attack_times", TextFormat::format("%d", {attacks}));
  setLabel("txt_attack_damage", TextFormat::format("%d", {totalDamage}));
  // A marker as much as a number: the caller publishes a wait of 60 right afterwards, and because
  // 60 differs from 120 the next update rewrites the text and shows the paid buttons again.
  m_shownWait = 120;
  setLabel("txt_time", "120");
  SetRank(reply);
}

// Fills the figures when the panel is opened by the start button, with no attack reply at hand.
// The damage list is left as it is, and the wait comes from update.
void ZhengTaoOverLayer::DieInsetData(int life, int attacks, int totalDamage) {
  setLife(life);
  setLabel("txt_attack_times", TextFormat::format("%d", {attacks}));
  setLabel("txt_attack_damage", TextFormat::format("%d", {totalDamage}));
}

void ZhengTaoOverLayer::SetRank(const game::m_crusades_create* reply) {
  auto* list = dynamic_cast<engine::ScrollView*>(find(m_layout, "lst_rank"));
  ENGINE_FOUND(list, "widget", "lst_rank");
  if (!reply) return;
  // The shared panel is filled again after each attack, so the former rows have to go first.
  list->removeAllChildrenWithCleanup(true);
  const int n = reply->users_size();
  // A short list still gets a height of 300, so its rows hang from the top instead of resting at
  // the bottom.
  m_rankHeight = n < 10 ? 300.0f : kRowHeight * static_cast<float>(n);
  list->setInnerContainerSize(engine::Size(640, m_rankHeight));
  for (int k = 0; k < n; ++k) {
    ZhengTaoDamageItem* row = ZhengTaoDamageItem::create();
    row->setData(&reply->users(k), k);
    row->setName("damage_" + std::to_string(k));
    // The y axis points up, so places are measured down from the list's height. With 12 rows the
    // height is 12 row heights: the first row lies at 11 of them and the last at 0.
    row->setPosition(0, m_rankHeight - kRowHeight * static_cast<float>(k + 1));
    list->addChild(row);
  }
}

void ZhengTaoOverLayer::update(float) {
  // Nothing is redrawn until the published wait changes, about once a second while it runs down.
  if (g_nwait == m_shownWait) return;
  m_shownWait = g_nwait;
  setLabel("txt_time", TextFormat::format("%d", {m_shownWait}));
  // At 1 the attack still costs gold; at 0 it is free. The second paid button and the price then
  // disappear, and the remaining button changes its picture.
  const bool waiting = m_shownWait >= 1;
  if (engine::Widget* rebirth = find(m_layout, "btn_rebirth")) {
    rebirth->setVisible(waiting);
    rebirth->setTouchEnabled(waiting);
  }
  if (engine::Widget* price = find(m_layout, "Revive_Ds")) price->setVisible(waiting);
  if (auto* revive = dynamic_cast<engine::Button*>(find(m_layout, "btn_revive"))) {
    const char* picture = waiting ? "DZTF08.png" : "DZTF21.png";
    (void)revive->loadTextures(picture, picture);  // a missing picture keeps the layout's
  }
  // Read by onBtnReviveClick, so the picture and the cost of a click change in the same frame.
  m_freeRevive = !waiting;
}

// Sends mode 0 when the wait is over and mode 1 when the attack is paid for. The loading layer put
// up here is closed by the crusade panel when the attack's reply arrives.
void ZhengTaoOverLayer::onBtnReviveClick(engine::Ref*) {
  click();
  if (m_freeRevive) {
    LoadingLayer::show(LoadingLayer::kLoadingGirl);
    Client::getInstance()->request_crusades_start(0);
    return;
  }
  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  // Too little gold leads to the recharge prompt, and no request is sent.
  if (player->getGoldNum() < kRevivePrice) {
    kiro::AlertRecharge::show();
    return;
  }
  Client::getInstance()->request_crusades_start(1);
  // The price comes off the local record at once, as the reply handler only adds gifts and does
  // not charge for the attack.
  player->setGoldNum(player->getGoldNum() - kRevivePrice);
  LoadingLayer::show(LoadingLayer::kLoadingGirl);
}

// The other paid attack, sent as mode 2 at its own price. It needs no free path, because update
// hides its button when the wait ends.
void ZhengTaoOverLayer::onBtnRebirthClick(engine::Ref*) {
  click();
  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  if (player->getGoldNum() < kRebirthPrice) {
    kiro::AlertRecharge::show();
    return;
  }
  Client::getInstance()->request_crusades_start(2);
  player->setGoldNum(player->getGoldNum() - kRebirthPrice);
  LoadingLayer::show(LoadingLayer::kLoadingGirl);
}

void ZhengTaoOverLayer::onBtnBackClick(engine::Ref*) {
  click();
  close();
}

// ---- an attack's result -------------------------------------------------------------------------

FinalFightLayer* FinalFightLayer::create() { return engine::createAutoreleased<FinalFightLayer>(); }

// The mark in img_1 starts hidden, and setData shows it for the last blow only.
bool FinalFightLayer::init() {
  if (!engine::UILayer::init()) return false;
  setTouchPriority(kTouchPriority);
  m_layout = loadLayout("taofa_final_fight.json");
  if (!m_layout) return true;
  addWidget(m_layout);
  bind(m_layout, "btn_close", this, widget_selector(FinalFightLayer::onBtnCloseClick), false);
  bind(m_layout, "btn_ok", this, widget_selector(FinalFightLayer::onBtnOKClick), false);
  bind(m_layout, "btn_replay", this, widget_selector(FinalFightLayer::onBtnReplayClick), false);
  if (engine::Widget* felled = find(m_layout, "img_1")) felled->setVisible(false);
  return true;
}

bool FinalFightLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

// Rows are added without emptying the list, so this is meant to be called once on a freshly
// created layer, as the crusade panel does.
void FinalFightLayer::setData(const game::m_crusades_create* reply, bool last) {
  if (!reply) return;
  if (engine::Widget* felled = find(m_layout, "img_1")) felled->setVisible(last);
  setText(m_layout, "txt_damage", TextFormat::format(text("A275"), {reply->damage()}));
  auto* list = dynamic_cast<engine::ScrollView*>(find(m_layout, "lst_reward"));
  ENGINE_FOUND(list, "widget", "lst_reward");
  const int n = reply->gifts_size();
  // Fewer than six rewards keep a height of 610, so the rows start at the top. From six on the
  // height follows the rows, and the last one lies at 0.
  m_listHeight = n < 6 ? 610.0f : kRowHeight * static_cast<float>(n);
  list->setInnerContainerSize(engine::Size(600, m_listHeight));
  for (int k = 0; k < n; ++k) {
    ZhengTaoRewardItem* row = ZhengTaoRewardItem::create();
    row->setData(&reply->gifts(k));
    row->setName("reward_" + std::to_string(k));
    row->setPosition(50, m_listHeight - kRowHeight * static_cast<float>(k + 1));
    list->addChild(row);
  }
}

void FinalFightLayer::onBtnCloseClick(engine::Ref*) {
  click();
  removeFromParent();
}

void FinalFightLayer::onBtnOKClick(engine::Ref*) {
  click();
  onBtnCloseClick(nullptr);
}

void FinalFightLayer::onBtnReplayClick(engine::Ref*) {
  click();
  // Only looks for a living panel. Creating one here would give a panel with no stored round to
  // play. The result stays open, so the replay can be asked for again.
  if (ZhengTaoLayer* crusade = ZhengTaoLayer::peekInstance()) crusade->RePlayFight();
}

// ---- the ranking --------------------------------------------------------------------------------

ZhengTaoRankLayer* ZhengTaoRankLayer::create() { return engine::createAutoreleased<ZhengTaoRankLayer>(); }

bool ZhengTaoRankLayer::init() {
  if (!engine::UILayer::init()) return false;
  setTouchPriority(kTouchPriority);
  m_layout = loadLayout("taofa_rank.json");
  if (!m_layout) return true;
  addWidget(m_layout);
  bind(m_layout, "btn_close", this, widget_selector(ZhengTaoRankLayer::onBtnCloseClick), false);
  return true;
}

bool ZhengTaoRankLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

// The ranking arrives in two message types, one inside an attack's reply and one as a message of
// its own. Both go through fill, which relies on their fields having the same names.
void ZhengTaoRankLayer::setData(const game::CrusadeTop* top) { fill(top); }
void ZhengTaoRankLayer::setData(const game::m_crusades_top* top) { fill(top); }

template <class Top>
void ZhengTaoRankLayer::fill(const Top* top) {
  // The titles are set even when there is no ranking to show. They depend on m_isRank, so
  // setIsRank has to be called before setData.
  if (engine::Widget* title = find(m_layout, "txt_title")) title->setVisible(m_isRank);
  if (engine::Widget* title = find(m_layout, "img_title")) title->setVisible(!m_isRank);
  if (!top) return;
  if (m_isRank) {
    // Before any boss has fallen the ranking has no level and no last blow: it says so.
    const bool fallen = top->level() > 0 && !top->last_user().name().empty();
    // The time is given in whole minutes: a level of 5 and 754 seconds put 5 and 12 into the D34
    // text. The name of the user with the last blow and the D36 text follow.
    const std::string news =
        fallen ? TextFormat::format("%s%s%s.", {TextFormat::format(text("D34"), {top->level(), top->seconds() / 60}),
                                               top->last_user().name(), text("D36")})
               : text("T_4");
    setText(m_layout, "txt_tip", TextFormat::format("%s %s", {news, text("D35")}));
  }
  auto* list = dynamic_cast<engine::ScrollView*>(find(m_layout, "lst_rank"));
  ENGINE_FOUND(list, "widget", "lst_rank");
  list->removeAllChildrenWithCleanup(true);
  const int n = top->users_size();
  // Leaves out the row for the last blow, which gets its extra row height in the container size
  // below. With five users the container is six rows high: the last blow lies at 5 row heights,
  // rank 1 at 4 and rank 5 at 0.
  m_listHeight = n < 4 ? 676.0f : kRowHeight * static_cast<float>(n);
  list->setInnerContainerSize(engine::Size(610, m_listHeight + kRowHeight));
  ZhengTaoRankItem* lastBlow = ZhengTaoRankItem::create();
  // An unset last_user reads as an empty message rather than null, so this row is there even when
  // nobody has struck the last blow.
  lastBlow->setData(&top->last_user(), 0, true);
  lastBlow->setName("rank_0");
  lastBlow->setPosition(0, m_listHeight);
  list->addChild(lastBlow);
  for (int k = 1; k <= n; ++k) {
    ZhengTaoRankItem* row = ZhengTaoRankItem::create();
    // Ranks start at 1 and the message's users at 0, because the name rank_0 belongs to the last
    // blow.
    row->setData(&top->users(k - 1), k, false);
    row->setName("rank_" + std::to_string(k));
    row->setPosition(0, m_listHeight - kRowHeight * static_cast<float>(k));
    list->addChild(row);
  }
}

// Writes the player's own summary into the tip. In the final ranking fill leaves that text alone,
// so the two calls may come in either order. The D148 text has to take its six values in the order
// given here.
void ZhengTaoRankLayer::setTipMsg(const game::m_crusades_create* reply) {
  if (!reply) return;
  const int silver = giftNum(reply->total_gifts(), 21001);
  const int items = giftNum(reply->total_gifts(), 6072);
  setText(m_layout, "txt_tip",
          TextFormat::format(text("D148"), {reply->total_seconds() / 60, reply->total_count(), reply->total_damage(),
                                            silver, items, reply->rank()}));
}

void ZhengTaoRankLayer::onBtnCloseClick(engine::Ref*) {
  click();
  removeFromParent();
}

// ---- rows ---------------------------------------------------------------------------------------

ZhengTaoRankItem* ZhengTaoRankItem::create() { return engine::createAutoreleased<ZhengTaoRankItem>(); }

bool ZhengTaoRankItem::init() {
  if (!engine::Widget::init()) return false;
  m_layout = holdLayout(this, "taofa_rank_item.json");
  if (auto* back = dynamic_cast<engine::ImageView*>(find(m_layout, "img_back")))
    (void)back->loadTexture("Gy8.png");  // a missing picture keeps the layout's
  bind(m_layout, "btn_team", this, widget_selector(ZhengTaoRankItem::onBtnTeamClick), false);
  return true;
}

// Serves both kinds of row: the one for the last blow shows an icon in place of the rank number
// and its damage in red.
void ZhengTaoRankItem::setData(const game::CrusadeUser* user, int rank, bool lastBlow) {
  if (!user) return;
  m_id = user->id();
  // Without an id there is no line-up to ask for, so the button does not react.
  if (engine::Widget* team = find(m_layout, "btn_team")) team->setTouchEnabled(!m_id.empty());
  if (engine::Widget* icon = find(m_layout, "img_icon")) icon->setVisible(lastBlow);
  if (engine::Widget* place = find(m_layout, "txt_rank")) place->setVisible(!lastBlow);
  setText(m_layout, "txt_rank", TextFormat::format("%d", {rank}));
  setText(m_layout, "txt_name", user->name());
  setText(m_layout, "txt_level", TextFormat::format("%d", {user->level()}));
  setText(m_layout, "txt_damage", TextFormat::format("%s%d", {text("D37"), user->damage()}));
  if (lastBlow)
    if (engine::Widget* damage = find(m_layout, "txt_damage")) damage->setColor(engine::Color3B(255, 0, 0));
}

void ZhengTaoRankItem::onBtnTeamClick(engine::Ref*) {
  click();
  // The row only sends the request and shows nothing itself.
  if (!m_id.empty()) Client::getInstance()->resquest_crusades_hero(m_id);
}

ZhengTaoDamageItem* ZhengTaoDamageItem::create() { return engine::createAutoreleased<ZhengTaoDamageItem>(); }

bool ZhengTaoDamageItem::init() {
  if (!engine::Widget::init()) return false;
  m_layout = holdLayout(this, "taofa_damage_rank_item.json");
  return true;
}

// The index counts from 0 and the shown place from 1, so index 0 reads "1.". The texts get an
// outline, unlike those in the ranking rows.
void ZhengTaoDamageItem::setData(const game::CrusadeUser* user, int index) {
  if (!user) return;
  setText(m_layout, "txt_rank", TextFormat::format("%d.", {index + 1}), true);
  setText(m_layout, "txt_name", user->name(), true);
  setText(m_layout, "txt_level", TextFormat::format("%d", {user->level()}), true);
  setText(m_layout, "txt_damage", TextFormat::format("%d", {user->damage()}), true);
}

ZhengTaoRewardItem* ZhengTaoRewardItem::create() { return engine::createAutoreleased<ZhengTaoRewardItem>(); }

bool ZhengTaoRewardItem::init() {
  if (!engine::Widget::init()) return false;
  m_layout = holdLayout(this, "weijiao_reward_item.json");
  return true;
}

// Three gift types have a name and picture here. Any other type keeps what the layout shows, but
// its amount is still written.
void ZhengTaoRewardItem::setData(const game::Gift* gift) {
  if (!gift) return;
  auto* picture = dynamic_cast<engine::ImageView*>(find(m_layout, "img_item"));
  auto show = [&](const std::string& name, const std::string& file) {
    setText(m_layout, "txt_name", name);
    if (picture) (void)picture->loadTexture(file);  // a missing picture keeps the layout's
  };
  switch (gift->gift_type()) {
    case 21001: show(text("A76"), "DH14.png"); break;
    case 22001: show(text("A429"), "ZD9.png"); break;
    case 6072:
      // This item's name and picture come from the game data; without a data manager the row keeps
      // the layout's own.
      if (CDataManager* data = CDataManager::Instance()) show(data->GetNameByID(6072), data->GetImageSById(6072));
      break;
    default: break;
  }
  setText(m_layout, "txt_num", TextFormat::format(text("A827"), {gift->num()}));
}
