/*
 * Builds a panel with two children: a card that carries the item's picture, and a stretched text
 * panel to its right that carries the description. The caller supplies both strings and attaches
 * the root.
 */
#include "game/Layer/S_ItemInfo.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Panel.h"
#include "game/Layer/S_Item_Data.h"

S_ItemInfo::S_ItemInfo(const std::string& image, const std::string& text) {
  root = engine::Panel::create();
  root->setSize(engine::Size(430, 320));
  card = S_Item_Data::addImage(root, "KP22.png", {110, 170});
  card->setScale(0.5f);
  picture = S_Item_Data::addImage(card, image, {0, 0});
  // Scales multiply down the tree: 0.5 of the card times 1.6 here shows the picture at 0.8 of its
  // own size.
  picture->setScale(1.6f);
  panel = S_Item_Data::addImage(root, "Gy3.png", {440, 0});
  panel->setScale9Enabled(true);
  panel->setSize(engine::Size(360, 587));
  description = S_Item_Data::addLabel(panel, {0, 0}, {325, 530}, "res/minijian.ttf", 40,
                                      engine::text_renderer::HAlign::Left);
  description->setColor(engine::Color3B(225, 0, 0));
  description->setName("sure_description");
  description->setText(text);
}
