/*
 * Draws the player's level and experience as an orb: idle armatures, a water surface clipped to a
 * circle, bubbles and two picture digits. init builds the nodes once and subscribes to the
 * experience message; after that onRecvChange only moves the water and swaps the digits, reading
 * the current values from PlayerRecord rather than from the message. The orb's positions hang on
 * m_top and the orb size, so init measures those before it places anything. Node pointers stay
 * null when a resource does not load, and later steps test them before use.
 */
#include "game/SLayer/ShareAnimationLayer.h"

#include <cmath>
#include <vector>

#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/Helper.h"
#include "core/Record/PlayerRecord.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace {

// The picture numbers run down as the digits go up: digit d is picture 42 - d.
const char* const kLevelDigits[10] = {"ZJM42.png", "ZJM41.png", "ZJM40.png", "ZJM39.png", "ZJM38.png",
                                      "ZJM37.png", "ZJM36.png", "ZJM35.png", "ZJM34.png", "ZJM33.png"};

const double kIdleSeconds = 3.0;
// Tied to the angle step M_PI / 100 in addWaterAction: 200 such steps close exactly one full turn.
const int kStencilPoints = 200;
const float kStencilRadius = 60.0f;

// Measures a picture through a sprite that is never attached; a picture that does not load counts
// as 0 by 0.
engine::Size pictureSize(const char* name) {
  engine::Sprite* probe = engine::Sprite::create(name);
  return probe ? probe->getContentSize() : engine::Size(0, 0);
}

// The files must be registered first, because create looks the armature up by its stem.
engine::Armature* loadArmature(const std::string& stem) {
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
      "res/anim/" + stem + "0.png", "res/anim/" + stem + "0.plist", "res/anim/" + stem + ".ExportJson");
  return engine::Armature::create(stem);
}

}  // namespace

// The double modulo keeps the index within 0 to 9 even for a negative digit: -3 gives -3 + 10 = 7.
const char* ShareAnimationLayer::levelDigit(int digit) { return kLevelDigits[((digit % 10) + 10) % 10]; }

// Subtracts the experience of the levels already completed, then divides in integers, so the
// result drops to a whole percent: 100 gained of a span of 300 gives 10000 / 300 = 33, hence 0.33.
// A span of zero or less counts as full, which also avoids dividing by zero.
float ShareAnimationLayer::progress(int level, int exp) {
  int span = Helper::getTotalExpForPlayer(level);
  if (span <= 0) return 1;
  float f = static_cast<float>((exp - Helper::getAllLeveExpForPlayer(level - 1)) * 100 / span) * 0.01f;
  if (f < 0) f = 0;
  if (f > 1) f = 1;
  return f;
}

ShareAnimationLayer* ShareAnimationLayer::create() { return engine::createAutoreleased<ShareAnimationLayer>(); }

// Ends the subscription made in init, so no experience message reaches a deleted layer.
ShareAnimationLayer::~ShareAnimationLayer() { MessageCenter::getInstance()->removeAllObservers(this); }

bool ShareAnimationLayer::init() {
  if (!engine::Layer::init()) return false;
  m_top = kDesignHeight - pictureSize("ZJM1.png").height;
  engine::Size orb = pictureSize("ZJM111.png");
  m_orbWidth = orb.width;
  m_orbHeight = orb.height;

  MessageCenter::getInstance()->addObserver(this, msgkey::kExpChanged, &ShareAnimationLayer::onRecvChange);
  m_vip = loadArmature("vip");
  m_ball = loadArmature("ball");
  if (m_vip) {
    m_vip->setPosition(engine::Point(525, 898));
    addChild(m_vip);
  }
  if (m_ball) {
    m_ball->setPosition(engine::Point(m_orbWidth / 2, m_top - m_orbHeight / 2 + 10));
    addChild(m_ball, 2);
  }
  // The idle animations play once per call, without looping; this starts them at once and the
  // timer below replays them every 3 seconds.
  playIdle(0);
  schedule(&ShareAnimationLayer::playIdle, kIdleSeconds);
  addWaterAction();

  m_tens = engine::Sprite::create(kLevelDigits[0]);
  m_units = engine::Sprite::create(kLevelDigits[0]);
  if (m_tens) addChild(m_tens);
  if (m_units) addChild(m_units);
  addLevel();
  return true;
}

void ShareAnimationLayer::playIdle(float) {
  if (m_vip) m_vip->getAnimation()->playWithIndex(0, -1, 0);
  if (m_ball) m_ball->getAnimation()->playWithIndex(0, -1, 0);
}

void ShareAnimationLayer::addWaterAction() {
  m_water = loadArmature("water");
  // Without the water armature the holder and bubbles stay null too, and setWaterPosition then
  // only updates m_progress.
  if (!m_water) return;
  m_water->getAnimation()->playWithIndex(0, -1, 1);
  m_water->setAnchorPoint(engine::Point(0.5f, 0));
  engine::Size water = m_water->getContentSize();

  m_holder = engine::Node::create();
  // Twice the water's height, so the water, anchored at its bottom edge, can climb by its own full
  // height inside the holder.
  m_holder->setContentSize(engine::Size(water.width, 2 * water.height));
  m_holder->setAnchorPoint(engine::Point(0.5f, 0.5f));
  m_holder->setPosition(engine::Point(kDesignWidth / 2, m_top - m_orbHeight + 3));
  m_holder->addChild(m_water);

  engine::DrawNode* stencil = engine::DrawNode::create();
  std::vector<engine::Point> circle;
  circle.reserve(kStencilPoints);
  for (int i = 0; i < kStencilPoints; ++i) {
    // Point 50, for example, lies at a quarter turn, which is (0, 60).
    double angle = i * M_PI / 100;
    circle.emplace_back(static_cast<float>(kStencilRadius * std::cos(angle)),
                        static_cast<float>(kStencilRadius * std::sin(angle)));
  }
  stencil->drawPolygon(circle, engine::Color4F(1, 1, 1, 1), 0, engine::Color4F(1, 1, 1, 1));
  engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
  clip->setInverted(false);
  clip->setPosition(m_holder->getPosition() + engine::Point(0, 75));
  clip->addChild(m_holder);
  addChild(clip);

  m_bubbles = engine::ParticleSystem::createWithTotalParticles(100);
  if (m_bubbles) {
    m_bubbles->setTextureFile("res/anim/shuipao.png");
    m_bubbles->setDuration(-1);
    m_bubbles->setEmitterMode(engine::ParticleSystem::EmitterMode::Gravity);
    m_bubbles->setGravity(engine::Point(0, 90));
    m_bubbles->setAngle(90);
    m_bubbles->setAngleVar(70);
    m_bubbles->setSpeed(40);
    m_bubbles->setSpeedVar(20);
    // Five bubbles a second living at most 1.2 seconds means about six alive at once, far below
    // the limit of 100.
    m_bubbles->setEmissionRate(5);
    engine::Size holder = m_holder->getContentSize();
    m_bubbles->setPosition(engine::Point(holder.width / 2, holder.height / 2));
    m_bubbles->setPosVar(engine::Point(0, 0));
    m_bubbles->setStartColor(engine::Color4F(1, 1, 1, 1));
    m_bubbles->setStartColorVar(engine::Color4F(0, 0, 0, 0));
    m_bubbles->setEndColor(engine::Color4F(1, 1, 1, 1));
    m_bubbles->setEndColorVar(engine::Color4F(0, 0, 0, 0));
    m_bubbles->setStartSize(10);
    m_bubbles->setStartSizeVar(0);
    m_bubbles->setEndSize(10);
    m_holder->addChild(m_bubbles, 10);
  }
  setWaterPosition();
}

void ShareAnimationLayer::setWaterPosition() {
  PlayerRecord* rec = PlayerRecord::peekInstance();
  m_progress = rec ? progress(rec->getLevel(), rec->getExperienceNum()) : 0;
  if (m_bubbles) {
    // Bubbles live longer as the water rises, from 0.2 seconds at no progress to 1.2 at full, so
    // they climb higher in a fuller orb.
    m_bubbles->setLife(m_progress + 0.2f);
    m_bubbles->setLifeVar(0);
  }
  if (m_water && m_holder) {
    engine::Size holder = m_holder->getContentSize();
    // This comes to 12 plus the progress times half the holder's height: with a height of 200,
    // progress 0 gives 12, 0.25 gives 37 and 1 gives 112.
    m_water->setPosition(
        engine::Point(holder.width / 2, holder.height / 2 + 12 - (holder.height / 2) * (1 - m_progress)));
  }
}

void ShareAnimationLayer::placeDigits() {
  PlayerRecord* rec = PlayerRecord::peekInstance();
  if (!m_tens || !m_units) return;
  int level = rec ? rec->getLevel() : 0;
  int tens = level / 10;
  // The textures are set before the positions, which depend on the width of the new pictures.
  m_tens->setTexture(std::string(levelDigit(tens)));
  m_units->setTexture(std::string(levelDigit(level % 10)));
  float y = m_top - m_orbHeight / 2 + 10;
  // Level 37 puts 3 and 7 on either side of the centre line; level 5 hides the tens digit and
  // centres the 5, three units higher.
  if (tens != 0) {
    m_tens->setVisible(true);
    m_units->setVisible(true);
    m_tens->setPosition(engine::Point(kDesignWidth / 2 - m_tens->getContentSize().width / 2, y));
    m_units->setPosition(engine::Point(kDesignWidth / 2 + m_units->getContentSize().width / 2, y));
  } else {
    m_tens->setVisible(false);
    m_units->setVisible(true);
    m_units->setPosition(engine::Point(kDesignWidth / 2, m_top - m_orbHeight / 2 + 13));
  }
}

void ShareAnimationLayer::addLevel() {
  placeDigits();
  // The rim and base are added only once, however often this is called; repeated calls just redo
  // the digits.
  if (m_framesAdded || !m_units) return;
  m_framesAdded = true;
  if (engine::Sprite* rim = engine::Sprite::create("ZJM112.png")) {
    rim->setPosition(engine::Point(kDesignWidth / 2, m_top - rim->getContentSize().height + 15));
    addChild(rim);
  }
  if (engine::Sprite* base = engine::Sprite::create("ZJM113.png")) {
    // Reads the place placeDigits has just given the units digit, so that call must come first.
    // The base does not move when the digits change later.
    float unitsBottom = m_units->getPositionY() - m_units->getContentSize().height / 2;
    base->setPosition(engine::Point(kDesignWidth / 2, unitsBottom - base->getContentSize().height / 2 - 10));
    addChild(base);
  }
}

void ShareAnimationLayer::ChangeLevel() { placeDigits(); }

void ShareAnimationLayer::onRecvChange(void*) {
  setWaterPosition();
  ChangeLevel();
}
