/*
 * Wraps one image item in a menu and sends position, title and click target to that item.
 * loadTextures() creates the item, so it comes before addEvent() and setTitleText(), which do
 * nothing without one; a position may be set earlier, as it is stored and applied later.
 */
#include "game/Common/TitleButton.h"

#include "engine/scene/Sprite.h"
#include "game/Common/ViewHelper.h"

TitleButton* TitleButton::create() { return engine::createAutoreleased<TitleButton>(); }

TitleButton::TitleButton() = default;

bool TitleButton::init() {
  // The menu's initialiser places the menu itself.
  m_initialising = true;
  // initWithItems() may call the virtual setPosition(); the flag lets that call place the menu
  // instead of being stored as the item's position.
  const bool ok = engine::Menu::initWithItems({});
  m_initialising = false;
  return ok;
}

void TitleButton::loadTextures(const std::string& normal, const std::string& pressed) {
  engine::Sprite* normalSprite = engine::Sprite::create(normal);
  engine::Sprite* pressedSprite = engine::Sprite::create(pressed);
  // Returning here, before the old item is removed, keeps the present button when the normal
  // picture fails to load.
  if (!normalSprite) return;
  if (m_item) removeChild(m_item);
  m_item = engine::MenuItemSprite::create(normalSprite, pressedSprite);
  if (!m_item) return;
  m_item->setPosition(m_position);
  addChild(m_item);
  // The old title was a child of the replaced item. The new item has neither title nor callback,
  // so setTitleText() and addEvent() must be called again.
  m_title = nullptr;
}

void TitleButton::addEvent(engine::Ref* target, SEL_MenuHandler selector) {
  if (!m_item || !target || !selector) return;
  m_item->setCallback([target, selector](engine::Ref* sender) { (target->*selector)(sender); }, target);
}

void TitleButton::setPosition(const engine::Point& point) {
  if (m_initialising) {
    engine::Menu::setPosition(point);
    return;
  }
  m_position = point;
  if (m_item) m_item->setPosition(point);
}

void TitleButton::setTitleText(const std::string& text) {
  if (!m_item) return;
  const engine::Size s = m_item->getContentSize();
  if (!m_title) {
    m_title = engine::Label::create(text, kTitleFont, kTitleFontSize);
    if (!m_title) return;
    m_title->setPosition(engine::Point(s.width / 2, s.height / 2));
    m_item->addChild(m_title);
  } else {
    m_title->setString(text);
  }
  // The outline is made from the label's texture, so it is rebuilt after each change of text.
  ViewHelper::addTextBorder(m_title);
}

void TitleButton::setTitleColor(const engine::Color3B& color) {
  if (m_title) m_title->setColor(color);
}

void TitleButton::loadTextureNormal(const std::string& file) {
  if (!m_item) return;
  if (auto* sprite = dynamic_cast<engine::Sprite*>(m_item->getNormalImage())) sprite->setTexture(file);
}

void TitleButton::loadTexturePressed(const std::string& file) {
  if (!m_item) return;
  if (auto* sprite = dynamic_cast<engine::Sprite*>(m_item->getSelectedImage())) sprite->setTexture(file);
}
