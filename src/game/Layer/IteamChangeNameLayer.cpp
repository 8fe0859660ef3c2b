/*
 * Runs a dialog that asks for a new player name and sends it to the server. init() builds the
 * widgets and subscribes to the name-set message; the OK handler checks the text, keeps it in
 * m_name and sends the request. The player record changes only when that message arrives, after
 * which the dialog closes itself. Cancel closes it without sending anything.
 */
#include "game/Layer/IteamChangeNameLayer.h"
#include "game/Common/ScreenBasics.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/Consumable.h"
#include "core/Record/PlayerRecord.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Panel.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/SLayer/MessageLayer.h"
#include "game/SLayer/SelfInfoBoardLayer.h"
#include "game/SLayer/ShareLayerManager.h"

namespace {

using screen::click;

}  // namespace

IteamChangeNameLayer* IteamChangeNameLayer::create() { return engine::createAutoreleased<IteamChangeNameLayer>(); }

IteamChangeNameLayer::~IteamChangeNameLayer() {
  // peekInstance() may give null, for instance when the message centre is gone before this layer,
  // so the result is checked.
  if (MessageCenter* hub = MessageCenter::peekInstance()) hub->removeAllObservers(this);
}

bool IteamChangeNameLayer::init() {
  if (!engine::UILayer::init()) return false;
  setTouchEnabled(true);
  setTouchPriority(-129);
  ResManager* res = ResManager::GetSingletonPtr();
  m_layout = new LayerBase(res->GetJsonPath("changename.json"));
  m_layout->setTouchPriority(-130);
  addChild(m_layout);
  for (const char* name : {"ok_btn", "cancle_btn"})
    if (auto* b = dynamic_cast<engine::Button*>(m_layout->GetUIWidget(name))) {
      b->setTouchEnabled(true);
      b->setTitleFontName("res/hkktl_W9.ttf");
      if (b->getTitleRenderer()) ViewHelper::addTextBorder(b->getTitleRenderer());
    }
  m_layout->MapRelease("ok_btn", widget_selector(IteamChangeNameLayer::onBtnOkClick), this);
  m_layout->MapRelease("cancle_btn", widget_selector(IteamChangeNameLayer::onBtnCancleClick), this);

  m_box = engine::EditBox::create(engine::Size(200, 30), res->GetImagePath("Gy66.png"));
  if (m_box) {
    m_box->setName("edit_new_name");
    m_box->setPosition(320, 486);
    m_box->setFont("res/minijian.ttf", 24);
    m_box->setPlaceholderFontColor(engine::Color3B(255, 255, 255));
    m_box->setTextOffset(engine::Point(12, 0));
    m_box->setMaxLength(kMaxLength);
    m_box->setPlaceHolder(StringManager::GetSingletonPtr()->GetString("A211"));
    m_box->setPlaceholderHiddenWhileEditing(true);
    m_box->setReturnType(engine::KeyboardReturnType::Done);
    m_box->setTouchPriority(-1);
    addChild(m_box, 2);
  }
  MessageCenter::getInstance()->addObserver(this, msgkey::kNameSet, &IteamChangeNameLayer::onNameSet);
  return true;
}

// The base class sees the touch first, but its answer is dropped: returning true claims touches
// that hit no widget, so they do not reach the screen below.
bool IteamChangeNameLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

void IteamChangeNameLayer::onBtnOkClick(engine::Ref*) {
  click();
  m_name = m_box ? m_box->getText() : std::string();
  // Only an empty name or one starting with a space is refused here. The empty test comes first so
  // that m_name[0] is a real character.
  if (m_name.empty() || m_name[0] == ' ') {
    MessageLayer::show(StringManager::GetSingletonPtr()->GetString("A466"), MessageLayer::kMessageNormal);
    return;
  }
  Client::getInstance()->request_reset_name(m_name);
  // The local counts are cleared before the fresh list is requested, so they read zero until new
  // ones are written.
  for (Consumable* stack : PlayerRecord::GetSingletonPtr()->getConsumableList()) stack->setCount(0);
  Client::getInstance()->request_props_list();
}

// The payload is not read; the name comes from m_name, which the OK handler stored before sending.
void IteamChangeNameLayer::onNameSet(void*) {
  PlayerRecord::GetSingletonPtr()->setName(m_name);
  if (auto* board = dynamic_cast<SelfInfoBoardLayer*>(
          ShareLayerManager::GetSingletonPtr()->GetLayer(ShareLayerManager::kSelfInfoBoard)))
    board->SetPlayerData();
  close();
}

void IteamChangeNameLayer::onBtnCancleClick(engine::Ref*) {
  click();
  close();
}

void IteamChangeNameLayer::close() {
  // Removal from the parent may drop the last reference while this method and its caller are still
  // running, so a reference is held across it.
  engine::RefPtr<IteamChangeNameLayer> keep(this);
  if (MessageCenter* hub = MessageCenter::peekInstance()) hub->removeAllObservers(this);
  removeFromParent();
  keep.resetLater();
}
