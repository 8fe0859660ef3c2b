/*
 * Draws a bubble whose background is stretched to fit a measured text and carries a rich label.
 * init() creates the background that setContent() uses unchecked, and entering the stage starts
 * the removal timer.
 */
#include "game/Layer/HeroRemind.h"

#include "engine/scene/TextMetric.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RichLabel.h"

HeroRemind* HeroRemind::create() { return engine::createAutoreleased<HeroRemind>(); }

bool HeroRemind::init() {
  if (!engine::Widget::init()) return false;
  m_background = engine::ImageView::create("Gy132.png");
  m_background->setScale9Enabled(true);
  m_background->setCapInsets(engine::Rect(107, 75, 1, 1));
  addChild(m_background);
  return true;
}

void HeroRemind::setContent(const char* plain, const char* rich) {
  // Sized from the plain text, so markup in the rich string does not count. A 120 by 40 text gives
  // a 130 by 70 background centred at (60, 50).
  m_textSize = engine::TextMetric::measure(plain ? plain : "", 20, engine::Size(190, 100));
  m_background->setSize(engine::Size(m_textSize.width + 10, m_textSize.height + 30));
  m_background->setPosition(m_textSize.width / 2, m_textSize.height / 2 + 30);

  engine::RichTextKit& kit = engine::RichTextKit::instance();
  kit.registerFontAlias("font_border", "res/hkktl_W9.ttf", 20, engine::Color3B::white(), true,
                        engine::Color3B::black(), 1, 2);
  kit.addFallbackFont("latin", "res/hkktl_W9.ttf");
  // The old label goes first, so a repeated call replaces the text instead of stacking labels.
  if (m_label) m_label->removeFromParent();
  m_label = engine::RichLabel::create(rich ? rich : "", m_textSize, "default");
  if (!m_label) return;
  m_label->setAnchorPoint(engine::Point(0.5f, 0.5f));
  m_label->setPosition(0, -15);
  m_background->addRenderer(m_label);
}

void HeroRemind::onEnter() {
  engine::Widget::onEnter();
  scheduleOnce(&HeroRemind::removeSelf, kLifetime);
}

void HeroRemind::removeSelf(float) {
  unschedule(&HeroRemind::removeSelf);
  removeFromParent();
}
