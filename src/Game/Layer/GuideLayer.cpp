/*
 * Runs the tutorial as a chain of steps kept in a constant table. startGuide checks a step against
 * the static m_current_index, showGuide builds the darkening, hint box and arrow, and
 * attachToRunningScene puts the overlay on the screen. close advances the index and then gives up
 * the overlay, so the next getInstance creates a fresh one; the index is static because it has to
 * outlive them.
 */
#include "Game/Layer/GuideLayer.h"

#include <cmath>

#include "Common/GameReset.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Game/Layer/AnimationHelper.h"
#include "Game/Record/PlayerRecord.h"
#include "engine/actions/ActionInterval.h"
#include "engine/anim/Armature.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// A function-local static is built on first call, so hooks can be registered even while other
// files' static objects are still being initialised.
GuideLayer::CityHooks& cityHooks() {
  static GuideLayer::CityHooks hooks;
  return hooks;
}

void allowCityNotice() {
  if (cityHooks().allowNotice) cityHooks().allowNotice();
}

// The tutorial is the reset's first step and starts afresh for every login.
const int kTutorialReset = GameReset::addListener(GameReset::kTutorial, [] { GuideLayer::purge(); });
const int kLoginReset = GameReset::addListener(GameReset::kLoginEnded, [] { GuideLayer::purge(); });

// The row's position in kSteps is the step number, so inserting a row renumbers the later steps. A
// spotlight at x 1000 lies outside the 640-wide design: no hole or arrow is seen.
struct StepRow {
  const char* key;
  engine::Point point;
  int anchoring;
  int arrow;
  float boxY;
  bool raisesNewbie;
};

// key, spotlight, anchoring, arrow, hint-box height, closing raises the newbie stage
const StepRow kSteps[GuideLayer::kStepCount] = {
    {"X_42", {1000,1000}, 0, 0, 300, false},  //  0 
    {"X_43", {273,50}, 0, 0, 300, false},  //  1 
    {"X_44", {110,277}, 0, 1, 550, false},  //  2 
    {"X_44", {465,557}, 1, 2, 300, true},  //  3 
    {"X_45", {447,52}, 0, 0, 300, false},  //  4 
    {"X_46", {587,50}, 0, 0, 300, false},  //  5 
    {"X_47", {533,145}, 1, 2, 300, true},  //  6 
    {"X_48", {320,120}, 0, 2, 300, false},  //  7 
    {"X_49", {160,50}, 0, 0, 300, false},  //  8 
    {"X_50", {232,850}, 2, 2, 300, false},  //  9 
    {"X_50", {536,607}, 2, 0, 300, true},  //  10 
    {"X_50", {553,723}, 2, 0, 300, false},  //  11 
    {"X_51", {273,50}, 0, 0, 300, false},  //  12 
    {"X_51", {298,314}, 0, 2, 550, false},  //  13 
    {"X_52", {465,557}, 1, 2, 350, true},  //  14 
    {"X_60", {447,52}, 0, 0, 300, false},  //  15 
    {"X_53", {593,891}, 1, 2, 300, false},  //  16 
    {"X_54", {163,50}, 0, 0, 300, false},  //  17 
    {"X_55", {578,632}, 1, 2, 300, false},  //  18 
    {"X_55", {536,607}, 2, 0, 300, false},  //  19 
    {"X_56", {550,725}, 2, 0, 250, true},  //  20 
    {"X_57", {65,50}, 0, 0, 300, false},  //  21 
    {"X_57", {169,291}, 0, 3, 550, false},  //  22 
    {"X_57", {266,279}, 0, 3, 550, false},  //  23 
    {"X_85", {539,624}, 2, 0, 300, true},  //  24 
    {"X_59", {323,163}, 0, 2, 300, false},  //  25 
    {"X_62", {65,50}, 0, 0, 350, false},  //  26 
    {"X_63", {169,291}, 0, 3, 550, false},  //  27 
    {"X_63", {194,357}, 0, 2, 550, false},  //  28 
    {"X_64", {553,658}, 2, 0, 300, false},  //  29 
    {"X_65", {405,195}, 1, 3, 550, false},  //  30 
    {"X_66", {320,200}, 1, 3, 550, true},  //  31 
    {"X_67", {594,892}, 1, 2, 300, false},  //  32 
    {"X_68", {369,50}, 0, 2, 300, false},  //  33 
    {"X_69", {74,495}, 1, 3, 300, false},  //  34 
    {"X_70", {535,607}, 1, 2, 350, true},  //  35 
    {"X_71", {447,52}, 0, 0, 300, false},  //  36 
    {"X_72", {493,195}, 0, 2, 550, false},  //  37 
    {"X_73", {584,704}, 0, 2, 300, false},  //  38 
    {"X_73", {74,495}, 1, 3, 300, false},  //  39 
    {"X_74", {320,205}, 1, 2, 550, true},  //  40 
    {"X_75", {535,607}, 1, 2, 350, true},  //  41 
    {"X_77", {447,52}, 0, 0, 300, false},  //  42 
    {"X_77", {584,704}, 0, 2, 250, false},  //  43 
    {"X_78", {74,495}, 1, 3, 300, true},  //  44 
    {"X_79", {409,197}, 0, 3, 550, false},  //  45 
    {"X_80", {65,50}, 0, 0, 300, false},  //  46 
    {"X_81", {169,291}, 0, 3, 550, false},  //  47 
    {"X_81", {206,191}, 0, 3, 550, false},  //  48 
    {"X_82", {554,678}, 2, 2, 300, false},  //  49 
    {"X_83", {435,551}, 1, 3, 300, false},  //  50 
    {"X_84", {146,138}, 1, 2, 300, true},  //  51 
    {"X_161", {65,50}, 0, 0, 300, false},  //  52 
    {"X_162", {412,404}, 0, 3, 550, false},  //  53 
    {"X_163", {379,510}, 0, 3, 300, false},  //  54 
    {"X_164", {190,774}, 2, 1, 300, false},  //  55 
    {"X_165", {540,594}, 2, 1, 300, false},  //  56 
    {"X_166", {590,612}, 0, 1, 300, false},  //  57 
    {"X_167", {65,50}, 0, 0, 300, false},  //  58 
    {"X_168", {558,327}, 0, 0, 550, false},  //  59 
    {"X_169", {455,327}, 0, 0, 550, false},  //  60 
    {"X_170", {316,775}, 2, 1, 300, false},  //  61 
    {"X_171", {530,592}, 2, 1, 300, false},  //  62 
    {"X_58", {268,50}, 0, 0, 300, false},  //  63 
    {"X_58", {1000,2000}, 0, 0, 300, false},  //  64 
    {"X_86", {1000,2000}, 0, 0, 300, false},  //  65 
    {"X_86", {65,50}, 0, 0, 300, false},  //  66 
    {"X_87", {170,433}, 0, 0, 150, false},  //  67 
    {"X_87", {257,507}, 0, 0, 150, false},  //  68 
    {"X_88", {302,427}, 1, 0, 300, false},  //  69 
    {"X_89", {440,548}, 1, 0, 300, false},  //  70 
    {"X_90", {146,137}, 1, 0, 300, false},  //  71 
    {"X_91", {65,50}, 0, 0, 300, false},  //  72 
    {"X_92", {589,154}, 0, 0, 300, false},  //  73 
    {"X_93", {1000,2000}, 0, 0, 300, false},  //  74 
    {"X_94", {65,50}, 0, 0, 300, false},  //  75 
    {"X_94", {170,433}, 0, 3, 150, false},  //  76 
    {"X_94", {329,422}, 0, 3, 150, false},  //  77 
    {"X_95", {1000,2000}, 0, 0, 300, false},  //  78 
    {"X_96", {216,897}, 2, 1, 300, false},  //  79 
    {"X_97", {360,897}, 2, 1, 300, false},  //  80 
    {"X_98", {1000,2000}, 0, 0, 300, false},  //  81 
    {"X_172", {65,50}, 0, 0, 300, false},  //  82 
    {"X_173", {50,150}, 0, 0, 300, false},  //  83 
    {"X_174", {1000,2000}, 2, 1, 300, false},  //  84 
    {"X_1013", {65,50}, 2, 1, 300, false},  //  85 
    {"X_1014", {65,50}, 2, 1, 300, false},  //  86 
    {"X_1015", {1000,2000}, 0, 0, 300, false},  //  87 
};

constexpr int kCharacterTag = 7;
constexpr int kScrollSteps[] = {22, 27, 47};
// Indexed by the step's arrow value. The unrotated picture points down; the arrow below the spot
// is flipped instead of turned, so its entry stays 0.
const float kArrowRotation[] = {0, 0, 270, 90};

}  // namespace

int GuideLayer::m_current_index = 0;
std::vector<guide_data_t> GuideLayer::m_guide_list;
GuideLayer* GuideLayer::m_instance = nullptr;

const char* GuideLayer::stepKey(int n) { return (n >= 0 && n < kStepCount) ? kSteps[n].key : ""; }
float GuideLayer::stepBoxY(int n) { return (n >= 0 && n < kStepCount) ? kSteps[n].boxY : 300; }
bool GuideLayer::stepRaisesNewbie(int n) { return n >= 0 && n < kStepCount && kSteps[n].raisesNewbie; }

// The pointer is stored after init succeeds, so a failed init is tried again on the next call.
// Fetch the overlay anew after close, forceClose or purge.
GuideLayer* GuideLayer::getInstance() {
  if (!m_instance) {
    auto* layer = new GuideLayer();
    if (!layer->init()) {
      delete layer;
      return nullptr;
    }
    m_instance = layer;  // the creation reference is the overlay's own
  }
  return m_instance;
}

// m_instance is cleared first, so a nested purge returns at once. The overlay's own reference goes
// last, because removeFromParent may already have dropped the scene's.
void GuideLayer::purge() {
  GuideLayer* layer = m_instance;
  if (!layer) return;
  m_instance = nullptr;
  layer->m_showing = false;
  layer->removeFromParent();
  layer->release();
}

GuideLayer::~GuideLayer() {
  if (m_instance == this) m_instance = nullptr;
}

// The list is static but rebuilt by each overlay's init, so the texts follow the string table of
// that moment. A missing table or key gives an empty text.
void GuideLayer::buildList() {
  m_guide_list.clear();
  m_guide_list.reserve(kStepCount);
  StringManager* strings = StringManager::peekInstance() ? StringManager::GetSingletonPtr() : nullptr;
  for (int i = 0; i < kStepCount; ++i) {
    guide_data_t step;
    step.id = i;
    const char* text = strings ? strings->GetString(kSteps[i].key) : nullptr;
    step.text = text ? text : "";
    step.point = kSteps[i].point;
    step.anchoring = kSteps[i].anchoring;
    step.arrow = kSteps[i].arrow;
    m_guide_list.push_back(step);
  }
}

bool GuideLayer::init() {
  if (!engine::Layer::init()) return false;
  m_radius = kSpotRadius;
  m_showing = false;
  m_forced = false;
  buildList();
  return true;
}

// Shifts a design position for windows taller than 960. With an extra height of 100, step 3 (y
// 557, anchoring 1) lands at 607 and step 9 (y 850, anchoring 2) at 950; anchoring 0 stays put.
engine::Point GuideLayer::anchored(const engine::Point& p, int anchoring) {
  switch (anchoring) {
    case 1:
      return p + engine::Point(0, ViewHelper::getExtraHeight() / 2);
    case 2:
      return p + engine::Point(0, ViewHelper::getExtraHeight());
    default:
      return p;
  }
}

void GuideLayer::setCityHooks(CityHooks hooks) { cityHooks() = std::move(hooks); }

void GuideLayer::offerCitySteps() {
  if (cityHooks().offerSteps) cityHooks().offerSteps();
}

// Refused calls change nothing, which lets a screen offer several steps in a row: with the index
// at 13, offering 12 and then 13 shows 13.
void GuideLayer::startGuide(int n) {
  if (m_showing || n != m_current_index || n < 0 || n >= kStepCount) return;
  showGuide(n, kSteps[n].boxY);
  if (n == 22 || n == 27 || n == 47) {
    if (cityHooks().moveCity) cityHooks().moveCity(engine::Point(200, 0));
  }
  attachToRunningScene();
}

// Replaces whatever is on show and leaves m_current_index alone, so the regular chain goes on from
// where it was. Box heights come from the switch here, not from kSteps: step 12 gets 550, while
// startGuide gives it 300.
void GuideLayer::forceStartGuide(int n) {
  if (n < 0 || n >= kStepCount) return;
  float boxY = 300;
  switch (n) {
    case 2: case 12: case 38: boxY = 550; break;
    case 14: case 26: case 27: case 35: boxY = 350; break;
    case 20: case 42: boxY = 250; break;
    default: break;
  }
  // showGuide just adds nodes and overwrites the pointers; without this the old darkening, box and
  // arrow would stay on the layer.
  clearShown();
  showGuide(n, boxY);
  m_forced = true;
  attachToRunningScene();
}

// The label and the character are children of the box and leave with it, so their pointers are
// simply nulled.
void GuideLayer::clearShown() {
  if (m_clip) m_clip->removeFromParent();
  if (m_box) m_box->removeFromParent();
  if (m_arrow) m_arrow->removeFromParent();
  m_clip = nullptr;
  m_box = nullptr;
  m_arrow = nullptr;
  m_label = nullptr;
  m_character = nullptr;
  m_showing = false;
}

void GuideLayer::showGuide(int n, float boxY) {
  const guide_data_t& step = m_guide_list[static_cast<size_t>(n)];
  m_step = n;
  m_spot = anchored(step.point, step.anchoring);

  // The darkening with a round hole: a filled circle of 200 points as the inverted stencil.
  std::vector<engine::Point> circle;
  circle.reserve(200);
  for (int i = 0; i < 200; ++i) {
    // 200 steps of pi/100 make the full turn; i = 50 gives pi/2, the point (0, 50) for the radius
    // of 50.
    double a = i * M_PI / 100;
    circle.emplace_back(static_cast<float>(m_radius * std::cos(a)), static_cast<float>(m_radius * std::sin(a)));
  }
  engine::DrawNode* stencil = engine::DrawNode::create();
  engine::Color4F white{1, 1, 1, 1};
  stencil->drawPolygon(circle, white, 0, white);
  stencil->setPosition(m_spot);
  m_clip = engine::ClippingNode::create(stencil);
  m_clip->setInverted(true);
  m_clip->addChild(engine::ColorLayer::create(engine::Color4B(0, 0, 0, 150)));
  addChild(m_clip);

  setTouchPriority(kTouchPriority);
  setTouchEnabled(true);
  m_showing = true;

  m_box = engine::NineSliceSprite::create("XS007.png");
  if (m_box) {
    m_box->setPreferredSize(engine::Size(500, 200));
    m_box->setPosition(320, boxY + ViewHelper::getExtraHeight() / 2);
    addChild(m_box, 1);
    addCharacter(n);
    m_label = engine::Label::create(step.text, "res/minijian.ttf", 26, engine::Size(300, 180),
                                    engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    if (m_label) {
      m_label->setPosition(330, 100);
      m_box->addChild(m_label);
    }
  }

  m_arrow = engine::Sprite::create("XS014.png");
  if (m_arrow) {
    m_arrow->setScale(0.7f);
    engine::Point offset, motion;
    // The arrow rests 120 points from the spot and swings 30 further out. For step 3, arrow 2 and
    // no extra height, the spot (465, 557) puts it at (345, 557), swinging to x 315.
    switch (step.arrow) {
      case 1: offset = engine::Point(0, -120); motion = engine::Point(0, -30); m_arrow->setFlipY(true); break;
      case 2: offset = engine::Point(-120, 0); motion = engine::Point(-30, 0); break;
      case 3: offset = engine::Point(120, 0); motion = engine::Point(30, 0); break;
      default: offset = engine::Point(0, 120); motion = engine::Point(0, 30); break;
    }
    if (step.arrow >= 0 && step.arrow < 4) m_arrow->setRotation(kArrowRotation[step.arrow]);
    m_arrow->setPosition(m_spot + offset);
    // The second MoveBy undoes the first, so the endless repeat does not drift. ScaleTo replaces
    // the 0.7 set above.
    m_arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(0.5, motion), engine::ScaleTo::create(0.5, 0.9f, 1.1f)),
        engine::Spawn::create(engine::MoveBy::create(0.5, -motion), engine::ScaleTo::create(0.5, 1.1f, 0.9f)))));
    addChild(m_arrow, 2);
  }
}

// Step 0 opens with an entrance figure that swapToNiu replaces after half a second; if it cannot
// be created, the standing one is used at once.
void GuideLayer::addCharacter(int n) {
  if (!m_box) return;
  if (m_character) m_character->removeFromParent();
  m_character = nullptr;
  if (n == 0) {
    m_character = AnimationHelper::createArmature("fan_enter_bomb", false);
    if (m_character) scheduleOnce(&GuideLayer::swapToNiu, 0.5);
  }
  if (!m_character) m_character = AnimationHelper::createArmature("niu", true);
  if (!m_character) return;
  m_character->setPosition(50, 100);
  m_box->addChild(m_character, 0, kCharacterTag);
}

void GuideLayer::swapToNiu(float) {
  if (m_character) m_character->removeFromParent();
  m_character = nullptr;
  if (!m_box) return;
  m_character = AnimationHelper::createArmature("niu", true);
  if (!m_character) return;
  m_character->setPosition(50, 100);
  m_box->addChild(m_character, 0, kCharacterTag);
}

void GuideLayer::onEnter() {
  engine::Layer::onEnter();
  // showGuide adds the character before the overlay is attached, so the tag test prevents a second
  // one. An overlay that was moved lost its character in onExit and gets it back here.
  if (m_box && !m_box->getChildByTag(kCharacterTag)) {
    m_character = AnimationHelper::createArmature("niu", true);
    if (m_character) {
      m_character->setPosition(50, 100);
      m_box->addChild(m_character, 0, kCharacterTag);
    }
  }
}

void GuideLayer::onExit() {
  unschedule(&GuideLayer::swapToNiu);
  if (m_character) m_character->removeFromParent();
  m_character = nullptr;
  engine::Layer::onExit();
}

// addChild needs a node without a parent, so the overlay leaves its old one first; the guard holds
// it alive in between. With no running scene it stays unattached.
void GuideLayer::attachToRunningScene() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  engine::RefGuard keep(this);
  removeFromParent();
  if (scene) scene->addChild(this, kZOrder);
}

// Works on m_instance and may destroy the object whose method is running, so callers must not
// touch members after it; close and forceClose therefore call it last.
void GuideLayer::detach() {
  GuideLayer* layer = m_instance;
  m_instance = nullptr;
  if (!layer) return;
  layer->m_showing = false;
  layer->removeFromParent();
  layer->release();
}

// Closing a step that is not current does nothing, so a screen may report a step twice. n is a
// copy, so passing m_current_index itself works although it changes here.
void GuideLayer::close(int n) {
  if (n != m_current_index) return;
  if (stepRaisesNewbie(n)) {
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    record->setNewbie(record->getNewbie() + 1);
  }
  // Step 74 jumps straight to 85, passing over 75 to 84. Closing 87 gives 88, which startGuide
  // refuses, and the chain ends.
  m_current_index = (n == 74) ? kTutorialOver : n + 1;
  if (m_current_index == 67) allowCityNotice();
  detach();
}

void GuideLayer::forceClose() {
  m_forced = false;
  detach();
}

// A true result claims the touch. In the numbered cases a touch anywhere ends the step, and 64 and
// 74 leave it to others. close may destroy this overlay, so the next step starts through
// getInstance.
bool GuideLayer::onTouchBegan(engine::Touch* touch) {
  if (!m_showing) return false;
  switch (m_current_index) {
    case 0:
      close(0);
      GuideLayer::getInstance()->startGuide(1);
      return true;
    case 64:
    case 74:
      close(m_current_index);
      return false;
    case 78:
      close(78);
      GuideLayer::getInstance()->startGuide(79);
      return true;
    case 81:
      close(81);
      GuideLayer::getInstance()->startGuide(82);
      return true;
    case 84:
      close(84);
      allowCityNotice();
      return true;
    default: {
      engine::Point p = touch->getLocation();
      // Touches within 30 points of the spot on both axes pass through to the control, the rest
      // are held back. With the spot at (273, 50), (300, 75) passes and (310, 50) is claimed,
      // though it lies inside the 50-point hole. The step itself ends when close is called for it.
      bool inside = std::fabs(p.x - m_spot.x) <= 30 && std::fabs(p.y - m_spot.y) <= 30;
      return !inside;
    }
  }
}
