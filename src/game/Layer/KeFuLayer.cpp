/*
 * Builds a form from a JSON layout with an edit box laid over it, sends the typed text and swaps
 * the form for a thanks picture when the reply arrives. The submit handler only sends; the change
 * of view waits for the kFeedback message that init subscribes to. The edit box is a child of the
 * layer, not of the layout, so it has its own pointer, null once a reply has been handled.
 */
#include "game/Layer/KeFuLayer.h"

#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/SLayer/MessageLayer.h"

KeFuLayer* KeFuLayer::create() { return engine::createAutoreleased<KeFuLayer>(); }

// The message center knows this layer from init on, so the subscription has to end here; a later
// reply would otherwise reach a destroyed object.
KeFuLayer::~KeFuLayer() { MessageCenter::getInstance()->removeAllObservers(this); }

bool KeFuLayer::init() {
  if (!engine::UILayer::init()) return false;
  MessageCenter::getInstance()->observe(this, msgkey::kFeedback, &KeFuLayer::onRecFanKui);
  setTouchPriority(kTouchPriority);
  setTouchEnabled(true);
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("KeFuUI.json"));
  addChild(m_layout);
  ViewHelper::attachTo(m_layout, ViewHelper::kAttachToCenter);
  m_layout->MapRelease("closeBtn", widget_selector(KeFuLayer::onClose), this);
  m_layout->MapRelease("tijaoBtn", widget_selector(KeFuLayer::onSubmit), this);
  if (auto* submit = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("tijaoBtn")))
    submit->setTitleFontName("res/hkktl_W9.ttf");
  for (const char* name : {"Label_tishi", "Label_title"})
    if (auto* label = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name))) label->setFontName("res/minijian.ttf");
  if (engine::Widget* thanks = m_layout->GetUIWidget("gan_bg")) thanks->setVisible(false);

  m_edit = engine::EditBox::create(engine::Size(550, 180), "DL19.png");
  m_edit->setName("feedback_edit");
  m_edit->setPosition(engine::Point(327, 428));
  m_edit->setFont("res/minijian.ttf", 25);
  m_edit->setPlaceHolder(StringManager::GetSingletonPtr()->GetString("A493"));
  m_edit->setPlaceholderFontColor(engine::Color3B(255, 255, 255));
  m_edit->setReturnType(engine::KeyboardReturnType::Done);
  m_edit->setTouchPriority(-1);
  m_edit->setPlaceholderHiddenWhileEditing(true);
  m_edit->setMaxLength(kMaxLength);
  addChild(m_edit);
  ViewHelper::attachTo(m_edit, ViewHelper::kAttachToCenter);
  return true;
}

void KeFuLayer::onSubmit(engine::Ref*) {
  if (!m_edit) return;
  // Only a text of length zero is refused; one made of spaces alone is sent.
  if (m_edit->getText().empty()) {
    MessageLayer::show(StringManager::GetSingletonPtr()->GetString("A463"), MessageLayer::kMessageNormal);
    return;
  }
  Client::getInstance()->request_opinion("", m_edit->getText());
}

void KeFuLayer::onRecFanKui(const game::m_feedbacks_create*) {
  if (m_edit) {
    // Removal can destroy the box, so the pointer is cleared at once; onSubmit tests it for null.
    m_edit->removeFromParentAndCleanup(true);
    m_edit = nullptr;
  }
  for (const char* name : {"Label_tishi", "tijaoBtn", "Text_qq"})
    if (engine::Widget* w = m_layout->GetUIWidget(name)) w->removeFromParentAndCleanup(true);
  if (engine::Widget* thanks = m_layout->GetUIWidget("gan_bg")) thanks->setVisible(true);
}

void KeFuLayer::onClose(engine::Ref*) {
  // The parent may hold the last reference, so the guard keeps this object alive until the handler
  // is done.
  engine::RefGuard guard(this);
  removeFromParentAndCleanup(true);
}
