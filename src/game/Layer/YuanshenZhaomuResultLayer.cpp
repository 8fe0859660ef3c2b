/*
 * Plays a short timed show for a summoned hero and then removes itself. Entering the scene builds
 * a black full-screen panel with an animation, a delayed callback runs showHero, and a second one
 * runs finish, so no tap is needed to close it. The soul type must be set before showHero reads
 * it, 0.7 seconds after the panel is built.
 */
#include "game/Layer/YuanshenZhaomuResultLayer.h"

#include "core/Record/CDataManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/anim/Armature.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "game/Layer/AnimationHelper.h"
#include "game/Layer/ZhaomuResultLayer.h"

YuanshenZhaomuResultLayer* YuanshenZhaomuResultLayer::create() {
  return engine::createAutoreleased<YuanshenZhaomuResultLayer>();
}

bool YuanshenZhaomuResultLayer::init() {
  if (!engine::UILayer::init()) return false;
  setTouchEnabled(true);
  setTouchPriority(kTouchPriority);
  return true;
}

bool YuanshenZhaomuResultLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

void YuanshenZhaomuResultLayer::onEnter() {
  engine::UILayer::onEnter();
  // onEnter can run again if the layer is put back on a scene; the test keeps the panel and its
  // timers from being set up twice.
  if (m_panel) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  m_panel = engine::Panel::create();
  m_panel->setName("yuanshen_panel");
  m_panel->setSize(win);
  m_panel->setBackGroundColorType(engine::BackgroundColorType::Solid);
  m_panel->setBackGroundColor(engine::Color3B(0, 0, 0));
  m_panel->setBackGroundColorOpacity(255);
  addWidget(m_panel);
  if (engine::Armature* a = AnimationHelper::createArmature("zhaomu", true)) {
    a->setPosition(win.width / 2, win.height / 2);
    m_panel->addRenderer(a);
  }
  m_panel->runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.7), engine::CallFunc::create([this] { showHero(); }, this)}));
}

void YuanshenZhaomuResultLayer::showHero() {
  CDataManager* data = CDataManager::Instance();
  // For a type outside 1 to 999, or without data tables, the picture is left out, but the closing
  // timer below still starts and the layer goes away as usual.
  if (m_soulType >= 1 && m_soulType <= 999 && data) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::ImageView* frame = engine::ImageView::create(ZhaomuResultLayer::heroFrame(data->GetStartById(m_soulType)));
    frame->setName("yuanshen_frame");
    frame->setPosition(engine::Point(win.width / 2, win.height / 2));
    engine::ImageView* icon = engine::ImageView::create(data->GetImageSById(m_soulType));
    icon->setScale(0.8f);
    frame->addChild(icon);
    m_panel->addChild(frame, 1);
    // Starts at a tenth of full size and settles in 0.6 seconds, overshooting to 1.2, 0.8 and 1.1
    // before it rests at 1.0.
    frame->setScale(0.1f);
    frame->runAction(engine::Sequence::create({engine::ScaleTo::create(0.3, 1.2f), engine::ScaleTo::create(0.1, 0.8f),
                                               engine::ScaleTo::create(0.1, 1.1f), engine::ScaleTo::create(0.1, 1.0f)}));
  }
  // The 2.4 seconds run alongside the spring, so the picture rests for about 1.8 of them. The
  // layer closes about 3.1 seconds after it was entered.
  m_panel->runAction(engine::Sequence::create(
      {engine::DelayTime::create(2.4), engine::CallFunc::create([this] { finish(); }, this)}));
}

void YuanshenZhaomuResultLayer::finish() {
  engine::RefPtr<YuanshenZhaomuResultLayer> keep(this);  // the running action belongs to this layer
  removeFromParent();
  // Runs after the layer has left the scene; it is static and needs nothing from this object.
  ZhaomuResultLayer::afterRecruit();
  keep.resetLater();
}
