/*
 * Lists the player's consumable stacks and carries out their use. InitItem builds one row per
 * visible stack and tags its touch widgets with the stack's index in the player record; the touch
 * handlers turn that tag back into a stack and pass its item id to request_use_item, which picks
 * the request or the screen. The id is also kept in m_pendingItem, because onRecvConsumableUse
 * takes the used item from there and not from the reply. Replies change the player record first,
 * and the rows are then built again from it.
 */
#include "game/Scene/SC_BaoGuo.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Consumable.h"
#include "core/Record/Helper.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/XmlTables.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/BGItem.h"
#include "game/Layer/BGItemDetailLayer.h"
#include "game/Layer/BGItemListLayer.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/IteamChangeNameLayer.h"
#include "game/SLayer/CPlayerInfoLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "game/SLayer/SelfInfoBoardLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/SceneMgr.h"
#include "protobuf/game.pb.h"

namespace {

constexpr int kClickSound = 3;
constexpr int kPopupZ = 10;

void click() {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(kClickSound);
}

using screen::text;

// Decides which stacks get a row. InitItem uses it both to count the rows and to skip stacks while
// building them, so the height of the list and the number of rows agree.
bool shown(Consumable* stack) {
  const int id = stack->getType();
  return stack->getCount() > 0 && id != 6116 && id != 6117;
}

// Turns a widget tag back into a stack. An index outside the list, including the -1 that tagOf
// gives for a sender that is not a node, yields null, and the touch handlers stop there.
Consumable* stackAt(int index) {
  const auto& list = PlayerRecord::GetSingletonPtr()->getConsumableList();
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : nullptr;
}

int tagOf(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  return node ? node->getTag() : -1;
}

void switchTo(sceneState_t state) { SceneMgr::GetSingletonPtr()->changeSceneTo(state, false); }

}  // namespace

// Chooses the action by id range. Ids 6000 to 6013 are opened as treasures, the only branch that
// looks at use_vip; 6014 to 6023, 6067, 6116 and 6117 are used on the server; 6075 to 6115 are
// opened as gifts. The other branches lead to a screen or to the rename dialog. An id that matches
// no branch, such as 6070 or 6073, only causes the prop list to be requested.
bool request_use_item(int item, bool use_vip) {
  GuideLayer::getInstance()->close(24);
  Client* client = Client::getInstance();
  if (item >= 6000 && item <= 6013) {
    client->request_props_treasures(item, use_vip);
  } else if ((item >= 6014 && item <= 6023) || item == 6067 || item == 6116 || item == 6117) {
    client->request_props_use(item);
  } else if (item >= 6024 && item <= 6065) {
    switchTo(SS_Zhuangbei);
  } else if (item == 6066) {
    switchTo(SS_FuLi);
  } else if (item == 6068 || item == 6069) {
    // Set before the scene change, so the hero screen finds the wanted type already in place; item
    // 6072 takes the same route with type 2.
    DataContainer::getInstance()->setWuJiangType(1);
    switchTo(SS_Wujiang);
  } else if (item == 6071) {
    // The bag's handlers put up the loading layer before they call this function. The rename
    // dialog waits for the player and not for a reply, so the layer has to go first.
    LoadingLayer::close();
    IteamChangeNameLayer* dialog = IteamChangeNameLayer::create();
    CDataManager* data = CDataManager::Instance();
    // This is the one path that returns false, and it leaves before the prop list is requested.
    if (!dialog || !data || !data->GetConsumables(6071)) return false;
    dialog->setItem(6071);
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(dialog, 1);
  } else if (item == 6072) {
    DataContainer::getInstance()->setWuJiangType(2);
    switchTo(SS_Wujiang);
  } else if (item == 6074) {
    switchTo(SS_Chat);
  } else if (item >= 6075 && item <= 6115) {
    client->request_props_gift(item);
  }
  // Reached by every branch that did not return early, including those that have just asked for a
  // scene change.
  client->request_props_list();
  return true;
}

SC_BaoGuo* SC_BaoGuo::create() { return engine::createAutoreleased<SC_BaoGuo>(); }

SC_BaoGuo::SC_BaoGuo() = default;

// Can run more than once for the same scene object: the widgets are built on the first entry only,
// while the shared layers and the observers are set up on each entry because onExit takes them
// away.
void SC_BaoGuo::onEnter() {
  const float extra = ViewHelper::getExtraHeight();  // the whole extra height above 960
  ResManager* res = ResManager::GetSingletonPtr();
  if (!m_layout) {
    engine::UILayer* frame = engine::UILayer::create();
    engine::ImageView* background = engine::ImageView::create("BG2.png");
    background->setAnchorPoint(engine::Point(0, 0));
    frame->addWidget(background);
    engine::ImageView* bar = engine::ImageView::create("Gy120.png");
    bar->setAnchorPoint(engine::Point(0, 0.5f));
    bar->setPosition(engine::Point(0, 776));
    ViewHelper::attachTo(bar, ViewHelper::kAttachToTop);
    engine::LabelWidget* title = engine::LabelWidget::create();
    title->setFontName("res/minijian.ttf");
    title->setFontSize(24);
    title->setTextAreaSize(engine::Size(400, bar->getSize().height));
    title->setTextHorizontalAlignment(engine::text_renderer::HAlign::Center);
    title->setTextVerticalAlignment(engine::text_renderer::VAlign::Center);
    title->setText(text("A266"));
    title->setPosition(engine::Point(400, bar->getSize().height / 2));
    ViewHelper::addTextBorder(title);
    bar->addChild(title);
    frame->addWidget(bar);
    addChild(frame, 0);

    ShareLayerManager::GetSingletonPtr()->AddLayer(this, ShareLayerManager::kSelfInfoBoard, engine::Point(0, extra), 2);

    m_layout = new LayerBase(res->GetJsonPath("XiaoXi.json"));
    m_list = dynamic_cast<engine::ScrollView*>(m_layout->GetUIWidget("XiaoXi_Drag"));
    if (m_list) {
      m_list->setDirection(engine::ScrollDirection::Vertical);
      const engine::Size size = m_list->getSize();
      // Done inside the first-entry block because the new size is computed from the current one;
      // on each further entry the list would grow by the extra height again.
      m_list->setSize(engine::Size(size.width, size.height + extra));
    }
    addChild(m_layout, 1);
  } else {
    // On a later entry only the info board is missing, since the bag's own widgets are still
    // children of the scene.
    ShareLayerManager::GetSingletonPtr()->AddLayer(this, ShareLayerManager::kSelfInfoBoard, engine::Point(0, extra), 2);
  }
  // Sorting has to come before InitItem: the rows store positions in this list as tags, and a
  // later sort would make them point at other stacks.
  PlayerRecord::GetSingletonPtr()->SortConsumable();
  InitFrame();
  InitItem();
  ShareLayerManager::GetSingletonPtr()->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 2);

  SceneBase::onEnter();
  MessageCenter* hub = MessageCenter::getInstance();
  hub->observe(this, msgkey::kPropUsed, &SC_BaoGuo::onRecvConsumableUse);
  hub->observe(this, msgkey::kTreasureOpened, &SC_BaoGuo::onRecvOpened);
  hub->observe(this, msgkey::kGiftOpened, &SC_BaoGuo::onRecvGiftOpened);
  hub->observe(this, msgkey::kPropList, &SC_BaoGuo::onRecvList);
  GuideLayer::getInstance()->startGuide(24);
  hub->observe(this, msgkey::kNameSet, &SC_BaoGuo::onRecvList);
}

void SC_BaoGuo::onExit() {
  if (MessageCenter* hub = MessageCenter::peekInstance()) hub->removeAllObservers(this);
  if (ShareLayerManager* shared = ShareLayerManager::peekInstance()) shared->RemoveChild(this, -1);
  SceneBase::onExit();
}

// Runs on every entry. Hiding the two mail tabs can be repeated freely, but the remaining tab is
// moved relative to where it stands, so m_frameDone lets that part run once. The flag is set only
// after the tab was found.
void SC_BaoGuo::InitFrame() {
  for (const char* name : {"btn_LingJiang", "btn_LiuYan"})
    if (engine::Widget* w = m_layout->GetUIWidget(name)) {
      w->setVisible(false);
      w->setEnabled(false);
    }
  auto* tab = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("btn_XiTong"));
  if (!tab || m_frameDone) return;
  m_frameDone = true;  // moved once
  tab->loadTextures("Gy125.png", "Gy125.png");
  tab->setScale9Enabled(true);
  tab->setSize(engine::Size(142, 55));
  // The tab serves as a heading here, so it takes no touches.
  tab->setTouchEnabled(false);
  tab->setPosition(tab->getPosition() + engine::Point(-24, 22 + ViewHelper::getExtraHeight()));
  tab->setTitleFontName("res/hkktl_W9.ttf");
  tab->setTitleFontSize(30);
  tab->setTitleText(text("A204"));
  if (tab->getTitleRenderer()) ViewHelper::addTextBorder(tab->getTitleRenderer());
}

// Throws away all rows and builds them again from the player record. It must follow any change
// that removes or reorders stacks, because the tags of the old rows would no longer match the
// list.
void SC_BaoGuo::InitItem() {
  if (!m_list) return;
  // Read before the children are removed, so the player's scroll position can be put back at the
  // end.
  const engine::Point kept = m_list->getInnerContainer()->getPosition();
  m_list->removeAllChildrenWithCleanup(true);
  const auto& stacks = PlayerRecord::GetSingletonPtr()->getConsumableList();
  const int rows = static_cast<int>(std::count_if(stacks.begin(), stacks.end(), shown));
  // The content is at least as tall as the view, so a short list starts at the top and not at the
  // bottom. With a view of 700, three rows need 384 and the height stays 700; ten rows need 1280
  // and the list scrolls.
  const float height = std::max(kRowHeight * static_cast<float>(rows), m_list->getSize().height);
  m_list->setInnerContainerSize(engine::Size(m_list->getSize().width, height));
  CDataManager* data = CDataManager::Instance();
  int k = 0;
  for (size_t i = 0; i < stacks.size(); ++i) {
    Consumable* stack = stacks[i];
    if (!shown(stack)) continue;
    const int id = stack->getType();
    // The tag is the index in the full list, not the row number. With stacks 6000, 6116 and 6014,
    // the second is skipped, so the two rows stand at k = 0 and 1 but carry the tags 0 and 2.
    const int tag = static_cast<int>(i);
    engine::ImageView* row = engine::ImageView::create("Cg008.png");
    row->setName(TextFormat::format("bag_row_%d", {id}));
    // The y axis points up, so rows are placed downwards from the top edge. With a height of 1280
    // the first row is at 1215, the second at 1087 and the tenth at 63.
    row->setPosition(engine::Point(310, height - 65 - kRowHeight * static_cast<float>(k)));

    engine::LabelWidget* name = engine::LabelWidget::create();
    name->setAnchorPoint(engine::Point(0, 0));
    name->setFontName("res/minijian.ttf");
    name->setFontSize(20);
    name->setText(stack->getName());
    ViewHelper::addTextBorder(name);
    name->setPosition(engine::Point(-150, 30));
    row->addChild(name);

    engine::ImageView* frame = engine::ImageView::create(Helper::getItemBgByStar(stack->GetStar()));
    frame->setName("bag_frame");
    frame->setPosition(engine::Point(-227, 0));
    frame->setTouchEnabled(true);
    // The handlers read the tag from the widget that was touched, so the frame and each button
    // carry it themselves; a tag on the row would not reach them.
    frame->setTag(tag);
    frame->addReleaseEvent(this, widget_selector(SC_BaoGuo::OnTouchView));
    row->addChild(frame);

    const st_resource* resource = XmlResource::getInstance()->getResByType(id);
    const std::string icon = resource ? resource->img_s : std::string();
    engine::log("baoguotubiao = %s", icon.c_str());
    engine::ImageView* picture = engine::ImageView::create(icon);
    picture->setPosition(engine::Point(-227, 0));
    row->addChild(picture);

    engine::LabelWidget* description = engine::LabelWidget::create();
    description->setTextAreaSize(engine::Size(300, 120));
    description->setTextVerticalAlignment(engine::text_renderer::VAlign::Center);
    description->setColor(engine::Color3B(0, 0, 0));
    description->setFontName("res/minijian.ttf");
    description->setFontSize(18);
    const std::string about = data ? data->GetDesByID(id) : std::string();
    description->setText(about);
    description->setPosition(engine::Point(0, -10));
    row->addChild(description);

    engine::LabelWidget* count = engine::LabelWidget::create();
    count->setName("bag_count");
    count->setAnchorPoint(engine::Point(0, 0));
    count->setFontName("res/minijian.ttf");
    count->setFontSize(16);
    count->setText(TextFormat::format("%s:%d", {text("A117"), stack->getCount()}));
    count->setPosition(engine::Point(-150, -55));
    row->addChild(count);

    engine::Button* use = engine::Button::create();
    use->setName("bag_use");
    use->loadTextures("Gy124.png", "Gy125.png");
    use->setScale9Enabled(true);
    use->setSize(engine::Size(116, 50));
    use->setTag(tag);
    use->setPosition(engine::Point(220, -30));
    // Picks only the caption. Ids 6000 to 6006 and 6084 to 6115 get A3 and the rest A268; id 6010,
    // for instance, has the A268 caption although it is opened as a treasure. What a touch does is
    // decided in request_use_item.
    const bool opens = (id >= 6000 && id <= 6006) || (id >= 6084 && id <= 6115);
    use->setTitleText(text(opens ? "A3" : "A268"));
    use->setTitleFontName("res/hkktl_W9.ttf");
    use->setTitleFontSize(20);
    if (use->getTitleRenderer()) ViewHelper::addTextBorder(use->getTitleRenderer());
    use->addReleaseEvent(this, widget_selector(SC_BaoGuo::OnTouchOpen));
    row->addChild(use);

    // The same id range as the treasure branch of request_use_item, the only one where use_vip
    // makes a difference.
    if (id >= 6000 && id <= 6013) {
      engine::Button* many = engine::Button::create();
      many->setName("bag_open_many");
      many->loadTextures("kaishici_02.png", "kaishici_02.png");
      many->setPressedActionEnabled(true);
      many->setTag(tag);
      many->setPosition(engine::Point(220, 30));
      many->addReleaseEvent(this, widget_selector(SC_BaoGuo::onTouchLianOpen));
      row->addChild(many);
    }
    m_list->addChild(row);
    ++k;
  }
  // On the first build there is no earlier scroll position of the player's to restore, so the
  // list's own starting place is kept.
  if (!m_firstBuild) m_list->getInnerContainer()->setPosition(kept);
  m_firstBuild = false;
}

void SC_BaoGuo::OnTouchOpen(engine::Ref* sender) {
  LoadingLayer::show(LoadingLayer::kLoadingGirl, kBusySeconds);
  click();
  Consumable* stack = stackAt(tagOf(sender));
  if (!stack) return;
  const int id = stack->getType();
  request_use_item(id, false);
  // Remembers the item for onRecvConsumableUse, which has no other source for it.
  m_pendingItem = id;
}

void SC_BaoGuo::onTouchLianOpen(engine::Ref* sender) {
  // Checked before the loading layer goes up, so a player without VIP days gets the recharge
  // message and no request is sent.
  if (PlayerRecord::GetSingletonPtr()->getVip_days() < 1) {
    MessageLayer::show(text("AA_9164"), MessageLayer::kMessageRecharge);
    return;
  }
  LoadingLayer::show(LoadingLayer::kLoadingGirl, kBusySeconds);
  click();
  Consumable* stack = stackAt(tagOf(sender));
  if (!stack) return;
  const int id = stack->getType();
  // Differs from the single use only in passing use_vip as true.
  request_use_item(id, true);
  m_pendingItem = id;
}

void SC_BaoGuo::OnTouchView(engine::Ref* sender) {
  click();
  Consumable* stack = stackAt(tagOf(sender));
  if (!stack) return;
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  const int id = stack->getType();
  // Packs show a list of what they hold instead of the detail pop-up. This is the upper part of
  // the gift range: 6075 to 6083 are also opened as gifts but get the detail pop-up.
  if (id >= 6084 && id <= 6115) {
    BGItemListLayer* list = BGItemListLayer::create();
    list->setItem(stack);
    scene->addChild(list, kPopupZ);
  } else {
    BGItemDetailLayer* detail = BGItemDetailLayer::create();
    detail->setItem(stack);
    // The pop-up hands the chosen item back through this callback, which then follows the same
    // path as the use button. It captures the scene itself, so it must not be called once the
    // scene is gone.
    detail->setOnUse([this](int item) {
      LoadingLayer::show(LoadingLayer::kLoadingGirl, kBusySeconds);
      setPendingItem(item);
      request_use_item(item, false);
    });
    scene->addChild(detail, kPopupZ);
  }
}

// Applies a confirmed use to the local record: credits what the item gives, shortens the stack by
// one, then refreshes the rows and the shared info layers. The payload is not read; the item comes
// from m_pendingItem.
void SC_BaoGuo::onRecvConsumableUse(const game::m_props_destroy*) {
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  Consumable* stack = record->getConsumableByType(m_pendingItem);
  // Cleared at once, so one remembered use is applied to one reply only.
  m_pendingItem = -1;
  if (!stack) {
    LoadingLayer::close();
    return;
  }
  const int id = stack->getType();
  CDataManager* data = CDataManager::Instance();
  // The amount comes from the item table, with 0 when the table or the row is missing. A 6020
  // whose value is 10 raises the power number by 10, while the ids 6014 to 6018 raise the fight
  // power number.
  const int value = data && data->GetConsumables(id) ? data->GetConsumables(id)->value : 0;
  if (id >= 6014 && id <= 6018)
    record->setFightPowerNum(record->getFightPowerNum() + value);
  else if (id >= 6019 && id <= 6023)
    record->setPowerNUm(record->getPowerNUm() + value);
  else if (id == 6116)
    record->setCoinNum(record->getCoinNum() + stack->getCount());
  else if (id == 6117)
    record->setGoldNum(record->getGoldNum() + stack->getCount());
  // The last piece takes the whole stack out of the record, and stack is not touched after that.
  // With a count of 3 the stack stays and drops to 2.
  if (stack->getCount() < 2)
    record->removeConsumable(stack);
  else
    stack->setCount(stack->getCount() - 1);
  // A removal moves the later stacks up by one, so the rows need new tags before the next touch.
  InitItem();
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  // The cast gives null when the layer is absent, so only layers that are present get refreshed.
  if (auto* board = dynamic_cast<SelfInfoBoardLayer*>(shared->GetLayer(ShareLayerManager::kSelfInfoBoard)))
    board->SetPlayerData();
  if (auto* info = dynamic_cast<CPlayerInfoLayer*>(shared->GetLayer(ShareLayerManager::kPlayerInfo))) info->refresh();
  LoadingLayer::close();
}

namespace {

// What an opened box or pack gave: the reward list, and the goods into the player record.
void showContents(const google::protobuf::RepeatedPtrField<game::Gift>& gifts, int type) {
  BGItemListLayer* list = BGItemListLayer::create();
  list->setType(type);
  list->setScrollCon(gifts.size());
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  int row = 0;
  for (const game::Gift& gift : gifts) {
    BGItem* item = BGItem::create();
    item->setBgItem(gift.gift_type(), gift.num());
    list->addOneItemView(item, row++);
    record->addToRecord(gift);
  }
  // Sent after the loop, so listeners find all the gifts already in the record and are notified
  // once, not once per gift.
  MessageCenter::getInstance()->pushMessage(msgkey::kPlayerChanged);
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(list, kPopupZ);
  LoadingLayer::close();
}

}  // namespace

void SC_BaoGuo::onRecvOpened(const game::m_treasures_create* payload) {
  auto* reply = payload;
  if (!reply) return;
  showContents(reply->gifts(), kItemListOpened);
}

void SC_BaoGuo::onRecvGiftOpened(const game::m_gifts_create* payload) {
  auto* reply = payload;
  if (!reply) return;
  // Shares showContents with the treasures; the list type differs, and guide 25 starts once the
  // contents have been put up.
  showContents(reply->gifts(), kItemListPack);
  GuideLayer::getInstance()->startGuide(25);
}

// Takes no payload because InitItem reads everything from the player record. That lets one handler
// serve both the prop list and the name change.
void SC_BaoGuo::onRecvList() { InitItem(); }
