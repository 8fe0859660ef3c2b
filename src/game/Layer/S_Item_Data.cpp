/*
 * Builds a store row in the constructor and provides the small factories that create a label,
 * picture or buy button, place it and add it to a parent. Every part hangs under the background,
 * so moving or removing that one widget carries the whole row. The constructor sets up the reduced
 * look with two prices, strike line and badge, and SetPrice then either keeps it or hides the
 * reduction.
 */
#include "game/Layer/S_Item_Data.h"

#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"

namespace {
const char* const kSmallFont = "res/minijian.ttf";
const engine::Color3B kBlack(0, 0, 0);
}  // namespace

// The fixed text area gives the alignment a box to work in: text is centred vertically and placed
// by `h` horizontally. The parent must not be null.
engine::LabelWidget* S_Item_Data::addLabel(engine::Widget* parent, const engine::Point& at, const engine::Size& area,
                                           const char* font, float size, engine::text_renderer::HAlign h) {
  engine::LabelWidget* l = engine::LabelWidget::create();
  l->setFontName(font);
  l->setFontSize(size);
  l->setTextAreaSize(area);
  l->setTextHorizontalAlignment(h);
  l->setTextVerticalAlignment(engine::text_renderer::VAlign::Center);
  l->setPosition(at);
  parent->addChild(l);
  return l;
}

engine::ImageView* S_Item_Data::addImage(engine::Widget* parent, const std::string& picture, const engine::Point& at) {
  engine::ImageView* image = engine::ImageView::create(picture);
  image->setPosition(at);
  parent->addChild(image);
  return image;
}

// Gives the button its look and name but no handler; the code that uses the row has to attach one.
// The nine-part scaling lets the pictures stretch to 116 by 50.
engine::Button* S_Item_Data::addBuyButton(engine::Widget* parent, const engine::Point& at) {
  engine::Button* b = engine::Button::create();
  b->loadTextures("Gy124.png", "Gy125.png");
  b->setScale9Enabled(true);
  b->setSize(engine::Size(116, 50));
  b->setTitleFontName("res/hkktl_W9.ttf");
  b->setTitleFontSize(25);
  b->setTitleText(StringManager::GetSingletonPtr()->GetString("F29"));
  b->setPressedActionEnabled(true);
  b->setName("row_buy");
  b->setPosition(at);
  parent->addChild(b);
  return b;
}

S_Item_Data::S_Item_Data() {
  background = engine::ImageView::create("SJ10.png");
  description = addLabel(background, {62, 10}, {470, 60}, kSmallFont, 20, engine::text_renderer::HAlign::Left);
  description->setColor(kBlack);
  frame = addImage(background, "S_wk7.png", {-235, -8});
  frame->setTouchEnabled(true);
  frame->setName("row_frame");
  // Added after the frame at the same point, so the icon is drawn over it while the frame keeps
  // the touches.
  icon = addImage(background, "", {-235, -8});
  buy = addBuyButton(background, {237, -50});
  name = addLabel(background, {-235, 70}, {110, 30}, kSmallFont, 20);
  name->setColor(kBlack);
  caption = addLabel(background, {-135, -50}, {75, 30}, kSmallFont, 24);
  caption->setColor(kBlack);
  caption->setText(StringManager::GetSingletonPtr()->GetString("F28"));
  gold[0] = addImage(background, "SJ7.png", {-84, -50});
  gold[1] = addImage(background, "SJ7.png", {78, -50});
  listPrice = addLabel(background, {-25, -50}, {70, 30}, kSmallFont, 25);
  listPrice->setName("row_price");
  chargedPrice = addLabel(background, {139, -50}, {70, 30}, kSmallFont, 25);
  chargedPrice->setName("row_charged");
  // Shares x -25 with the list price and sits 6 lower, so the line runs across the number.
  strike = addImage(background, "SJ9.png", {-25, -56});
  badge = addImage(background, "SJ8.png", {52, -42});
}

// Both texts are written in either case. SetPrice(100, 80, 80) leaves 100 struck through beside
// 80, while SetPrice(100, 100, 0) leaves just the first gold icon and a plain 100.
void S_Item_Data::SetPrice(int price, int discount, int off) {
  listPrice->setText(TextFormat::format("%d", {price}));
  chargedPrice->setText(TextFormat::format("%d", {discount}));
  if (off == 80) {
    badge->loadTexture("SJ6.png");
    return;
  }
  strike->setVisible(false);
  badge->setVisible(false);
  gold[1]->setVisible(false);
  chargedPrice->setVisible(false);
}
