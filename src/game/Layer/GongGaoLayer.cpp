/*
 * Drives two pages in one layer: onEnter registers for three messages and then requests the
 * announcements and the top-up events, whose replies fill the board through setData and the
 * activity page through onRecvShop. Both pages exist from init on, so the two replies may come in
 * either order. A claim is a round trip: onClaim remembers the button and sends its tag, and
 * onRecvShopGift records the gifts, shows them and marks that button. The pages are held by
 * counted references, while the list and the button are raw pointers that are cleared by hand.
 */
#include "game/Layer/GongGaoLayer.h"
#include "game/Common/ScreenBasics.h"

#include "game/Common/LayerBase.h"
#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/PlatformBridge.h"
#include "core/Common/TextFormat.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/GongGaoItem.h"
#include "game/Layer/ResultLayer.h"
#include "core/Record/CDataManager.h"
#include "core/Record/ItemKind.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/XmlTables.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"

namespace {

// Put on both states of a claim button once the event's award has been taken.
const char* const kClaimed = "DH19.png";

using screen::click;

std::string layoutPath(const char* name) { return ResManager::GetSingletonPtr()->GetJsonPath(name); }

// The named widget under root as the kind the layout gives it, or null.
template <class T>
T* findIn(engine::Widget* root, const char* name) {
  return dynamic_cast<T*>(engine::Widget::findWidget(root, name));
}

}  // namespace

GongGaoLayer* GongGaoLayer::create() { return engine::createAutoreleased<GongGaoLayer>(); }

GongGaoLayer::~GongGaoLayer() { MessageCenter::getInstance()->removeAllObservers(this); }

bool GongGaoLayer::init() {
  if (!engine::UILayer::init()) return false;
  m_board = new LayerBase(layoutPath("HuoDong.json"));
  m_activity = new LayerBase(layoutPath("HuoDong.json"));
  // Hidden, deaf to touches and moved aside, the page can be filled while the board is still open;
  // onCloseBoard undoes all three.
  m_activity->setVisible(false);
  m_activity->setTouchEnabled(false);
  m_activity->setPosition(engine::Point(1000, 1000));
  // Null when the layout has no scroll view of that name; setData then shows nothing.
  m_boardList = dynamic_cast<engine::ScrollView*>(m_board->GetUIWidget("lst_msg"));
  m_board->MapRelease("btn_close", widget_selector(GongGaoLayer::onCloseBoard), this);
  // The page closes the whole layer even when its activities never arrive.
  m_activity->MapRelease("btn_close", widget_selector(GongGaoLayer::onCloseAll), this);
  for (LayerBase* page : {m_board, m_activity}) {
    page->setTouchPriority(kTouchPriority);
    addChild(page);
  }
  setTouchPriority(kTouchPriority);
  setTouchEnabled(true);
  return true;
}

void GongGaoLayer::show() {
  tarckEvent(StringManager::GetSingletonPtr()->GetString("A476"));
  ViewHelper::attachTo(this, ViewHelper::kAttachToCenter);
  if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) running->addChild(this, kZOrder);
}

void GongGaoLayer::onEnter() {
  engine::UILayer::onEnter();
  MessageCenter* hub = MessageCenter::getInstance();
  // The observers go in before the requests, so that no reply can arrive unheard.
  hub->observe(this, msgkey::kAlertList, &GongGaoLayer::onRecvAlerts);
  hub->observe(this, msgkey::kRechargeEvents, &GongGaoLayer::onRecvShop);
  hub->observe(this, msgkey::kRechargeAward, &GongGaoLayer::onRecvShopGift);
  Client::getInstance()->request_alerts();
  Client::getInstance()->request_shop_huodong();
}

void GongGaoLayer::onExit() {
  // Replies still under way must not reach a layer that has left the stage.
  MessageCenter::getInstance()->removeAllObservers(this);
  engine::UILayer::onExit();
}

void GongGaoLayer::onRecvAlerts(const game::m_alerts_index* payload) { setData(payload); }

void GongGaoLayer::setData(const game::m_alerts_index* alerts) {
  // After onCloseBoard the board has no parent and the list is null, so announcements that arrive
  // late are dropped here.
  if (!alerts || !m_board || !m_board->getParent() || !m_boardList) return;
  std::vector<GongGaoItem*> items;
  float total = 0;
  // First pass: an item's height is known only after its setData, and the sum of the heights is
  // needed before any item can be placed from the top down.
  for (const game::Alert& alert : alerts->alerts()) {
    GongGaoItem* item = GongGaoItem::create();
    item->setData(&alert);
    m_boardList->addChild(item);
    items.push_back(item);
    total += item->getSize().height + 10;
  }
  m_boardList->setInnerContainerSize(engine::Size(540, total));
  // Read back instead of using total, so that the items hang from the top of whatever height the
  // list reports. Heights of 100 and 150 make a total of 270; if the list keeps that, the centres
  // lie at 220 and 85.
  float top = m_boardList->getInnerContainerSize().height;
  for (GongGaoItem* item : items) {
    const float h = item->getSize().height;
    item->setPosition(engine::Point(270, top - h / 2));
    top -= h + 10;
  }
}

void GongGaoLayer::onCloseBoard(engine::Ref*) {
  click();
  if (m_board && m_board->getParent()) m_board->removeFromParentAndCleanup(true);
  // The list belongs to the removed board, so its pointer is dropped too; m_board stays valid
  // through its own reference.
  m_boardList = nullptr;
  m_activity->setVisible(true);
  m_activity->setTouchEnabled(true);
  m_activity->setPosition(engine::Point(0, 0));
}

void GongGaoLayer::onCloseAll(engine::Ref*) { removeFromParentAndCleanup(true); }

void GongGaoLayer::onRecvShop(const game::m_recharges_events* payload) {
  if (!payload) return;
  const auto& reply = *payload;
  auto* list = dynamic_cast<engine::ScrollView*>(m_activity->GetUIWidget("lst_msg"));
  ENGINE_FOUND(list, "widget", "lst_msg");
  const int n = reply.events_size();
  list->setSize(engine::Size(700, 700));
  list->setInnerContainerSize(engine::Size(700, 245.0f * static_cast<float>(n)));
  list->setPosition(engine::Point(-310, -397));
  dressActivityPage();
  // Rows are placed from the top of the height the list reports, in steps of 240. With four events
  // and an inner height of 980 they stand at 730, 490, 250 and 10.
  const float inner = list->getInnerContainerSize().height;
  for (int i = 0; i < n; ++i) {
    // The row's widget tree scrolls with the list; its layout layer is only the loader.
    LayerBase* loader = new LayerBase(layoutPath("congzhi_huodong.json"));
    engine::RefGuard keep(loader);
    engine::Panel* row = loader->get_base_layout();
    if (!row) continue;
    // The row changes parents: this guard holds it between leaving the loader and joining the
    // list, when no parent does.
    engine::RefGuard keepRow(row);
    row->removeFromParentAndCleanup(false);
    row->setName(TextFormat::format("event_%d", {i}));
    row->setPosition(engine::Point(-10, inner - 10 - 240.0f * static_cast<float>(i + 1)));
    fillEventRow(row, reply.events(i), i);
    list->addChild(row);
  }
}

void GongGaoLayer::dressActivityPage() {
  if (engine::Widget* close = m_activity->GetUIWidget("btn_close")) {
    close->setPosition(engine::Point(280, 400));
    // init has already bound this button to the same handler; clearing first leaves one binding
    // instead of two.
    close->clearListeners();
    close->addReleaseEvent(this, widget_selector(GongGaoLayer::onCloseAll));
  }
  if (auto* back = dynamic_cast<engine::ImageView*>(m_activity->GetUIWidget("image_back"))) {
    back->loadTexture("Gy1.png");
    engine::ImageView* banner = engine::ImageView::create("res/czjm_12.png");
    banner->setPosition(engine::Point(0, 400));
    back->addChild(banner);
  }
}

// Backgrounds and labels repeat every three rows: the row with i = 3 looks like the first one
// again, but its number is i + 1, here 4.
void GongGaoLayer::fillEventRow(engine::Widget* row, const game::RechargeGiftEvent& event, int i) {
  static const char* const kBackgrounds[] = {"res/czjm_11.jpg", "res/czjm_10.jpg", "res/czjm_09.jpg"};
  static const char* const kLabels[] = {"res/czjm_07.png", "res/czjm_08.png", "res/czjm_06.png"};
  if (auto* w = findIn<engine::ImageView>(row, "img_bg")) w->loadTexture(kBackgrounds[i % 3]);
  if (auto* w = findIn<engine::ImageView>(row, "lable_img")) w->loadTexture(kLabels[i % 3]);
  if (auto* w = findIn<engine::LabelWidget>(row, "lable_biaoqian")) {
    w->setFontName("res/minijian.ttf");
    w->setText(TextFormat::format("%s%d", {StringManager::GetSingletonPtr()->GetString("A308"), i + 1}));
  }
  if (auto* w = findIn<engine::LabelWidget>(row, "lable_price")) {
    w->setFontName("res/minijian.ttf");
    w->setFontSize(28);
    w->setText(TextFormat::format("%d", {event.price()}));
  }
  if (auto* claim = findIn<engine::Button>(row, "btn_lingqu")) {
    // Status 1 is already claimed and the button goes dead, 0 can be claimed now, and any other
    // value turns the button into the way to the recharge screen.
    if (event.status() == 1) {
      claim->loadTextures(kClaimed, kClaimed);
      claim->setTouchEnabled(false);
    } else if (event.status() == 0) {
      // The tag carries the event's price to onClaim, which sends it with the request to say which
      // award is meant.
      claim->setTag(event.price());
      claim->setTouchEnabled(true);
      claim->addReleaseEvent(this, widget_selector(GongGaoLayer::onClaim));
    } else {
      claim->setTouchEnabled(true);
      claim->addReleaseEvent(this, widget_selector(GongGaoLayer::onRecharge));
    }
  }
  // Counts the framed gifts only, so that a hero's souls leave no gap: souls, item, item put the
  // two frames in slots 0 and 1.
  int k = 0;
  for (const game::Gift& gift : event.gifts()) {
    if (itemKindOf(gift.gift_type()) == ItemKind::Souls) {
      showGiftHero(row, gift.gift_type());
    } else {
      addGiftPicture(row, gift, k);
      ++k;
    }
  }
}

void GongGaoLayer::showGiftHero(engine::Widget* row, int id) {
  static const char* const kCountries[] = {"KP07.png", "KP09.png", "KP10.png", "KP08.png"};
  CDataManager* data = CDataManager::Instance();
  const int star = data ? data->GetStartById(id) : 2;
  // Box and background are numbered one below the star: star 2, also the fallback without data,
  // loads KP01_1.png and KP01_2.png.
  if (auto* w = findIn<engine::ImageView>(row, "huo_box")) w->loadTexture(TextFormat::format("res/KP0%d_1.png", {star - 1}));
  if (auto* w = findIn<engine::ImageView>(row, "huo_bg")) w->loadTexture(TextFormat::format("res/KP0%d_2.png", {star - 1}));
  cHeroItem* hero = data ? data->GetHero(id) : nullptr;
  int country = hero ? hero->country : 0;
  // A country outside 0 to 3 would index past the array, so it takes the first picture, as an
  // unknown hero does.
  if (auto* w = findIn<engine::ImageView>(row, "huo_guo")) w->loadTexture(kCountries[country >= 0 && country < 4 ? country : 0]);
  if (auto* w = findIn<engine::LabelWidget>(row, "huo_name")) w->setText(data ? data->GetNameByID(id) : "");
  if (auto* w = findIn<engine::ImageView>(row, "huo_hero")) {
    const st_resource* res = XmlResource::getInstance()->getResByType(id);
    if (res && !res->img_l.empty()) w->loadTexture(res->img_l);
    const XmlHeroPosition* table = XmlHeroPosition::getInstance();
    if (const st_hero_position* at = table ? table->getHeroPositionByType(id) : nullptr) {
      const engine::Size size = w->getContentSize();
      // The table's x and y are taken relative to 320 and 280, then shifted by half the picture's
      // size. An entry of x 300 with a picture 200 wide gives 110 - 20 + 100 = 190.
      w->setPosition(engine::Point(static_cast<float>(110 - (320 - at->x)) + size.width / 2,
                                   static_cast<float>(280 - at->y) - size.height / 2 - 20));
    }
  }
}

void GongGaoLayer::addGiftPicture(engine::Widget* row, const game::Gift& gift, int k) {
  CDataManager* data = CDataManager::Instance();
  const int id = gift.gift_type();
  const int star = data ? data->GetStartById(id) : 2;
  // The frame's number is the star plus 5, so star 2 gives S_wk7.png.
  engine::ImageView* frame = engine::ImageView::create(TextFormat::format("S_wk%d.png", {star + 5}));
  frame->setName("gift_frame");
  frame->setScale(0.75f);
  // Slots are 95 apart: k = 0, 1 and 2 stand at x 120, 215 and 310.
  frame->setPosition(engine::Point(120 + 95.0f * static_cast<float>(k), 110));
  engine::ImageView* picture = engine::ImageView::create(data ? data->GetImageSById(id) : "");
  // Picture and caption are children of the frame and shrink with its 0.75 scale, so a skill's
  // picture ends up at 0.8 * 0.75 = 0.6.
  if (itemKindOf(id) == ItemKind::Skill) picture->setScale(0.8f);
  frame->addChild(picture);
  engine::LabelWidget* caption = engine::LabelWidget::create();
  caption->setFontName("res/minijian.ttf");
  caption->setFontSize(23);
  caption->setText(TextFormat::format("%sx%d", {data ? data->GetNameByID(id) : "", gift.num()}));
  caption->setPosition(engine::Point(0, -45));
  frame->addChild(caption);
  row->addChild(frame, 5);
}

void GongGaoLayer::onClaim(engine::Ref* sender) {
  click();
  auto* button = dynamic_cast<engine::Button*>(sender);
  if (!button) return;
  // Remembered until the award arrives, because the handler of the reply looks here for the button
  // to mark.
  m_lastClaim = button;
  Client::getInstance()->request_shop_gift(button->getTag());
}

void GongGaoLayer::onRecharge(engine::Ref*) {
  click();
  // Removal may drop the last reference to the layer; the guard keeps the object alive until this
  // method has returned.
  engine::RefGuard guard(this);
  MessageCenter::getInstance()->pushMessage(msgkey::kOpenRecharge);
  removeFromParentAndCleanup(true);
}

void GongGaoLayer::onRecvShopGift(const game::m_recharges_get_award* payload) {
  if (!payload) return;
  const auto& reply = *payload;
  ResultLayer* result = new ResultLayer(false);
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  for (const game::Gift& gift : reply.gifts()) {
    record->addToRecord(gift);
    result->setData(gift.gift_type(), gift.id(), gift.num(), gift.level());
  }
  addChild(result);
  // Null when no claim is waiting. The button changes on the reply and not on the click, and
  // clearing the pointer keeps a further reply from touching it again.
  if (m_lastClaim) {
    m_lastClaim->setTouchEnabled(false);
    m_lastClaim->loadTextures(kClaimed, kClaimed);
    m_lastClaim = nullptr;
  }
}
