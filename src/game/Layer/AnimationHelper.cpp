/*
 * Plays effects by loading a sheet or armature file, creating a sprite or armature from it,
 * attaching that to the caller's node or widget and leaving the rest to timed actions. Skills
 * whose effect is plain armatures come from a table, the others from a switch. A skill call first
 * stores its side and point in the shared instance, where the effect code reads them. Loading has
 * to come before creation, because frames and armatures are looked up by name. The two
 * celebrations put a modal layer on the running scene that removes itself after a timed sequence
 * and starts a guide step.
 */
#include "game/Layer/AnimationHelper.h"

#include <functional>
#include <vector>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Panel.h"
#include "game/Common/UIModalLayer.h"
#include "game/Layer/FightItemEnemy.h"
#include "game/Layer/GuideLayer.h"

namespace {

// Fixed point in design coordinates, half of 640 x 960; it does not follow the window size.
const engine::Point kCentre(320, 480);

std::string animPath(const std::string& name) { return ResManager::GetSingletonPtr()->GetAnimationPath(name); }

// Frames made from `pattern` with 1..count, from the sheet (loaded into the frame cache first).
engine::Animation* frameAnimation(const std::string& sheet, const std::string& pattern, int count, double delay) {
  // Besides feeding the animation, this load lets callers create a sprite by frame name right
  // afterwards, so they call this function before they create the sprite.
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
  // With "pt%04d.png" and count 7 the names run from pt0001.png to pt0007.png; at 0.06 s a frame
  // the animation lasts 0.42 s.
  return engine::Animation::createWithFrameNames(engine::Animation::frameNames(pattern, 1, count), delay);
}

// Expects the armature's file to be registered already. Without `loop` the value passed is -1,
// which leaves looping to the exported data instead of forcing a single run.
engine::Armature* startArmature(const std::string& name, bool loop) {
  engine::Armature* armature = engine::Armature::create(name);
  if (armature) armature->getAnimation()->playWithIndex(0, -1, loop ? 1 : -1);
  return armature;
}

// Armature X at `position` on `node`, x scale `scaleX`, at `z`.
void addArmature(engine::Node* node, const std::string& name, const engine::Point& position, float scaleX, int z,
                 bool loop = false) {
  engine::Armature* armature = AnimationHelper::createArmature(name, loop);
  if (!armature) return;
  // A scale of -1 mirrors the armature about its own position, so the same export serves both
  // sides of the battle.
  armature->setScaleX(scaleX);
  armature->setPosition(position);
  node->addChild(armature, z);
}

// Runs fn after `delay` seconds as an action of `node`.
void after(engine::Node* node, double delay, std::function<void()> fn) {
  // The timer runs on the node itself, so the callbacks below can capture that node as a plain
  // pointer.
  node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(fn))));
}

// [pause of delay when > 0] then `times` x (there, back).
engine::Sequence* pulses(float delay, int times, const std::function<engine::FiniteTimeAction*()>& there,
                         const std::function<engine::FiniteTimeAction*()>& back) {
  // The steps come from factories because an action object keeps its own progress, so each round
  // needs new ones. A delay of 0.5 with 3 times gives 7 steps: one pause and three pairs.
  std::vector<engine::FiniteTimeAction*> steps;
  if (delay > 0) steps.push_back(engine::DelayTime::create(delay));
  for (int i = 0; i < times; ++i) {
    steps.push_back(there());
    steps.push_back(back());
  }
  return engine::Sequence::create(steps);
}

// Skills whose effect is armatures played once where they stand (an id may have several rows,
// added in order); `mirrors`: the x scale follows the caster's side.
struct ArmatureEffect {
  int skillId;
  const char* name;
  engine::Point position;
  bool mirrors;
  // Skill 1029 uses this to split its effect: one part at 0 and the other at 99, so children of
  // the node with a z between them are drawn between the two parts.
  int z;
  bool loop;
};
const int kEffectZ = AnimationHelper::kEffectZOrder;
// kCentre is defined earlier in this file, so it is initialised before these rows copy it. An id
// may repeat, and its rows are added from top to bottom.
const ArmatureEffect kArmatureEffects[] = {
    {1028, "leimingjing", kCentre, false, kEffectZ, false},                 // armature
    {1029, "luoripo_down", kCentre, false, 0, false},                       // armature
    {1029, "luoripo_up", kCentre, false, kEffectZ, false},                  // armature
    {1030, "huanyingsan", kCentre, true, kEffectZ, false},                  // armature
    {1031, "changleixi", kCentre, false, kEffectZ, true},                   // armature
    {1048, "qixinghuoji", engine::Point(320, 400), true, kEffectZ, false},  // armature
    {1049, "shengsuqixi", kCentre, true, kEffectZ, false},                  // armature
    {1050, "buyituji", kCentre, false, kEffectZ, false},                    // armature
    {1051, "tiandukanpo", kCentre, false, kEffectZ, false},                 // armature
    {1054, "lebusishu", kCentre, false, kEffectZ, false},                   // armature
    {1057, "siyeguanxing", kCentre, true, kEffectZ, false},                 // armature
};

// The plain strike: seven frames at the caster's point, then gone.
void playStrikeFrames(engine::Node* node, const engine::Point& position, bool flip) {
  // Has to stay ahead of the sprite's creation, which looks up pt0001.png in the frame cache that
  // this call fills.
  engine::Animation* frames = frameAnimation(animPath("pt.plist"), "pt%04d.png", 7, 0.06);
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("pt0001.png");
  if (!sprite) return;
  sprite->setScale(2);
  sprite->setPosition(position);
  sprite->setFlipX(flip);
  node->addChild(sprite);
  sprite->runAction(engine::Sequence::create(engine::Animate::create(frames), engine::RemoveSelf::create()));
}

// Two crossing cuts, the second from the other side.
void playMaojianta(engine::Node* node, float mirrored) {
  addArmature(node, "maojianta", kCentre, mirrored, kEffectZ);
  // The sign is turned for the second cut: a flipped caster gives -1 first and +1 after 0.7 s.
  after(node, 0.7, [node, mirrored] { addArmature(node, "maojianta", kCentre, -mirrored, kEffectZ); });
}

// The ice burst with its growing glow, then the shards.
void playHanbingluanwu(engine::Node* node) {
  addArmature(node, "hanbingluanwu1", kCentre, 1, kEffectZ);
  if (engine::Sprite* glow = engine::Sprite::create(animPath("ice_glow2.png"))) {
    glow->setScale(0.5f);
    glow->setOpacity(50);
    glow->setPosition(engine::Point(320, 250));
    // One step below the burst's z, so the glow shines from behind it.
    node->addChild(glow, kEffectZ - 1);
    // Growing from 0.5 to 3 takes one second together with the fade in, and the fade out takes
    // another. The glow is therefore dark at 2 s, shortly before the shards come at 2.2 s.
    glow->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(1, 3), engine::FadeIn::create(1)), engine::FadeOut::create(1)));
  }
  after(node, 2.2, [node] { addArmature(node, "hanbingluanwu2", kCentre, 1, kEffectZ); });
}

// The flower, then its line and petals.
void playHytx(engine::Node* node, float mirrored) {
  // The flower loops, so it is still moving when the line and petals join it half a second later.
  addArmature(node, "hytx_flower", kCentre, mirrored, kEffectZ, true);
  after(node, 0.5, [node, mirrored] {
    addArmature(node, "hytx_line", kCentre, mirrored, kEffectZ);
    addArmature(node, "hytx_huaban", kCentre, mirrored, kEffectZ);
  });
}

// An armature whose sheet is named apart from its description ("<name>0.png", "<name>0.plist"),
// started and shown at twice its size.
engine::Armature* addSheetArmature(engine::Node* node, const std::string& name, bool loop, float scaleX) {
  // Uses the form with separate picture, plist and description paths, unlike createArmature, which
  // passes the description alone. For "wjqf_diu" these are wjqf_diu0.png, wjqf_diu0.plist and
  // wjqf_diu.ExportJson. Registration must precede startArmature, which creates by name.
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(animPath(name + "0.png"), animPath(name + "0.plist"),
                                                                  animPath(name + ".ExportJson"));
  engine::Armature* armature = startArmature(name, loop);
  if (!armature) return nullptr;
  // `scaleX` carries just the side here: -1 becomes an x scale of -2 while the height stays at 2.
  armature->setScale(2 * scaleX, 2);
  armature->setPosition(kCentre);
  node->addChild(armature, kEffectZ);
  return armature;
}

// The throw, then the thrown blades circling.
void playWjqf(engine::Node* node, float mirrored) {
  addSheetArmature(node, "wjqf_fang", false, mirrored);
  // The second armature gets a fixed 1 instead of the caster's side, so it looks the same for both
  // sides, and it loops.
  after(node, 1.3, [node] { addSheetArmature(node, "wjqf_diu", true, 1); });
}

}  // namespace

AnimationHelper::AnimationHelper() { setStaticInstance(); }

// A function-local static is built on the first call, and C++ guarantees that this happens once.
// The constructor is private, so callers come through here.
AnimationHelper* AnimationHelper::getInstance() {
  static AnimationHelper instance;
  return &instance;
}

// The export file and the armature inside it must share one name, since `name` serves for both.
// Callers have to check for null before they scale or place the result.
engine::Armature* AnimationHelper::createArmature(const std::string& name, bool loop) {
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(animPath(name + ".ExportJson"));
  return startArmature(name, loop);
}

// The moves are relative, so the node may stand anywhere and each round cancels itself out. With 3
// times, a period of 0.1 and dx 10 it goes 10 right and back in 0.05 s steps, 0.3 s in all after
// the delay. Stopping the sequence inside a round leaves the node displaced.
engine::Sequence* AnimationHelper::getShakeAnimation(float delay, int times, float period, float dx, float dy) {
  const double half = period / 2.0;
  return pulses(
      delay, times, [=] { return engine::MoveBy::create(half, engine::Point(dx, dy)); },
      [=] { return engine::MoveBy::create(half, engine::Point(-dx, -dy)); });
}

// Each round ends in a fade out, so after the last one the node is fully transparent; a caller
// that still needs it visible must restore its opacity.
engine::Sequence* AnimationHelper::getFlashAnimation(float delay, int times, float period, int opacity) {
  const double half = period / 2.0;
  // Clamped before the cast, because a uint8_t wraps around: 300 would turn into 44 instead of
  // 255.
  const uint8_t level = static_cast<uint8_t>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity);
  return pulses(
      delay, times, [=]() -> engine::FiniteTimeAction* { return engine::FadeTo::create(half, level); },
      [=]() -> engine::FiniteTimeAction* { return engine::FadeOut::create(half); });
}

void AnimationHelper::playSkillAnimation(engine::Node* node, int skillId, bool flip, const engine::Point& position) {
  // Side and point are stored even for a null node, so the getters report the latest call. The
  // null check covers just the picture; the sound is requested either way.
  m_flip = flip;
  m_position = position;
  if (node) playSkillEffect(node, skillId);
  PlayMusicMgr::GetSingletonPtr()->PlaySkillEffect(skillId);
}

void AnimationHelper::playSkillEffect(engine::Node* node, int skillId) {
  const float mirrored = m_flip ? -1.0f : 1.0f;
  bool found = false;
  // The loop goes on after a match because one skill may own several rows. Table rows bring their
  // own positions, so the point given by the caller plays no part in them.
  for (const ArmatureEffect& effect : kArmatureEffects) {
    if (effect.skillId != skillId) continue;
    addArmature(node, effect.name, effect.position, effect.mirrors ? mirrored : 1.0f, effect.z, effect.loop);
    found = true;
  }
  // An id found in the table never reaches the switch, so a case added below for such an id would
  // not run.
  if (found) return;
  switch (skillId) {
    case 1:
      // The one effect that uses the caller's point; the others stand at fixed places on the
      // screen.
      playStrikeFrames(node, m_position, m_flip);
      return;
    case 1025:
      playMaojianta(node, mirrored);
      return;
    case 1026:
      playHanbingluanwu(node);
      return;
    case 1027:
      playHytx(node, mirrored);
      return;
    case 1055:
      playWjqf(node, mirrored);
      return;
    case 1056:
      // Handled apart from the table because it is doubled in both directions, while addArmature
      // sets just the x scale.
      if (engine::Armature* dragon = createArmature("dragon")) {
        dragon->setScale(2);
        dragon->setPosition(kCentre);
        node->addChild(dragon, kEffectZOrder);
      }
      return;
    default:
      return;
  }
}

void AnimationHelper::playEquipUpdateAnimation(int levels) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  UIModalLayer* modal = UIModalLayer::create();
  if (!modal) return;
  scene->addChild(modal, kEffectZOrder, levels);
  // On a window 640 wide this is x 192, left of the middle, at half the height.
  addArmature(modal, "qianghua", engine::Point(win.width * 0.3f, win.height / 2), 1, 1);

  // Ends both variants below. The guide step starts after the layer has left the scene, and that
  // call uses nothing captured, so it does not depend on the layer still existing.
  auto finish = [modal] {
    modal->removeFromParent();
    GuideLayer::getInstance()->startGuide(32);
  };
  // Gains of 2 to 6 levels have a picture of their own: 2 gives XZ21.png and 6 gives XZ25.png. Any
  // other value, 1 included, takes the shorter branch without a picture.
  if (levels >= 2 && levels <= 6) {
    const std::string inner = "XZ" + std::to_string(levels + 19) + ".png";
    modal->runAction(engine::Sequence::create(
        engine::DelayTime::create(2), engine::CallFunc::create([scene, win, inner] {
          engine::Sprite* outer = engine::Sprite::create("Qh_6.png");
          if (!outer) return;
          outer->setPosition(engine::Point(320, win.height / 2));
          // Added to the scene, not to the modal layer: the layer is removed about when this
          // picture finishes fading, and as its child the picture would go with it.
          scene->addChild(outer, kEffectZOrder);
          if (engine::Sprite* mark = engine::Sprite::create(inner)) {
            mark->setPosition(engine::Point(250, 30));
            outer->addChild(mark);
            // The inner picture finishes at 1.8 s, before its parent is removed at 2 s and would
            // take it along.
            mark->runAction(engine::Sequence::create(engine::FadeOut::create(1.8), engine::RemoveSelf::create()));
          }
          outer->runAction(engine::Sequence::create(engine::FadeOut::create(2), engine::RemoveSelf::create()));
        }),
        engine::DelayTime::create(2), engine::CallFunc::create(finish, modal)));
  } else {
    // Without a picture the layer closes after 2 seconds instead of 4.
    modal->runAction(engine::Sequence::create(engine::DelayTime::create(2), engine::CallFunc::create(finish, modal)));
  }
  // Outside the action sequences, so the sound starts together with the armature and does not wait
  // for the picture.
  PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(PlayMusicMgr::EFFECT_SMITH);
}

void AnimationHelper::playCanshuAnimation() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  UIModalLayer* modal = UIModalLayer::create();
  if (!modal) return;
  engine::Panel* black = engine::Panel::create();
  // Sized to the real window, not to the design screen, so the black covers taller windows too.
  black->setSize(win);
  black->setBackGroundColor(engine::Color3B(0, 0, 0));
  black->setTouchEnabled(true);
  modal->addWidget(black);
  scene->addChild(modal, kEffectZOrder);
  if (engine::Armature* canshu = createArmature("canshu")) {
    canshu->setScale(2);
    canshu->setPosition(engine::Point(win.width / 2, win.height / 2));
    modal->addChild(canshu, 1);
  }
  modal->runAction(engine::Sequence::create(engine::DelayTime::create(2), engine::CallFunc::create(
                                                                              [modal] {
                                                                                // Here the guide step starts while the layer is
                                                                                // still on the scene, the reverse of the upgrade
                                                                                // celebration.
                                                                                GuideLayer::getInstance()->startGuide(45);
                                                                                modal->removeFromParent();
                                                                              },
                                                                              modal)));
}

void AnimationHelper::addHintMark(engine::Widget* widget, const engine::Point& position, float scaleX, float scaleY) {
  if (!widget) return;
  // The pattern holds two fixed zeros and a two-digit number, so 11 frames run from
  // ui_fang0001.png to ui_fang0011.png, one round taking 1.87 s.
  engine::Animation* frames = frameAnimation(animPath("ui_fang.plist"), "ui_fang00%02d.png", 11, 0.17);
  engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("ui_fang0001.png");
  // Leaving before the old mark is removed means that a failed creation keeps the mark already
  // shown.
  if (!mark) return;
  // A widget refreshed more than once keeps one mark.
  widget->getRenderer()->removeChildByTag(kHintTag);
  mark->setPosition(position);
  mark->setScale(scaleX, scaleY);
  // The tag must be the one removed above, otherwise the next call would not find this mark and
  // would stack a second one. The position counts in the coordinates of the widget's renderer.
  widget->addRenderer(mark, 0, kHintTag);
  mark->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
}

void AnimationHelper::addAnimationForTishi(engine::Widget* widget) { addHintMark(widget, engine::Point(0, 0), 1, 1); }

void AnimationHelper::addAnimationForJunji(engine::Widget* widget) {
  addHintMark(widget, engine::Point(2, 0), 0.6f, 1.2f);
}

void AnimationHelper::playLightningAnimation(engine::Node* node, float delay) {
  if (!node) return;
  const std::string sheet = animPath("shandian.plist");
  // The single-digit %d fits the frame names up to 9; 7 frames at 0.08 s last 0.56 s.
  engine::Animation* frames = frameAnimation(sheet, "ma_sd000%d.png", 7, 0.08);
  // Created with the last frame, which is what shows during the delay before the animation starts
  // again from frame 1.
  engine::Sprite* bolt = engine::Sprite::createWithSpriteFrameName("ma_sd0007.png");
  if (!bolt) return;
  bolt->setPosition(engine::Point(320, node->getContentSize().height / 2));
  node->addChild(bolt, 9);
  bolt->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Animate::create(frames),
                                           engine::CallFunc::create(
                                               [bolt, sheet] {
                                                 bolt->removeFromParent();
                                                 // Comes after the sprite has been removed, so this
                                                 // bolt is off the node when its frames leave the
                                                 // cache. The next call loads the sheet again through
                                                 // frameAnimation.
                                                 engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet);
                                               },
                                               bolt)));
}

void AnimationHelper::playEnterBomb(engine::Node* fighter, float delay) {
  // A dynamic_cast of null gives null, so this one check covers a missing fighter as well as one
  // of another type.
  auto* enemy = dynamic_cast<FightItemEnemy*>(fighter);
  if (!enemy) return;
  engine::Animation* frames = frameAnimation(animPath("enter_bomb.plist"), "enter_bomb%04d.png", 8, 0.08);
  engine::Sprite* bomb = engine::Sprite::createWithSpriteFrameName("enter_bomb0001.png");
  if (!bomb) return;
  // Placed on the enemy's picture when there is one, otherwise at (0, 0) of the enemy.
  bomb->setPosition(enemy->GetPic() ? enemy->GetPic()->getPosition() : engine::Point());
  enemy->addRenderer(bomb);
  bomb->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Animate::create(frames),
                                           engine::RemoveSelf::create()));
}

// Unlike createArmature, the file and the armature may have different names, and `index` picks the
// animation. The unnamed int has no effect. The result is attached to the widget, and null means
// that nothing was added.
engine::Armature* AnimationHelper::playAnimation(engine::Widget* widget, const std::string& file,
                                                 const std::string& armatureName, int, int index, bool loop,
                                                 bool flipX, const engine::Point& position) {
  if (!widget) return nullptr;
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(animPath(file + ".ExportJson"));
  engine::Armature* armature = engine::Armature::create(armatureName);
  if (!armature) return nullptr;
  armature->getAnimation()->playWithIndex(index, -1, loop ? 1 : -1);
  armature->setPosition(position);
  if (flipX) armature->setScaleX(-1);
  widget->addRenderer(armature, 0);
  return armature;
}
