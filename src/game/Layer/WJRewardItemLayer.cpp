/*
 * Shows the gifts of a claimed stage reward as rows in a scroll list and credits silver and gold
 * to the player record while the rows are built. WJGetRewardLayer creates the layer and passes the
 * reply to setAwardItems, which makes one WJRewardItem per gift and then asks the server for the
 * consumables. Each row gets its picture and name from getGiftImgNName. Both buttons end in goOn,
 * which picks the next step of the siege run and removes the layer, so the run waits here until
 * the player closes the list.
 */
#include "game/Layer/WJRewardItemLayer.h"
#include "game/Common/ScreenBasics.h"

#include "game/Common/LayerBase.h"
#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "game/Common/ViewHelper.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Helper.h"
#include "core/Record/ItemKind.h"
#include "core/Record/PlayerRecord.h"
#include "game/Layer/WJStepLayers.h"
#include "core/Net/Client.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "protobuf/game.pb.h"

namespace {

using screen::click;

std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

}  // namespace

// Silver and gold are tested first because their picture and name are fixed here, while the other
// kinds take theirs from the item data. An identifier of another kind, or missing item data,
// leaves both strings untouched, so callers should pass them in empty.
int getGiftImgNName(int id, int /*count*/, std::string& picture, std::string& name) {
  if (id == itemid::kSilver) {
    picture = "DH14.png";
    name = text("Q233");
    return 1;
  }
  if (id == itemid::kGold) {
    picture = "SJ7.png";
    name = text("A75");
    return 1;
  }
  switch (itemKindOf(id)) {
    case ItemKind::Skill:
    case ItemKind::Weapon:
    case ItemKind::Armour:
    case ItemKind::Horse:
    case ItemKind::Ornament:
    case ItemKind::Consumable:
      if (CDataManager* data = CDataManager::Instance()) {
        picture = data->GetImageSById(id);
        name = data->GetNameByID(id);
      }
      break;
    default:
      break;
  }
  return 1;
}

// ---- one reward ----------------------------------------------------------------------------------------

WJRewardItem* WJRewardItem::create() { return engine::createAutoreleased<WJRewardItem>(); }

bool WJRewardItem::init() {
  if (!engine::Widget::init()) return false;
  m_root = engine::LayoutReader::widgetFromFile(ResManager::GetSingletonPtr()->GetJsonPath("weijiao_reward_item.json"));
  // A missing layout still counts as success: the row stays empty, and the null checks in setItem
  // skip what is not found.
  if (!m_root) return true;
  addChild(m_root);
  setSize(m_root->getSize());
  for (const char* name : {"txt_name", "txt_num"})
    if (auto* label = dynamic_cast<engine::LabelWidget*>(getWidgetByName(name))) label->setFontName("res/minijian.ttf");
  return true;
}

// An identifier without a picture keeps the texture the layout came with, but its name label is
// set to an empty text. The background follows the star level the player record gives for the
// identifier.
void WJRewardItem::setItem(int id, int count) {
  std::string picture, name;
  getGiftImgNName(id, count, picture, name);
  if (auto* img = dynamic_cast<engine::ImageView*>(getWidgetByName("img_item")))
    if (!picture.empty()) img->loadTexture(picture);
  if (auto* back = dynamic_cast<engine::ImageView*>(getWidgetByName("img_icon_back")))
    back->loadTexture(Helper::getItemBgByStar(PlayerRecord::GetSingletonPtr()->getStarByType(id)));
  if (auto* label = dynamic_cast<engine::LabelWidget*>(getWidgetByName("txt_name"))) label->setText(name);
  if (auto* label = dynamic_cast<engine::LabelWidget*>(getWidgetByName("txt_num")))
    label->setText(TextFormat::format("%s%d", {text("A210"), count}));
}

// ---- the list ------------------------------------------------------------------------------------------

WJRewardItemLayer* WJRewardItemLayer::create() { return engine::createAutoreleased<WJRewardItemLayer>(); }

bool WJRewardItemLayer::init() {
  if (!engine::UILayer::init()) return false;
  setTouchPriority(kTouchPriority);
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("weijiao_reward.json"));
  addChild(m_layout);
  ViewHelper::attachTo(m_layout, ViewHelper::kAttachToCenter);
  m_list = dynamic_cast<engine::ScrollView*>(m_layout->GetUIWidget("lst_item"));
  if (auto* ok = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("btn_ok"))) {
    ok->setTouchEnabled(true);
    ok->addReleaseEvent(this, widget_selector(WJRewardItemLayer::onBtnOKClick));
  }
  if (auto* close = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("btn_close"))) {
    close->setTouchEnabled(true);
    close->addReleaseEvent(this, widget_selector(WJRewardItemLayer::onBtnCloseClick));
  }
  return true;
}

// Claims the touch whatever the base class answers, so a tap beside the buttons is still taken by
// this layer.
bool WJRewardItemLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

// Call it once per reply: every call adds the silver and gold to the record again. The old rows
// leave the list and m_rows together, since m_rows holds plain pointers to children of the list.
void WJRewardItemLayer::setAwardItems(const game::m_sieges_get_award* reply) {
  if (!reply || !m_list) return;
  m_list->removeAllChildrenWithCleanup(true);
  m_rows.clear();
  const int n = reply->gifts_size();
  // base is the y of the first row, and later rows go down by kRowHeight. Ten gifts give 1170, so
  // the tenth row lies at 0 in a container 1300 high. With fewer than 8 gifts base is fixed at
  // 1040, so three gifts lie at 1040, 910 and 780, at the top of a container 1170 high.
  const float base = n < 8 ? 1040.0f : kRowHeight * static_cast<float>(n) - kRowHeight;
  m_list->setInnerContainerSize(engine::Size(kWidth, base + kRowHeight));
  m_list->setTouchEnabled(false);
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  for (int k = 0; k < n; ++k) {
    const game::Gift& gift = reply->gifts(k);
    WJRewardItem* row = WJRewardItem::create();
    row->setItem(gift.gift_type(), gift.num());
    row->setName("reward_" + std::to_string(k));
    row->setPosition(engine::Point(0, base - kRowHeight * static_cast<float>(k)));
    m_list->addChild(row);
    m_rows.push_back(row);
    // The amounts are added to what the record holds, so two silver gifts in one reply both count.
    if (gift.gift_type() == itemid::kSilver) record->setCoinNum(record->getCoinNum() + gift.num());
    if (gift.gift_type() == itemid::kGold) record->setGoldNum(record->getGoldNum() + gift.num());
  }
  // Other gifts (consumables among them) come with the consumable list asked here, whose reply
  // replaces the held stacks whole; the stacks held stay as they are until then, so a lost reply
  // loses none of them.
  Client::getInstance()->request_props_list();
}

// Every third round leads to spending stars, other rounds to the next opponents: round 15 gives
// kAddAttr, rounds 5 and 10 give kSelectNpc. Without a current run the layer just closes.
void WJRewardItemLayer::goOn() {
  if (SiegeRun* siege = SiegeRun::current())
    siege->setLayerType(siege->getRound() % 3 == 0 ? SiegeRun::kAddAttr : SiegeRun::kSelectNpc);
  removeFromParent();
}

void WJRewardItemLayer::onBtnOKClick(engine::Ref*) {
  click();
  goOn();
}

void WJRewardItemLayer::onBtnCloseClick(engine::Ref*) {
  click();
  goOn();
}
