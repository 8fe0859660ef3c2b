/*
 * Rolls a digit with two labels that trade places after each step. setAtlasNum() must create both
 * labels before scrollToNum() has any effect. From then on update() only counts the time down,
 * while roll() and onRollEnd() call each other in turn until the time is up and the target digit
 * has arrived.
 */
#include "game/Common/ScrollNumberLayer.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

ScrollNumberLayer* ScrollNumberLayer::create() { return engine::createAutoreleased<ScrollNumberLayer>(); }

void ScrollNumberLayer::setAtlasNum(int digit, const std::string& atlasFile, float itemWidth, float itemHeight,
                                    char startChar) {
  if (digit < 0 || digit > 9) return;
  // The atlas file, item size and start character count only when a label is created; later calls
  // change just the digits.
  if (!m_front) {
    m_front = engine::CharMapLabel::create(std::to_string(digit), atlasFile, itemWidth, itemHeight, startChar);
    if (!m_front) return;
    setContentSize(engine::Size(itemWidth, itemHeight));
    addChild(m_front);
  } else {
    m_front->setString(std::to_string(digit));
  }
  // Wraps round: 9 is followed by 0.
  m_backNum = (digit + 1) % 10;
  if (!m_back) {
    m_back = engine::CharMapLabel::create(std::to_string(m_backNum), atlasFile, itemWidth, itemHeight, startChar);
    if (!m_back) return;
    m_back->setPosition(engine::Point(0, -itemHeight));
    addChild(m_back);
  } else {
    m_back->setString(std::to_string(m_backNum));
  }
}

int ScrollNumberLayer::getFrontDigit() const {
  if (!m_front || m_front->getString().empty()) return -1;
  return m_front->getString()[0] - '0';
}

void ScrollNumberLayer::scrollToNum(int target, float seconds) {
  if (target < 0 || target > 9 || seconds <= 0) return;
  if (!m_front || !m_back) return;
  m_targetNum = target;
  m_time = seconds;
  scheduleUpdate();
  // A roll already under way carries on to the new target.
  if (!m_rolling) roll();
}

void ScrollNumberLayer::update(float dt) {
  m_time -= dt;
  // m_time stays at or below zero from here on, which onRollEnd() reads as time up.
  if (m_time <= 0) unscheduleUpdate();
}

void ScrollNumberLayer::roll() {
  m_rolling = true;
  const engine::Point up(0, getContentSize().height);
  m_front->runAction(engine::MoveBy::create(kRollSeconds, up));
  m_back->runAction(engine::Sequence::create(engine::MoveBy::create(kRollSeconds, up),
                                             engine::CallFunc::create(this, &ScrollNumberLayer::onRollEnd)));
}

void ScrollNumberLayer::onRollEnd() {
  // Both moves end in this frame; the front one may not have taken its last step yet, so both labels
  // are put where their moves end before anything else moves them.
  const float h = getContentSize().height;
  m_front->stopAllActions();
  m_front->setPosition(engine::Point(0, h));
  m_back->setPosition(engine::Point(0, 0));
  // Both conditions must hold, so the roll can outlast the time given. From 3 to 6 in 0.2 s: 4
  // arrives at 0.15 s with time left, 5 at 0.30 s is not the target, and 6 at 0.45 s stops it.
  if (m_time <= 0 && m_backNum == m_targetNum) {
    m_rolling = false;
    return;
  }
  // The label that has just risen into view becomes the front; the one that left at the top goes
  // below it with the following digit.
  engine::CharMapLabel* oldFront = m_front;
  m_front = m_back;
  m_back = oldFront;
  m_back->setPosition(engine::Point(0, -m_back->getContentSize().height));
  m_backNum = (m_backNum + 1) % 10;
  m_back->setString(std::to_string(m_backNum));
  roll();
}

void ScrollNumberLayer::visit() {
  if (!isVisible()) return;
  engine::Point world;
  // Adds up plain positions, so the result fits only ancestors that are neither scaled nor
  // rotated.
  for (const engine::Node* n = this; n; n = n->getParent()) world = world + n->getPosition();
  if (world.x < 0 || world.x > kStripWidth) return;
  engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
  if (!view) {
    engine::ColorLayer::visit();
    return;
  }
  // The caller's scissor state is kept and put back after drawing, so a clip set by an ancestor
  // still holds for what is drawn next.
  const bool wasOn = view->isScissorEnabled();
  const engine::Rect previous = view->getScissorRect();
  view->setScissorEnabled(true);
  view->setScissorInPoints(world.x, world.y, getContentSize().width, getContentSize().height);
  engine::ColorLayer::visit();
  if (wasOn)
    view->setScissorInPoints(previous.origin.x, previous.origin.y, previous.size.width, previous.size.height);
  else
    view->setScissorEnabled(false);
}
