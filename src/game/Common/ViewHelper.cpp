/*
 * Adapts layouts made for kDesignHeight to the real window height and outlines label text. The
 * attach and resize helpers all work from getExtraHeight() and change the node's present values,
 * so each should run once per node: a second call shifts or stretches it again.
 */
#include "game/Common/ViewHelper.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelWidget.h"

namespace {

constexpr float kBorderOffset = 1.2f;

}  // namespace

float ViewHelper::getExtraHeight() {
  return engine::Director::getInstance()->getWinSize().height - kDesignHeight;
}

float ViewHelper::attachOffset(int type) {
  switch (type) {
    case kAttachToTop:
      // With 100 points of extra height, top moves a node up by 100 and centre by 50.
      return getExtraHeight();
    case kAttachToCenter:
      return getExtraHeight() / 2;
    default:
      return 0;
  }
}

void ViewHelper::attachTo(engine::Node* node, int type) {
  if (!node || (type != kAttachToTop && type != kAttachToCenter)) return;
  engine::Point p = node->getPosition();
  p.y += attachOffset(type);
  node->setPosition(p);
}

// The cast picks the node overload; without it this method would call itself without end.
void ViewHelper::attachTo(engine::Widget* widget, int type) { attachTo(static_cast<engine::Node*>(widget), type); }

void ViewHelper::resetSize(engine::Node* node) {
  if (!node) return;
  engine::Size s = node->getContentSize();
  s.height += getExtraHeight();
  node->setContentSize(s);
}

void ViewHelper::resetSize(engine::Widget* widget) {
  if (!widget) return;
  const float extra = getExtraHeight();
  engine::Size s = widget->getSize();
  s.height += extra;
  widget->setSize(s);
  engine::Point p = widget->getPosition();
  // Moving down by the height gained keeps the upper edge in place for a widget anchored at its
  // bottom.
  p.y -= extra;
  widget->setPosition(p);
}

void ViewHelper::addTextBorder(engine::Node* node) {
  auto* label = dynamic_cast<engine::Label*>(node);
  if (!label) return;
  // Drops the copies of an earlier call, and any other child of the label with them.
  label->removeAllChildren();
  static const engine::Point kOffsets[4] = {
      {-kBorderOffset, -kBorderOffset}, {kBorderOffset, kBorderOffset},
      {-kBorderOffset, kBorderOffset}, {kBorderOffset, -kBorderOffset}};
  for (const engine::Point& offset : kOffsets) {
    // Four black copies of the text's texture, shifted diagonally and drawn behind the label at
    // order -1, form the outline.
    engine::Sprite* copy = engine::Sprite::createWithTexture(label->getTexture());
    if (!copy) continue;
    copy->setColor(engine::Color3B(0, 0, 0));
    copy->setAnchorPoint(engine::Point(0, 0));
    copy->setPosition(offset);
    label->addChild(copy, -1);
  }
}

void ViewHelper::addTextBorder(engine::LabelWidget* widget) {
  if (!widget) return;
  addTextBorder(widget->getVirtualRenderer());
}
