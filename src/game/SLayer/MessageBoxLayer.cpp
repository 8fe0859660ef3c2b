/*
 * Runs one reusable yes/no or confirm box whose presses are handed to an observer. PopupMessage
 * fetches the box from the overlay manager, moves it to the requested node if needed, then sets
 * observer, visibility, type and text. Each button handler goes through pressReady, which plays
 * the click and checks for an observer before the call is passed on. s_instance lets the static
 * calls reach the box without creating one.
 */
#include "game/SLayer/MessageBoxLayer.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Widget.h"
#include "game/Common/ViewHelper.h"
#include "game/SLayer/ShareLayerManager.h"

MessageBoxLayer* MessageBoxLayer::s_instance = nullptr;

MessageBoxLayer::MessageBoxLayer() : ShareLayer(ResManager::GetSingletonPtr()->GetJsonPath("MessageBox.json")) {
  setTouchPriority(kTouchPriority);
  if (auto* info = dynamic_cast<engine::LabelWidget*>(GetUIWidget("info"))) {
    info->setFontName("res/minijian.ttf");
    info->setFontSize(25);
  }
  // Titles are styled once here, as the same buttons serve every message; SetMessageType later
  // changes just their visibility.
  for (const char* name : {"btn_No", "btn_YES", "btn_confirm"}) {
    if (auto* button = dynamic_cast<engine::Button*>(GetUIWidget(name))) {  // layout-name
      button->setTitleFontName("res/hkktl_W9.ttf");
      ViewHelper::addTextBorder(button->getTitleRenderer());
    }
  }
  MapTouchKey();
  s_instance = this;
}

MessageBoxLayer::~MessageBoxLayer() {
  // The comparison keeps a box that registered itself later from being forgotten when an older one
  // is destroyed.
  if (s_instance == this) s_instance = nullptr;
}

void MessageBoxLayer::MapTouchKey() {
  MapRelease("btn_YES", widget_selector(MessageBoxLayer::OnTouchReleaseYes));
  MapRelease("btn_No", widget_selector(MessageBoxLayer::OnTouchReleaseNo));
  MapRelease("btn_confirm", widget_selector(MessageBoxLayer::OnTouchReleaseConfirm));
}

void MessageBoxLayer::PopupMessage(engine::Node* parent, const std::string& text, MessageBoxObserver* observer,
                                   messageBoxType_t type) {
  if (!parent) return;
  ShareLayerManager* share = ShareLayerManager::GetSingletonPtr();
  auto* box = dynamic_cast<MessageBoxLayer*>(share->GetLayer(ShareLayerManager::kMessageBox));
  if (!box) return;
  // Decided by the node the box actually sits on: a covered screen's overlays were taken off it.
  if (box->getParent() != parent) {
    // The box is taken off its old node first, because a node can have one parent at a time.
    if (engine::Node* old = box->getParent()) share->RemoveChild(old, ShareLayerManager::kMessageBox);
    share->AddLayer(parent, ShareLayerManager::kMessageBox, engine::Point(0, 0), 0);
  }
  // The observer of every call: an observer kept from an earlier call may be gone.
  box->SetObserver(observer);
  box->Dispaly();
  box->SetMessageType(type);
  box->SetMessageString(text.c_str());
}

void MessageBoxLayer::HideMessageBox() {
  // The observer stays set after hiding, until the next PopupMessage, SetObserver or
  // forgetObserver replaces or drops it.
  if (s_instance) s_instance->Hide();
}

void MessageBoxLayer::forgetObserver(MessageBoxObserver* observer) {
  // Clears the pointer only for its current holder: if A opened the box and B has since reopened
  // it, a late call from A leaves B in place.
  if (s_instance && s_instance->m_observer == observer) s_instance->m_observer = nullptr;
}

void MessageBoxLayer::SetMessageType(messageBoxType_t type) {
  m_type = type;
  ENGINE_CHECK(type == 0 || type == 1, "unknown message box type");
  // All three buttons are set on each call, since the box still carries the visibility of its
  // previous type.
  if (engine::Widget* w = GetUIWidget("btn_No")) w->setVisible(type == 0);
  if (engine::Widget* w = GetUIWidget("btn_YES")) w->setVisible(type == 0);
  if (engine::Widget* w = GetUIWidget("btn_confirm")) w->setVisible(type == 1);
}

void MessageBoxLayer::SetMessageString(const char* text) {
  if (auto* info = dynamic_cast<engine::LabelWidget*>(GetUIWidget("info"))) info->setText(text ? text : "");
}

std::string MessageBoxLayer::GetMessageString() const {
  auto* info = dynamic_cast<engine::LabelWidget*>(GetUIWidget("info"));
  return info ? info->getStringValue() : std::string();
}

void MessageBoxLayer::setFontSize(int size) {
  if (auto* info = dynamic_cast<engine::LabelWidget*>(GetUIWidget("info"))) info->setFontSize(static_cast<float>(size));
}

void MessageBoxLayer::Dispaly() {
  setVisible(true);
  // Touch follows visibility here and in Hide. A hidden box stays attached to its node, so its
  // touch handling has to be switched off separately.
  setTouchEnabled(true);
}

void MessageBoxLayer::Hide() {
  setVisible(false);
  setTouchEnabled(false);
}

bool MessageBoxLayer::pressReady(const engine::SourcePlace& place) const {
  // The click sounds even when no observer is set. The place comes from the calling handler, so
  // the assertion names the button's handler and not this helper.
  PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3);
  if (m_observer) return true;
  engine::assertFailed("no observer", place);
  return false;
}

void MessageBoxLayer::OnTouchReleaseYes(engine::Ref*) {
  if (pressReady(ENGINE_HERE)) m_observer->HandlerTouchYes();
}

void MessageBoxLayer::OnTouchReleaseNo(engine::Ref*) {
  if (pressReady(ENGINE_HERE)) m_observer->HandlerTouchNo();
}

void MessageBoxLayer::OnTouchReleaseConfirm(engine::Ref*) {
  if (pressReady(ENGINE_HERE)) m_observer->HandlerTouchConfirm();
}
