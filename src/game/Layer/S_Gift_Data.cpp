/*
 * Assembles a gift-pack row in its constructor as one widget tree under the background, borrowing
 * the static helpers of S_Item_Data so that both market rows share their label, picture and button
 * setup. Only the fixed texts are filled in; the name and description get no text here, and
 * SetPrice supplies the two numbers. The background is not attached to a parent here, so whoever
 * creates the row has to add it.
 */
#include "game/Layer/S_Gift_Data.h"

#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "engine/scene/DrawNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "game/Layer/S_Item_Data.h"

namespace {
const char* const kSmallFont = "res/minijian.ttf";
const engine::Color3B kBlack(0, 0, 0);
}  // namespace

S_Gift_Data::S_Gift_Data() {
  background = engine::ImageView::create("Gy8.png");
  background->setScale9Enabled(true);
  background->setSize(engine::Size(622, 169));
  frame = S_Item_Data::addImage(background, "S_wk10.png", {-237, 15});
  // The frame takes the touches for the picture area. The icon is added after it at the same
  // point, so it is drawn on top.
  frame->setTouchEnabled(true);
  frame->setName("row_frame");
  icon = S_Item_Data::addImage(background, "", {-237, 15});
  labelPicture = S_Item_Data::addImage(background, "SJ12.png", {-88, -57});
  description = S_Item_Data::addLabel(background, {65, 20}, {470, 70}, kSmallFont, 20, engine::text_renderer::HAlign::Left);
  description->setColor(kBlack);
  count = S_Item_Data::addLabel(background, {-223, -60}, {150, 30}, kSmallFont, 20);
  count->setText(TextFormat::format(StringManager::GetSingletonPtr()->GetString("A827"), {10}));
  count->setVisible(false);
  name = S_Item_Data::addLabel(background, {-90, 65}, {160, 30}, kSmallFont, 25, engine::text_renderer::HAlign::Left);
  name->setColor(kBlack);
  caption = S_Item_Data::addLabel(background, {-80, -25}, {75, 30}, kSmallFont, 24);
  caption->setText(StringManager::GetSingletonPtr()->GetString("F28"));
  buy = S_Item_Data::addBuyButton(background, {237, -50});
  gold[0] = S_Item_Data::addImage(background, "SJ7.png", {-20, -25});
  gold[1] = S_Item_Data::addImage(background, "SJ7.png", {-20, -57});
  listPrice = S_Item_Data::addLabel(background, {45, -25}, {70, 30}, kSmallFont, 25);
  listPrice->setName("row_price");
  chargedPrice = S_Item_Data::addLabel(background, {45, -57}, {70, 30}, kSmallFont, 25);
  chargedPrice->setName("row_charged");
  strike = engine::DrawNode::create();
  // The list price label is 70 wide around x 45, so it spans 10 to 80; the red line from 15 to 73
  // crosses it with a slight slope.
  strike->drawSegment(engine::Point(15, -21), engine::Point(73, -25), 1, engine::Color4F(1, 0, 0, 1));
  background->addRenderer(strike, 1);
}

// Changes the texts only: both prices and the strike line stay visible whatever the values are.
void S_Gift_Data::SetPrice(int price, int discount) {
  listPrice->setText(TextFormat::format("%d", {price}));
  chargedPrice->setText(TextFormat::format("%d", {discount}));
}
