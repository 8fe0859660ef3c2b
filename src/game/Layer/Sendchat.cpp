/*
 * Shows a small form over the screen, checks the typed note and passes it to the client. The
 * caller creates the layer, names the recipient with SetPlayerID and adds it to the screen; onSend
 * and onClose then work from the buttons. A note that goes through closes the form, while a
 * rejected one leaves it open for editing.
 */
#include "game/Layer/Sendchat.h"
#include "game/Common/ScreenBasics.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Net/Client.h"
#include "core/Record/Helper.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/TextField.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/SLayer/MessageLayer.h"

namespace {
using screen::click;
}  // namespace

Sendchat* Sendchat::create() { return engine::createAutoreleased<Sendchat>(); }

bool Sendchat::init() {
  if (!engine::UILayer::init()) return false;
  setTouchEnabled(true);
  setTouchPriority(-179);
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("liuyan_chat.json"));
  // One lower than the layer's own priority, so the buttons and the text field are offered a touch
  // before the layer claims it.
  m_layout->setTouchPriority(-180);
  addChild(m_layout);
  for (const char* name : {"close_btn", "send_btn"})
    if (auto* b = dynamic_cast<engine::Button*>(m_layout->GetUIWidget(name))) {
      b->setTitleFontName("res/hkktl_W9.ttf");
      b->setTitleColor(engine::Color3B(255, 255, 255));
      if (b->getTitleRenderer()) ViewHelper::addTextBorder(b->getTitleRenderer());
    }
  if (auto* name = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("PlayerName"))) {
    name->setFontName("res/minijian.ttf");
    name->setText("");
  }
  m_field = dynamic_cast<engine::TextField*>(m_layout->GetUIWidget("wordField"));
  if (m_field) {
    m_field->setColor(engine::Color3B(0, 0, 0));
    m_field->setFontSize(24);
    m_field->setMaxLengthEnabled(true);
    // onSend counts the text again against the same constant, so a change of the limit belongs in
    // kMaxChars.
    m_field->setMaxLength(kMaxChars);
  }
  m_layout->MapRelease("send_btn", widget_selector(Sendchat::onSend), this);
  m_layout->MapRelease("close_btn", widget_selector(Sendchat::onClose), this);
  return true;
}

bool Sendchat::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

// Needs the layout from init, so call it on a layer made by create. Null arguments become empty
// texts.
void Sendchat::SetPlayerID(const char* userId, const char* shownName) {
  m_recipient = userId ? userId : "";
  if (auto* name = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("PlayerName"))) {
    name->setText(shownName ? shownName : "");
    ViewHelper::addTextBorder(name);
  }
}

void Sendchat::onSend(engine::Ref*) {
  click();
  const std::string note = m_field ? m_field->getStringValue() : std::string();
  if (note.empty()) return;
  StringManager* strings = StringManager::GetSingletonPtr();
  // With the limit of 20, a note of 20 characters passes and one of 21 brings up the message and
  // keeps the form open.
  if (Helper::_calcCharCount(note.c_str()) > kMaxChars) {
    MessageLayer::show(strings->GetString("A589"), MessageLayer::kMessageNormal);
    return;
  }
  if (!m_recipient.empty()) Client::getInstance()->request_messages_Content(m_recipient, note);
  MessageLayer::show(strings->GetString("A397"), MessageLayer::kMessageNormal);
  onClose(nullptr);
}

void Sendchat::onClose(engine::Ref*) {
  // Removal from the parent may drop the last reference while a button's callback is still running
  // inside this object. The extra reference keeps it alive, and resetLater puts off the release.
  engine::RefPtr<Sendchat> keep(this);
  removeFromParent();
  keep.resetLater();
}
