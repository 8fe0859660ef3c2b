/*
 * Builds a pop-up from the ui_menu.json layout and stacks the caller's widgets in it. init() must
 * have run before initWithItems(), which places everything in m_content; the variadic form only
 * gathers its arguments and hands them to the vector form.
 */
#include "game/Common/MenuLayer.h"

#include <cstdarg>

#include "core/Common/ResManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Panel.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"

MenuLayer* MenuLayer::create() { return engine::createAutoreleased<MenuLayer>(); }

MenuLayer::MenuLayer() = default;
MenuLayer::~MenuLayer() = default;

bool MenuLayer::init() {
  if (!engine::UILayer::init()) return false;
  m_content = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("ui_menu.json"));
  addChild(m_content);
  m_title = dynamic_cast<engine::LabelWidget*>(m_content->GetUIWidget("txt_title"));
  m_close = dynamic_cast<engine::Button*>(m_content->GetUIWidget("btn_close"));
  m_content->MapRelease("btn_close", widget_selector(MenuLayer::onClose), this);
  m_content->setTouchEnabled(true);
  m_content->setTouchPriority(kTouchPriority);
  ViewHelper::attachTo(m_content, ViewHelper::kAttachToCenter);
  return true;
}

bool MenuLayer::onTouchBegan(engine::Touch*) { return true; }

bool MenuLayer::initWithItems(const std::string& title, engine::Widget* first, ...) {
  std::vector<engine::Widget*> items;
  va_list args;
  va_start(args, first);
  // The first null ends the list, so a null widget in the middle drops those after it; without a
  // closing null, va_arg reads past the arguments.
  for (engine::Widget* w = first; w; w = va_arg(args, engine::Widget*)) items.push_back(w);
  va_end(args);
  return initWithItems(title, items);
}

bool MenuLayer::initWithItems(const std::string& title, const std::vector<engine::Widget*>& items) {
  if (m_title) {
    m_title->setText(title);
    m_title->setColor(engine::Color3B(0, 0, 0));
  }
  const engine::Size size = m_content->getContentSize();
  const float n = static_cast<float>(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    engine::Widget* w = items[i];
    // A null entry is skipped but still counts in n and i, leaving its slot empty.
    if (!w) continue;
    // Three items sit at 192, 64 and -64 from the middle height, the first one highest.
    w->setPosition(size.width / 2, size.height / 2 + 64 * n - kItemSpacing * static_cast<float>(i));
    if (engine::Panel* root = m_content->get_base_layout()) {
      root->addChild(w);
    } else {
      m_content->addWidget(w);
    }
  }
  return true;
}

void MenuLayer::onClose(engine::Ref*) {
  // Keeps the layer alive until the method returns, as its parent may hold the last reference.
  engine::RefGuard guard(this);
  removeFromParent();
}
