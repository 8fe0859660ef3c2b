/*
 * Shows a modal text box on the running scene and carries out the action tied to its type when
 * confirmed. show picks or creates the single box, stores the type, rebuilds the widgets, sets the
 * text and attaches the box if it has no parent. onClose just removes the box, while onConfirm
 * removes it and then acts on the type. s_instance holds no reference of its own; closeBox, onExit
 * and the destructor clear it.
 */
#include "game/SLayer/MessageLayer.h"

#include "core/Common/PlatformBridge.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "game/Common/ViewHelper.h"
#include "game/Scene/SceneMgr.h"

#ifndef ZYN_STORE_URL
// A build may define the address itself; this is the fallback when it does not.
#define ZYN_STORE_URL ""
#endif

MessageLayer* MessageLayer::s_instance = nullptr;

namespace {

const char* const kLayoutName = "MessageBox.json";
const char* const kMessageFont = "res/minijian.ttf";
const char* const kButtonFont = "res/hkktl_W9.ttf";

std::string& storeUrl() {
  // Built on first use and shared by getter and setter, so an address set at run time replaces the
  // build's one until the program ends.
  static std::string url = ZYN_STORE_URL;
  return url;
}

std::string text(const char* key) {
  return StringManager::GetSingletonPtr()->GetString(key);
}

void setTitle(engine::Button* button, const char* key, bool white) {
  if (!button) return;
  button->setTitleText(text(key));
  button->setTitleFontName(kButtonFont);
  // Without the white flag the title keeps the colour from the layout.
  if (white) button->setTitleColor(engine::Color3B(255, 255, 255));
  ViewHelper::addTextBorder(button->getTitleRenderer());
}

void showButton(engine::Button* button, bool shown) {
  if (!button) return;
  button->setVisible(shown);
  button->setTouchEnabled(shown);
}

}  // namespace

std::string MessageLayer::getStoreUrl() { return storeUrl(); }
void MessageLayer::setStoreUrl(const std::string& url) { storeUrl() = url; }

MessageLayer* MessageLayer::create() { return engine::createAutoreleased<MessageLayer>(); }

MessageLayer* MessageLayer::getInstance() {
  // The new box is autoreleased and not retained here, so the caller has to attach it to a node
  // promptly, as show does.
  if (!s_instance) s_instance = create();
  return s_instance;
}

void MessageLayer::show(const std::string& message, int type) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  // A box that already has a parent can be refilled without a running scene, because the addChild
  // at the end is then skipped.
  if (!scene && !(s_instance && s_instance->getParent())) {
    engine::log("message box not shown: no running scene");
    return;
  }
  MessageLayer* box = getInstance();
  // The type must be stored before buildWidgets, which picks the buttons by it. The text must come
  // after, because buildWidgets replaces the label.
  box->m_type = type;
  box->buildWidgets();
  if (box->m_msg) box->m_msg->setText(message);
  if (!box->getParent()) scene->addChild(box, kZOrder);
}

MessageLayer::MessageLayer() = default;

MessageLayer::~MessageLayer() {
  if (s_instance == this) s_instance = nullptr;
}

bool MessageLayer::init() {
  if (!engine::UILayer::init()) return false;
  engine::ColorLayer* dim = engine::ColorLayer::create(engine::Color4B(0, 0, 0, kDimAlpha));
  if (dim) addChild(dim, -1);
  setTouchEnabled(true);
  setTouchPriority(kTouchPriority);
  return true;
}

void MessageLayer::onExit() {
  // Covers the box leaving with its scene, without closeBox: the next show then creates a new one
  // instead of using a stale pointer.
  if (s_instance == this) s_instance = nullptr;
  engine::UILayer::onExit();
}

bool MessageLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  // Claims the touch whatever the base class answers, so touches beside the buttons count as the
  // box's too.
  return true;
}

void MessageLayer::buildWidgets() {
  // A box shown again replaces its widgets: the buttons of the earlier type must not stay
  // touchable underneath the new ones.
  clear();
  // clear has removed the old widgets, so their pointers are reset first. If the layout then fails
  // to load they stay null, and show skips the text.
  m_msg = nullptr;
  m_btnYes = m_btnNo = m_btnConfirm = nullptr;
  m_background = nullptr;

  engine::Panel* root = engine::LayoutReader::widgetFromFile(ResManager::GetSingletonPtr()->GetJsonPath(kLayoutName));
  if (!root) return;
  addWidget(root);
  m_background = dynamic_cast<engine::ImageView*>(getWidgetByName("background"));
  m_msg = dynamic_cast<engine::LabelWidget*>(getWidgetByName("txt_msg"));
  m_btnYes = dynamic_cast<engine::Button*>(getWidgetByName("btn_YES"));
  m_btnNo = dynamic_cast<engine::Button*>(getWidgetByName("btn_No"));
  m_btnConfirm = dynamic_cast<engine::Button*>(getWidgetByName("btn_confirm"));

  if (m_msg) m_msg->setFontName(kMessageFont);
  setTitle(m_btnNo, "A58", true);
  setTitle(m_btnYes, "A360", true);
  setTitle(m_btnConfirm, "A732", false);

  const bool twoButtons = m_type == kMessageRecharge;
  showButton(m_btnNo, twoButtons);
  showButton(m_btnYes, twoButtons);
  showButton(m_btnConfirm, !twoButtons);
  if (twoButtons) {
    // In the recharge box the action hangs on btn_No, so onConfirm is reached from there and
    // btn_YES leads to onClose.
    if (m_btnNo) m_btnNo->addReleaseEvent(this, widget_selector(MessageLayer::onConfirm));
    if (m_btnYes) m_btnYes->addReleaseEvent(this, widget_selector(MessageLayer::onClose));
  } else if (m_btnConfirm) {
    m_btnConfirm->addReleaseEvent(this, widget_selector(MessageLayer::onConfirm));
  }

  if (m_background) {
    // The background is a new widget after each rebuild, so the grow effect from a tenth to full
    // size in 0.2 seconds also plays when an open box is reused.
    m_background->setScale(0.1f);
    m_background->runAction(engine::ScaleTo::create(0.2, 1.0f));
  }
}

void MessageLayer::closeBox() {
  if (s_instance == this) s_instance = nullptr;
  removeFromParent();
}

void MessageLayer::onClose(engine::Ref*) {
  engine::RefGuard guard(this);
  closeBox();
}

void MessageLayer::onConfirm(engine::Ref*) {
  // Removing the box can drop the last reference to it; the guard keeps it alive until the handler
  // returns.
  engine::RefGuard guard(this);
  const int type = m_type;
  // Closing comes before the action, so a message shown as a result of the action gets a fresh box
  // and not the one being dismissed.
  closeBox();
  engine::Director* director = engine::Director::getInstance();
  switch (type) {
    case kMessageRelogin:
      // The login screen is built first; the record goes once the old screen has left the stage.
      SceneMgr::GetSingletonPtr()->backToLogin();
      break;
    case kMessageMarket:
      SceneMgr::GetSingletonPtr()->changeSceneTo(SS_ShiJing, false);
      break;
    case kMessageQuit:
      director->end();
      break;
    case kMessageUpdate:
      // The page has to be opened before the director is told to end the application.
      open_url(getStoreUrl());
      director->end();
      break;
    case kMessageRecharge: MessageCenter::getInstance()->pushMessage(msgkey::kOpenRecharge, nullptr); break;
    default:
      break;
  }
}
