/*
 * Plays a tutorial pop-up in two phases on one layer. Entering the scene fills it with a
 * half-transparent cover, a hint box and a looping character; runAnimation throws these away for
 * an opaque cover and a looping reveal. From there timed actions on the layer carry control:
 * showItem adds the frame and picture for m_itemId, then finish removes the layer and starts the
 * next guide step. The item id has to be set before showItem runs, because it is read there.
 */
#include "game/Layer/ResultGuideLayer.h"

#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Record/CDataManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/GuideLayer.h"

namespace {

constexpr int kGuideStepAfterReveal = 16;

// The file is registered before create, which looks the armature up by name. The result can be
// null, so callers test it before placing it.
engine::Armature* loopedArmature(const std::string& name, const std::string& file) {
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);  // logs once when missing
  engine::Armature* armature = engine::Armature::create(name);
  if (armature) armature->getAnimation()->playWithIndex(0, -1, 1);
  return armature;
}

}  // namespace

ResultGuideLayer* ResultGuideLayer::create() { return engine::createAutoreleased<ResultGuideLayer>(); }

void ResultGuideLayer::onEnter() {
  engine::UILayer::onEnter();
  // A node can enter more than once; clearing first keeps the cover and the box from doubling.
  removeAllChildren();
  engine::Size win = engine::Director::getInstance()->getWinSize();
  addChild(engine::ColorLayer::create(engine::Color4B(0, 0, 0, 128), win.width, win.height));
  engine::NineSliceSprite* box = engine::NineSliceSprite::create("XS007.png");
  // The character and the hint are children of the box, so without it just the cover is shown.
  if (!box) return;
  box->setName("guide_box");
  box->setContentSize(engine::Size(500, 200));
  box->setPosition(320, 300);
  ViewHelper::attachTo(box, ViewHelper::kAttachToCenter);
  addChild(box);
  if (engine::Armature* character = loopedArmature("niu", "res/anim/niu.ExportJson")) {
    character->setPosition(50, 100);
    box->addChild(character);
  }
  engine::Label* hint = engine::Label::create(StringManager::GetSingletonPtr()->GetString("X_60"), "res/minijian.ttf",
                                              24, engine::Size(300, 170));
  hint->setName("guide_hint");
  hint->setPosition(330, 100);
  box->addChild(hint);
}

void ResultGuideLayer::runAnimation() {
  removeAllChildren();
  engine::Size win = engine::Director::getInstance()->getWinSize();
  addChild(engine::ColorLayer::create(engine::Color4B(0, 0, 0, 255), win.width, win.height));
  if (engine::Armature* reveal = loopedArmature("zhaomu", "res/anim/zhaomu.ExportJson")) {
    reveal->setPosition(win.width / 2, win.height / 2);
    addChild(reveal);
  }
  // The delay runs on the layer and not on the armature, so the item still appears when the
  // armature could not be created.
  runAction(engine::Sequence::create(engine::DelayTime::create(kRevealDelay),
                                     engine::CallFunc::create([this] { showItem(); })));
}

void ResultGuideLayer::showItem() {
  engine::Size win = engine::Director::getInstance()->getWinSize();
  CDataManager* data = CDataManager::Instance();
  // An identifier below 1 has nothing to show; the reveal still ends, so the tutorial goes on.
  if (m_itemId >= 1 && data) {
    int star = data->GetStartById(m_itemId);
    // Keeps the frame name within S_wk7.png to S_wk11.png: star 4 gives S_wk9.png, while 0 or 9
    // counts as 2 and gives S_wk7.png.
    if (star < 2 || star > 6) star = 2;
    if (engine::Sprite* frame = engine::Sprite::create(TextFormat::format("S_wk%d.png", {star + 5}))) {
      frame->setName("reveal_frame");
      frame->setPosition(win.width / 2, win.height / 2);
      // Starts invisible so that the half-second fade has something to do; the picture, one order
      // higher, appears at once.
      frame->setOpacity(0);
      frame->runAction(engine::FadeIn::create(0.5));
      addChild(frame, 8);
    }
    if (engine::Sprite* picture = engine::Sprite::create(data->GetImageSById(m_itemId))) {
      picture->setName("reveal_item");
      picture->setScale(0.9f);
      picture->setPosition(win.width / 2, win.height / 2);
      addChild(picture, 9);
    }
  }
  // Counted from here, so the layer goes 0.7 + 3.0 = 3.7 seconds after runAnimation.
  runAction(engine::Sequence::create(engine::DelayTime::create(kRevealLength),
                                     engine::CallFunc::create([this] { finish(); })));
}

void ResultGuideLayer::finish() {
  stopAllActions();
  engine::RefPtr<ResultGuideLayer> self(this);  // alive until the tutorial has moved on
  // The layer leaves the scene before the next step starts, so that step does not open beneath the
  // opaque cover.
  removeFromParent();
  GuideLayer::getInstance()->startGuide(kGuideStepAfterReveal);
}
