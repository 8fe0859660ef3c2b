/*
 * Shows the chat lines, asks the server for newer ones and sends the player's own at the cost of
 * one horn each. The first visit builds a list layer and a hidden input layer, and later visits
 * reuse both. Received and sent lines alike go through push_chat into m_lines, from which
 * ShowChatList rebuilds the whole list. m_lastId, the highest chat id received, is what each poll
 * sends. The horn count lives in the player record, so a send or a purchase changes the label by
 * reading the record again.
 */
#include "game/Scene/sc_chat.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Consumable.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/XmlTables.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/BuyBulkLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "protobuf/game.pb.h"

namespace {

constexpr int kClickSound = 3;
constexpr int kPopupZ = 10;
const char* const kFont = "res/minijian.ttf";

// peekInstance is tested first, so a touch made while there is no music manager is simply silent.
void click() {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(kClickSound);
}

using screen::text;

// Null when the player holds no stack of horns, so each caller tests the result before using it.
Consumable* horns() { return PlayerRecord::GetSingletonPtr()->getConsumableByType(sc_chat::kHorn); }

// Where the VIP mark starts in a sender's name (npos when there is none before the end).
size_t markAt(const std::string& sender) {
  const size_t at = sender.find("(V");
  // A name that begins with "(V" counts as unmarked, so cutting a name at the mark never leaves it
  // empty.
  return at != std::string::npos && at > 0 ? at : std::string::npos;
}

// The zero height leaves only the width fixed: text wraps and the label grows downwards, which is
// why ShowChatList can read a line's height from getSize() after setText.
engine::LabelWidget* lineLabel(float width) {
  engine::LabelWidget* l = engine::LabelWidget::create();
  l->setFontName(kFont);
  l->setFontSize(30);
  l->setTextAreaSize(engine::Size(width, 0));
  l->setTextHorizontalAlignment(engine::text_renderer::HAlign::Left);
  return l;
}

}  // namespace

sc_chat* sc_chat::create() { return engine::createAutoreleased<sc_chat>(); }

sc_chat::sc_chat() = default;

// Halves the byte length, rounding up, and counts a negative length as 0; the text itself is not
// looked at. A length of 5 gives 3.
int sc_chat::GetContendLen(const char*, int length) { return (std::max(length, 0) + 1) / 2; }

// Divides the halved length by 11, rounding up. A line of 45 bytes gives 23, then 33 / 11 = 3
// units; an empty line gives 0.
int sc_chat::unitsOf(const char* line) {
  return (GetContendLen(line, static_cast<int>(std::strlen(line))) + 10) / 11;
}

// The number is read just past the two characters of the mark, and atoi stops at the bracket:
// "Bob(V12)" has its mark at 3, so "12)" is read as 12. A name without a mark, or with nothing
// after it, is level 0.
int sc_chat::vipLevelOf(const std::string& sender) {
  const size_t at = markAt(sender);
  if (at == std::string::npos || at + 2 >= sender.size()) return 0;
  return std::atoi(sender.c_str() + at + 2);
}

// Levels below 4 and above 13 fall to white. on_touch_send adds no mark below level 4, so an
// unmarked name and a low level look the same.
engine::Color3B sc_chat::vipColour(const std::string& sender) {
  switch (vipLevelOf(sender)) {
    case 4:
    case 5: return engine::Color3B(51, 153, 102);
    case 6:
    case 7:
    case 8: return engine::Color3B(51, 204, 204);
    case 9:
    case 10:
    case 11: return engine::Color3B(102, 0, 102);
    case 12: return engine::Color3B(255, 102, 0);
    case 13: return engine::Color3B(255, 0, 0);
    default: return engine::Color3B(255, 255, 255);
  }
}

// The layers are null until onEnter has built them, hence the two tests.
void sc_chat::MapTouchKey() {
  if (m_chatLayer) m_chatLayer->MapRelease("chat_btn", widget_selector(sc_chat::on_touch_chat), this);
  if (m_inputLayer) {
    m_inputLayer->MapRelease("cancle_btn", widget_selector(sc_chat::on_touch_cancle), this);
    m_inputLayer->MapRelease("send_btn", widget_selector(sc_chat::on_touch_send), this);
  }
}

void sc_chat::onEnter() {
  // The extra height is counted twice: when getExtraHeight() returns 40, the list becomes 660
  // high, the picture 800, and the top label moves up by 80.
  const float extra = ViewHelper::getExtraHeight() * 2;
  ResManager* res = ResManager::GetSingletonPtr();
  // Built once only; on a later entry the layers, the lines and m_lastId are still those of the
  // previous visit.
  if (!m_chatLayer) {
    m_chatLayer = new LayerBase(res->GetJsonPath("chat.json"));
    addChild(m_chatLayer, 1);
    m_list = dynamic_cast<engine::ScrollView*>(m_chatLayer->GetUIWidget("DragPanel"));
    if (m_list) {
      m_list->setDirection(engine::ScrollDirection::Vertical);
      m_list->setBounceEnabled(true);
      m_list->setSize(engine::Size(629, 580 + extra));
    }
    if (engine::Widget* picture = m_chatLayer->GetUIWidget("ImageView")) picture->setSize(engine::Size(650, 720 + extra));
    if (auto* buy = dynamic_cast<engine::Button*>(m_chatLayer->GetUIWidget("chat_number_btn"))) {
      buy->setPressedActionEnabled(true);
      m_chatLayer->MapRelease("chat_number_btn", widget_selector(sc_chat::on_touch_buy), this);
    }

    m_inputLayer = new LayerBase(res->GetJsonPath("chat_box.json"));
    addChild(m_inputLayer, 2);
    m_inputLayer->setTouchPriority(1);
    m_inputLayer->SetVisible(false);
    if (engine::Widget* top = m_chatLayer->GetUIWidget("label_")) top->setPositionY(top->getPositionY() + extra);
    if (auto* label = dynamic_cast<engine::LabelWidget*>(m_chatLayer->GetUIWidget("Label"))) {
      label->setFontName("res/hkktl_W9.ttf");
      ViewHelper::addTextBorder(label);
    }
    m_hornLabel = dynamic_cast<engine::LabelWidget*>(m_chatLayer->GetUIWidget("chat_number_label"));
    if (m_hornLabel) m_hornLabel->setFontName(kFont);
    UpDateChatNumber();

    m_field = dynamic_cast<engine::TextField*>(m_inputLayer->GetUIWidget("fieldTxt"));
    if (m_field) {
      m_field->setMaxLengthEnabled(true);
      m_field->setMaxLength(150);
    }
    // This box is where on_touch_send reads the message, so its limit of 20 is the one that
    // applies, not the 150 set on the layout's own field.
    m_box = engine::EditBox::create(engine::Size(500, 80), res->GetImagePath("DL19.png"));
    if (m_box) {
      m_box->setName("chat_edit");
      m_box->setFont(kFont, 30);
      m_box->setPosition(337, 606);
      m_box->setPlaceHolder(text("A493"));
      m_box->setPlaceholderFontColor(engine::Color3B(255, 255, 255));
      m_box->setPlaceholderHiddenWhileEditing(true);
      m_box->setReturnType(engine::KeyboardReturnType::Done);
      m_box->setTouchPriority(-1);
      m_box->setMaxLength(20);
      m_box->setDelegate(this);
      if (engine::Label* label = m_box->getTextLabel()) {
        label->setDimensions(engine::Size(480, 80));
        label->setHorizontalAlignment(engine::TextHAlignment::Left);
      }
      m_inputLayer->addChild(m_box, 5);
    }
    // The same three names are looked up on both layers; a name that yields no button on one of
    // them is skipped by the cast.
    for (LayerBase* layer : {m_chatLayer.get(), m_inputLayer.get()})
      for (const char* name : {"chat_btn", "cancle_btn", "send_btn"})
        if (auto* b = dynamic_cast<engine::Button*>(layer->GetUIWidget(name))) {
          b->setTitleFontName("res/hkktl_W9.ttf");
          if (b->getTitleRenderer()) ViewHelper::addTextBorder(b->getTitleRenderer());
        }
  }
  // Added on every entry, outside the block above, because onExit takes the shared layer off
  // again.
  ShareLayerManager::GetSingletonPtr()->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 3);

  Client::getInstance()->request_chat_list();
  SceneBase::onEnter();
  LoadingLayer::show(LoadingLayer::kLoadingGirl);
  // The observers are registered after the list request, so its answer reaches this screen only if
  // it is delivered later than this call.
  MessageCenter* hub = MessageCenter::getInstance();
  hub->observe(this, msgkey::kChatList, &sc_chat::on_recv_get_list);
  hub->observe(this, msgkey::kChatSent, &sc_chat::on_recv_chat);
  hub->observe(this, msgkey::kStorePurchase, &sc_chat::on_recv_buy_item);
}

void sc_chat::onExit() {
  // Both managers are reached through peekInstance so that leaving the screen during shutdown does
  // not bring a destroyed one back.
  if (MessageCenter* hub = MessageCenter::peekInstance()) hub->removeAllObservers(this);
  if (ShareLayerManager* shared = ShareLayerManager::peekInstance()) shared->RemoveChild(this, -1);
  SceneBase::onExit();
}

void sc_chat::UpdateScene(float dt) {
  m_pollClock += dt;
  // No poll goes out until a list has brought a chat id. The clock runs on meanwhile, so the first
  // poll may follow that list at once.
  if (m_lastId == 0) return;
  if (m_pollClock >= kPollSeconds) {
    Client::getInstance()->request_chat_list(m_lastId);
    m_pollClock = 0;
  }
}

void sc_chat::editBoxEditingDidEnd(engine::EditBox* box) {
  engine::log("editBoxEdtingDidEnd, text = %s", box ? box->getText().c_str() : "");
}

// ---- lines ----

void sc_chat::on_recv_get_list(const game::m_chats_index* payload) {
  // Closed before the payload is tested, so that an empty answer cannot leave the loading layer
  // up.
  LoadingLayer::close();
  auto* reply = payload;
  if (!reply) return;
  // Taken before the loop, since push_chat fills m_lines: tested inside it, the first list would
  // lose the player's own earlier lines after its first entry.
  const bool heldLines = !m_lines.empty();
  const std::string own = PlayerRecord::GetSingletonPtr()->getName();
  for (const game::Chat& chat : reply->chats()) {
    // Raised before the skip below, so an own line that is not added again still counts as
    // received and the next poll asks beyond it.
    m_lastId = std::max(m_lastId, chat.id());
    std::string bare = chat.name();
    const size_t mark = markAt(bare);
    if (mark != std::string::npos) bare.erase(mark);
    if (heldLines && bare == own) continue;  // added when it was sent
    push_chat(chat.name().c_str(), chat.text().c_str());
  }
  // A poll that brings nothing leaves the list and its scroll position alone.
  if (reply->chats_size() > 0) ShowChatList();
}

void sc_chat::push_chat(const char* sender, const char* line) {
  chat_item item(sender ? sender : "", line ? line : "");
  if (CDataManager* data = CDataManager::Instance()) data->AddChatList(item);
  m_lines.push_back(item);
  // The oldest lines go first, each taking its units with it. Units are measured on the stored
  // text both here and below, so m_textUnits stays the sum over m_lines.
  while (m_lines.size() > kMaxLines) {
    m_textUnits -= unitsOf(m_lines.front().text);
    --m_lineCount;
    m_lines.erase(m_lines.begin());
  }
  m_textUnits += unitsOf(item.text);
}

void sc_chat::ShowChatList() {
  if (!m_list) return;
  m_list->removeAllChildrenWithCleanup(true);
  // Set afresh from m_lines here; push_chat only lowers it when it drops a line.
  m_lineCount = static_cast<int>(m_lines.size());
  float total = 0;
  for (const chat_item& line : m_lines) {
    engine::LabelWidget* scratch = lineLabel(330);
    scratch->setText(line.text);
    // A text with practically no height is measured by its sender's name instead, so the row still
    // gets room.
    if (scratch->getSize().height < 5) {
      scratch->setTextAreaSize(engine::Size(270, 0));
      scratch->setText(line.name);
    }
    total += scratch->getSize().height + 10;
  }
  const float viewHeight = m_list->getSize().height;
  // With a total of 600 and a view of 580 the container is 690 high and the first row starts at
  // 680; a short list keeps the height of the view.
  const float height = std::max(total + 90, viewHeight);
  m_list->setInnerContainerSize(engine::Size(m_list->getSize().width, height));
  // Rows run downwards from the top, so the newest is lowest; position 0 brings that end into
  // view.
  if (total + 90 > viewHeight) m_list->getInnerContainer()->setPositionY(0);
  float y = height - 10;
  int row = 0;
  for (const chat_item& line : m_lines) {
    const engine::Color3B colour = vipColour(line.name);
    engine::LabelWidget* name = lineLabel(300);
    name->setName(TextFormat::format("chat_name_%d", {row}));
    name->setAnchorPoint(engine::Point(0, 1));
    name->setText(std::string(line.name) + ":");
    name->setColor(colour);
    name->setPosition(engine::Point(0, y));
    m_list->addChild(name);
    engine::LabelWidget* said = lineLabel(330);
    said->setName(TextFormat::format("chat_text_%d", {row}));
    said->setAnchorPoint(engine::Point(0, 1));
    said->setText(line.text);
    said->setColor(colour);
    said->setPosition(engine::Point(300, y));
    m_list->addChild(said);
    // The row advances by the taller of its two labels, cut to a whole number, plus a gap of 10,
    // so a wrapped name does not run into the next row.
    y -= static_cast<float>(static_cast<int>(std::max(name->getSize().height, said->getSize().height))) + 10;
    ++row;
  }
}

void sc_chat::UpDateChatNumber() {
  if (!m_hornLabel) return;
  Consumable* stack = horns();
  m_hornLabel->setText(stack ? TextFormat::format("%d", {stack->getCount()}) : std::string("0"));
}

// ---- touches ----

void sc_chat::on_touch_chat(engine::Ref* sender) {
  click();
  Consumable* stack = horns();
  // Without a horn the touch opens the purchase dialog instead of the input layer.
  if (!stack || stack->getCount() == 0) {
    on_touch_buy(sender);
    return;
  }
  // The list layer must stop taking touches while the input layer is open; closeInput undoes both
  // settings.
  m_chatLayer->setTouchEnabled(false);
  m_inputLayer->SetVisible(true);
}

void sc_chat::on_touch_buy(engine::Ref*) {
  BuyBulkLayer* dialog = BuyBulkLayer::create();
  dialog->setBuyInfo(kHorn, kHornPrice, ShiJing_Store);
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(dialog, kPopupZ);
}

// The payload is not read: the new count comes from the player record, which must already hold the
// bought horns when this runs.
void sc_chat::on_recv_buy_item(const game::m_stores_create*) {
  MessageLayer::show(text("A470"), MessageLayer::kMessageNormal);
  ShareLayerManager::GetSingletonPtr()->setSelfInfo();
  UpDateChatNumber();
}

void sc_chat::closeInput() {
  if (m_box) m_box->setText("");
  m_chatLayer->setTouchEnabled(true);
  m_inputLayer->SetVisible(false);
}

void sc_chat::on_touch_cancle(engine::Ref*) {
  click();
  closeInput();
}

void sc_chat::on_touch_send(engine::Ref*) {
  click();
  engine::log(" hello, touch send");
  // Copied before closeInput, which empties the box. The two refusals below return earlier, so the
  // player keeps the typed text and can correct it.
  const std::string said = m_box ? m_box->getText() : std::string();
  if (said.empty()) {
    MessageLayer::show(text("A463"), MessageLayer::kMessageNormal);
    return;
  }
  if (XmlIllegalString::getInstance()->hasIllegalString(said)) {
    MessageLayer::show(text("A651"), MessageLayer::kMessageNormal);
    return;
  }
  closeInput();
  Client::getInstance()->request_chat(said);
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  // The mark has the form markAt looks for, so the own line gets its colour: level 5 gives
  // "Bob(V5)", level 3 plain "Bob".
  const std::string sender = record->getVipLevel() > 3
                                 ? TextFormat::format("%s(V%d)", {record->getName(), record->getVipLevel()})
                                 : record->getName();
  // The line is shown without waiting for the answer, and on_recv_get_list skips it when a later
  // poll returns it. The horn is not spent here but in on_recv_chat.
  push_chat(sender.c_str(), said.c_str());
  ShowChatList();
  UpDateChatNumber();
}

void sc_chat::on_recv_chat(const game::m_chats_create*) {
  Consumable* stack = horns();
  if (!stack) return;
  stack->setCount(stack->getCount() - 1);
  // An emptied stack leaves the record and must not be used afterwards; UpDateChatNumber looks it
  // up again, finds none and shows 0.
  if (stack->getCount() <= 0) PlayerRecord::GetSingletonPtr()->removeConsumable(stack);
  UpDateChatNumber();
}
