#pragma once
// An image button with an optional outlined title: a menu holding one image item.

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

class TitleButton : public engine::Menu {
 public:
  using SEL_MenuHandler = void (engine::Ref::*)(engine::Ref* sender);
  static constexpr const char* kTitleFont = "res/hkktl_W9.ttf";
  static constexpr float kTitleFontSize = 28;

  static TitleButton* create();
  TitleButton();
  bool init() override;
  std::string getDescription() const override { return "TitleButton"; }

  // The image item, from a sprite of each file.
  void loadTextures(const std::string& normal, const std::string& pressed);
  // The item's click target and selector.
  void addEvent(engine::Ref* target, SEL_MenuHandler selector);
  // Stores the position and moves the item there (the menu itself stays where the menu sits).
  void setPosition(const engine::Point& point) override;
  using engine::Menu::setPosition;
  const engine::Point& getStoredPosition() const { return m_position; }
  // The title (font "res/hkktl_W9.ttf", size 28, outlined) at the item's centre; needs the item.
  void setTitleText(const std::string& text);
  void setTitleColor(const engine::Color3B& color);
  void loadTextureNormal(const std::string& file);
  void loadTexturePressed(const std::string& file);

  engine::MenuItemSprite* getItem() const { return m_item; }
  engine::Label* getTitle() const { return m_title; }

 private:
  engine::MenuItemSprite* m_item = nullptr;
  engine::Label* m_title = nullptr;
  engine::Point m_position;
  bool m_initialising = false;
};
