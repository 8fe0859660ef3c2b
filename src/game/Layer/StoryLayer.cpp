/*
 * Plays the opening story and the chapter-end dialogues as numbered steps on one shared layer.
 * setStoryProgress sets the static step number and runs it; runStep dresses m_bg and then opens a
 * TalkLayer, starts a scripted fight or hands over to another screen. The number goes up by one
 * after each step, so a later onNextProgress plays the following one. Steps 0 to 12 are written
 * out in runStep, others are looked up in chapterEnds, and a number found in neither ends the
 * story and starts the guide. Several steps clear what the one before left on m_bg, so their order
 * matters.
 */
#include "game/Layer/StoryLayer.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Net/Client.h"
#include "core/Record/Helper.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionSpline.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/TalkLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/SceneMgr.h"
#include "protobuf/game.pb.h"

// Static, so the progress belongs to the program rather than to one layer: a layer made later by
// getInstance carries on from the number reached.
StoryLayer::StoryType StoryLayer::m_index = 0;
StoryLayer* StoryLayer::m_instance = nullptr;

namespace {

// A draw of lrand48() scaled to [0, 1) in single precision.
float unitRandom() { return static_cast<float>(lrand48()) * (1.0f / 2147483648.0f); }

std::string animPath(const std::string& name) { return ResManager::GetSingletonPtr()->GetAnimationPath(name); }
std::string imagePath(const std::string& name) { return ResManager::GetSingletonPtr()->GetImagePath(name); }
std::string text(const char* key) {
  // Lines without a speaker's name carry an empty key, which must give an empty name without a
  // lookup in the string table.
  if (!key || !*key) return std::string();
  return StringManager::GetSingletonPtr()->GetString(key);
}

// The pop-in: from a speck, a squash-and-stretch wobble that settles at full size.
engine::FiniteTimeAction* popIn(float delay) {
  // The wobble takes 0.8 seconds after the delay, so an image with a delay of 2.3 is at rest 3.1
  // seconds after it was added. The last ScaleTo sets exactly 1.0, without which the image would
  // stay slightly distorted.
  return engine::Sequence::create(
      {engine::DelayTime::create(delay), engine::ScaleTo::create(0.3, 0.8f, 1.2f), engine::ScaleTo::create(0.15, 1.2f, 0.8f),
       engine::ScaleTo::create(0.1, 0.9f, 1.1f), engine::ScaleTo::create(0.05, 1.05f, 0.95f),
       engine::ScaleTo::create(0.05, 0.96f, 1.04f), engine::ScaleTo::create(0.05, 1.03f, 0.97f),
       engine::ScaleTo::create(0.05, 0.98f, 1.02f), engine::ScaleTo::create(0.05, 1.0f)});
}

}  // namespace

// ---- the scripts -------------------------------------------------------------------------------

namespace {

constexpr bool kLow = true;
constexpr bool kHigh = false;

// A closing dialogue and the single progress number that plays it. playChapterEnd compares for
// equality, so numbers between two entries match nothing.
struct ChapterEnd {
  int step;
  std::vector<StoryLayer::Line> lines;
};

const std::vector<ChapterEnd>& chapterEnds() {
  // Built on the first call and kept for the whole run, so the reference returned stays valid. The
  // entries go from 10001 to 12101 in steps of 100; a line with speaker -1 has an empty name key.
  static const std::vector<ChapterEnd> kEnds = {
      {10001, {{-1, kLow, "R1", ""}, {258, kHigh, "R2", "J515"}, {-1, kLow, "R3", ""}, {258, kHigh, "R4", "J515"},
               {-1, kLow, "R5", ""}, {258, kHigh, "R6", "J515"}, {-1, kLow, "R7", ""}}},
      {10101, {{-1, kLow, "R9", ""}, {224, kHigh, "R10", "J447"}, {-1, kLow, "R11", ""}, {224, kHigh, "R12", "J447"},
               {-1, kLow, "R13", ""}}},
      {10201, {{-1, kLow, "R15", ""}, {78, kHigh, "R16", "J155"}, {-1, kLow, "R17", ""}, {78, kHigh, "R18", "J155"},
               {-1, kLow, "R19", ""}, {78, kHigh, "R20", "J155"}}},
      {10301, {{-1, kLow, "R22", ""}, {78, kHigh, "R23", "J155"}, {-1, kLow, "R24", ""}, {78, kHigh, "R25", "J155"}}},
      {10401, {{218, kLow, "R27", "J435"}, {-1, kHigh, "R28", ""}, {218, kLow, "R29", "J435"}, {-1, kHigh, "R30", ""}}},
      {10501, {{-1, kLow, "R32", ""}, {92, kHigh, "R33", "J183"}, {-1, kLow, "R34", ""}, {92, kHigh, "R35", "J183"},
               {-1, kLow, "R36", ""}}},
      {10601, {{-1, kLow, "R38", ""}, {240, kHigh, "R39", "J479"}, {-1, kLow, "R40", ""}, {240, kHigh, "R41", "J479"},
               {-1, kLow, "R42", ""}}},
      {10701, {{218, kLow, "R44", "J435"}, {-1, kHigh, "R45", ""}, {218, kLow, "R46", "J435"}, {-1, kHigh, "R47", ""},
               {218, kLow, "R48", "J435"}, {-1, kHigh, "R49", ""}}},
      {10801, {{-1, kLow, "R51", ""}, {240, kHigh, "R52", "J479"}, {-1, kLow, "R53", ""}, {240, kHigh, "R54", "J479"},
               {-1, kLow, "R55", ""}}},
      {10901, {{218, kHigh, "R57", "J435"}, {-1, kLow, "R58", ""}, {218, kHigh, "R59", "J435"}, {-1, kLow, "R60", ""}}},
      {11001, {{78, kHigh, "R62", "J155"}, {-1, kLow, "R63", ""}, {78, kHigh, "R64", "J155"}, {-1, kLow, "R65", ""},
               {78, kHigh, "R66", "J155"}}},
      {11101, {{-1, kLow, "R68", ""}, {78, kHigh, "R69", "J155"}, {-1, kLow, "R70", ""}, {78, kHigh, "R71", "J155"},
               {-1, kLow, "R72", ""}, {78, kHigh, "R73", "J155"}, {-1, kLow, "R74", ""}}},
      {11201, {{-1, kLow, "R76", ""}, {91, kHigh, "R77", "J181"}, {-1, kLow, "R78", ""}, {91, kHigh, "R79", "J181"},
               {-1, kLow, "R80", ""}, {91, kHigh, "R81", "J181"}}},
      {11301, {{10, kHigh, "R83", "J19"}, {-1, kLow, "R84", ""}, {10, kHigh, "R85", "J19"}, {-1, kLow, "R86", ""}}},
      {11401, {{-1, kLow, "R88", ""}, {232, kHigh, "R89", "J463"}, {-1, kLow, "R90", ""}, {232, kHigh, "R91", "J463"},
               {-1, kLow, "R92", ""}, {232, kHigh, "R93", "J463"}}},
      {11501, {{-1, kLow, "R95", ""}, {232, kHigh, "R96", "J463"}, {-1, kLow, "R97", ""}, {232, kHigh, "R98", "J463"},
               {-1, kLow, "R99", ""}, {232, kHigh, "R100", "J463"}, {-1, kLow, "R101", ""}}},
      {11601, {{-1, kLow, "R103", ""}, {78, kHigh, "R104", "J155"}, {-1, kLow, "R105", ""}, {78, kHigh, "R106", "J155"},
               {-1, kLow, "R107", ""}}},
      {11701, {{-1, kLow, "R109", ""}, {160, kHigh, "R110", "J319"}, {-1, kLow, "R111", ""},
               {160, kHigh, "R112", "J319"}}},
      {11801, {{-1, kLow, "R114", ""}, {168, kHigh, "R115", "J335"}, {-1, kLow, "R116", ""}}},
      {11901, {{-1, kLow, "R118", ""}, {78, kHigh, "R119", "J155"}, {-1, kLow, "R120", ""}, {78, kHigh, "R121", "J155"}}},
      {12001, {{-1, kLow, "R123", ""}, {78, kHigh, "R124", "J31"}, {-1, kLow, "R125", ""}, {78, kHigh, "R126", "J31"},
               {-1, kLow, "R127", ""}}},
      {12101, {{-1, kLow, "R129", ""}, {78, kHigh, "R130", "J35"}, {-1, kLow, "R131", ""}, {78, kHigh, "R132", "J35"},
               {-1, kLow, "R133", ""}}},
  };
  return kEnds;
}

struct PopInImage {
  const char* picture;
  float rotation;
  engine::Point position;
  float delay;
};

const PopInImage kGardenCorners[] = {
    {"XS013.png", 135, {-370, 400}, 2.0f},
    {"XS009.png", 225, {320, 400}, 2.1f},
    {"XS012.png", 45, {-320, -300}, 2.2f},
    {"XS010.png", -45, {320, -300}, 2.3f},
};
const PopInImage kCampImages[] = {
    {"XS013.png", 0, {155, 50}, 0.0f},
    {"XS012.png", 0, {-30, -130}, 0.1f},
    {"XS009.png", 0, {-220, -200}, 0.2f},
    {"XS010.png", 0, {200, -210}, 0.3f},
};

}  // namespace

// ---- the layer ---------------------------------------------------------------------------------

StoryLayer* StoryLayer::getInstance() {
  // The object is autoreleased and m_instance does not own it, so the caller has to put the layer
  // into a scene to keep it. Once it is destroyed or the story has ended, the next call makes a
  // new one.
  if (!m_instance) m_instance = engine::createAutoreleased<StoryLayer>();
  return m_instance;
}

StoryLayer::~StoryLayer() {
  if (m_instance == this) m_instance = nullptr;
}

bool StoryLayer::init() {
  if (!engine::UILayer::init()) return false;
  m_bg = engine::ImageView::create();
  m_bg->loadTexture(imagePath("ZD1.png"));
  // The centre of the 640 by 960 stage. What is placed on m_bg uses offsets from this point, so
  // (-320, -480) is the lower left corner.
  m_bg->setPosition(engine::Point(320, 480));
  m_bg->setName("story_bg");
  setContentSize(engine::Size(640, 960));
  addWidget(m_bg);
  setTouchPriority(kTouchPriority);
  setTouchEnabled(true);
  ViewHelper::attachTo(this, ViewHelper::kAttachToCenter);
  return true;
}

bool StoryLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

void StoryLayer::setStoryProgress(StoryType step) {
  m_index = step;
  onStoryProgress();
}

void StoryLayer::onStoryProgress() {
  // A step may take the layer off its screen (the hero choice, the end of a dialogue script).
  engine::RefGuard keep(this);
  const StoryType step = m_index;
  runStep(step);
  // The number moves on only after the step has been set up: playing step 3 leaves 4 behind for
  // the next onNextProgress. Code inside a step must not call onNextProgress directly, since
  // m_index would still name that step and run it again.
  ++m_index;
}

void StoryLayer::onNextProgress() { onStoryProgress(); }

void StoryLayer::clearBackground() { m_bg->removeAllChildren(); }

void StoryLayer::setBackground(const char* picture) { m_bg->loadTexture(imagePath(picture)); }

void StoryLayer::addBottomStrip() {
  engine::ImageView* strip = engine::ImageView::create();
  strip->loadTexture(imagePath("XS008.png"));
  const float stripHeight = strip->getSize().height;
  const float bgHeight = m_bg->getSize().height;
  // Lines the strip's lower edge up with the background's. A strip 200 high on a background of 960
  // sits at -380, so it reaches down to -480.
  strip->setPosition(engine::Point(0, (stripHeight - bgHeight) * 0.5f));
  m_bg->addChild(strip);
}

void StoryLayer::addPopIn(const char* picture, float rotation, const engine::Point& position, float delay) {
  engine::ImageView* image = engine::ImageView::create();
  image->loadTexture(imagePath(picture));
  image->setRotation(rotation);
  image->setPosition(position);
  image->setScale(0.01f);
  m_bg->addChild(image);
  image->runAction(popIn(delay));
}

void StoryLayer::addArmatures() {
  // The two pointers are the only hold the layer keeps on the pair, so removeArmatures must run
  // before a second pair is added.
  m_xinshou = playAnimation(m_bg, "xinshou2", "xinshou2", 1, 0, true, false, engine::Point(0, 0));
  m_zm5 = playAnimation(m_bg, "ZM-5", "ZM-5", 1, 0, true, false, engine::Point(0, 0));
}

void StoryLayer::removeArmatures() {
  if (m_xinshou) {
    m_xinshou->removeFromParent();
    m_xinshou = nullptr;
  }
  if (m_zm5) {
    m_zm5->removeFromParent();
    m_zm5 = nullptr;
  }
}

void StoryLayer::addCentreImage() {
  engine::ImageView* image = engine::ImageView::create();
  image->loadTexture(imagePath("000.png"));
  image->setScale(0.01f);
  m_bg->addChild(image);
  image->runAction(engine::ScaleTo::create(0.3, 1.0f));
}

engine::Node* StoryLayer::addWindowColour(uint8_t r, uint8_t g, uint8_t b, uint8_t opacity) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::ColorLayer* colour = engine::ColorLayer::create(engine::Color4B(r, g, b, opacity), win.width, win.height);
  // The colour layer is placed by its lower left corner, so half the window is taken off to centre
  // it on m_bg; a 640 by 960 window gives (-320, -480).
  colour->setPosition(-win.width / 2, -win.height / 2);
  m_bg->addRenderer(colour);
  return colour;
}

// Looks up the keys of a script, keeping the order of its lines, and hands the strings to a new
// TalkLayer together with the step number. If that layer cannot be created, the script is dropped
// and only the scenery remains.
void StoryLayer::showDialogue(StoryType step, const std::vector<Line>& lines) {
  std::vector<talk_data_t> talk;
  talk.reserve(lines.size());
  for (const Line& l : lines) talk.emplace_back(l.speaker, l.low, text(l.text), text(l.name));
  m_talk = TalkLayer::create();
  if (!m_talk) return;
  m_bg->addRenderer(m_talk);
  m_talk->setData(std::move(talk), step);
}

// Sets up one step and returns; the dialogue, fight or timer it starts goes on afterwards. After a
// fight it is playFight's timer that calls onNextProgress. A number without a case of its own is
// tried as a chapter end.
void StoryLayer::runStep(StoryType step) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  switch (step) {
    case 0: {
      setBackground("ZD1.png");
      engine::Panel* black = engine::Panel::create();
      black->setBackGroundColorType(engine::BackgroundColorType::Solid);
      black->setBackGroundColor(engine::Color3B(0, 0, 0));
      black->setSize(win);
      black->setPosition(engine::Point(-win.width / 2, -win.height / 2));
      m_bg->addChild(black);
      showDialogue(step, std::vector<Line>{{-2, kLow, "X_61", ""}});
      return;
    }
    case 1:
      setBackground("ZD1.png");
      clearBackground();
      // The garden is drawn into the renderer under the widget, which is why step 2 empties that
      // renderer as well as calling clearBackground.
      playStory1Animation(m_bg->getRenderer());
      for (const PopInImage& p : kGardenCorners) addPopIn(p.picture, p.rotation, p.position, p.delay);
      showDialogue(step, {{28, kLow, "X_1", "X_101"},
                          {97, kLow, "X_2", "X_102"},
                          {168, kLow, "X_3", "X_103"},
                          {244, kLow, "X_4", "X_104"},
                          {0, kLow, "X_5", "X_105"},
                          {0, kLow, "X_6", "X_106"},
                          {0, kLow, "X_7", "X_107"},
                          {0, kLow, "X_8", "X_108"},
                          {28, kLow, "X_9", "X_109"},
                          {97, kLow, "X_10", "X_110"},
                          {168, kLow, "X_11", "X_111"},
                          {244, kLow, "X_12", "X_112"}});
      return;
    case 2:
      clearBackground();
      // The petals and butterflies of the garden go; so does anything else drawn there.
      m_bg->getRenderer()->removeAllChildren();
      setBackground("XS0015.png");
      addBottomStrip();
      showDialogue(step, {{8000, kHigh, "X_13", "X_113"},
                          {8001, kHigh, "X_14", "X_114"},
                          {8002, kHigh, "X_15", "X_115"},
                          {0, kLow, "X_16", "X_116"},
                          {28, kLow, "X_17", "X_117"},
                          {97, kLow, "X_18", "X_118"},
                          {168, kLow, "X_19", "X_119"},
                          {244, kLow, "X_20", "X_120"}});
      return;
    case 3:
      clearBackground();
      playFight("battle_1.data", false, true, false, 2.0f);
      return;
    case 4:
      clearBackground();
      setBackground("XS0015.png");
      for (const PopInImage& p : kCampImages) addPopIn(p.picture, p.rotation, p.position, p.delay);
      showDialogue(step, {{8000, kHigh, "X_21", "X_121"},
                          {8000, kHigh, "X_22", "X_122"},
                          {97, kLow, "X_23", "X_123"},
                          {168, kLow, "X_24", "X_124"}});
      return;
    case 5:
      clearBackground();
      setBackground("XS0015.png");
      addArmatures();
      addCentreImage();
      showDialogue(step, {{1, kLow, "X_25", "X_125"}, {0, kLow, "X_26", "X_126"}});
      return;
    case 6:
      // The armatures went into m_bg as renderers, so they are taken out through their pointers
      // rather than left to clearBackground.
      removeArmatures();
      clearBackground();
      playFight("battle_2.data", false, true, true, 0.5f);
      return;
    case 7:
      clearBackground();
      setBackground("XS0015.png");
      addBottomStrip();
      showDialogue(step, {{1, kLow, "X_27", "X_127"}});
      return;
    case 8:
      // Hands over to the choice of a role. Nothing is scheduled here, so step 9 begins only when
      // something else calls for it, and by then getChosenGeneral must have its answer.
      RoleCreation::get()->setLayerType(RoleCreation::kLayerSelectRole);
      return;
    case 9: {
      clearBackground();
      setBackground("XS0015.png");
      addBottomStrip();
      std::vector<Line> lines;
      // The chosen general speaks first, followed by four lines common to all: choosing 97 gives
      // X_29, then X_32 to X_35. Any other number leaves only those four.
      switch (RoleCreation::get()->getChosenGeneral()) {
        case 28: lines.push_back({28, kLow, "X_28", "X_128"}); break;
        case 97: lines.push_back({97, kLow, "X_29", "X_129"}); break;
        case 168: lines.push_back({168, kLow, "X_30", "X_130"}); break;
        case 244: lines.push_back({244, kLow, "X_31", "X_131"}); break;
        default: break;
      }
      for (const Line& l : std::vector<Line>{{1, kLow, "X_32", "X_132"},
                                             {0, kLow, "X_33", "X_133"},
                                             {0, kLow, "X_34", "X_134"},
                                             {0, kLow, "X_35", "X_135"}})
        lines.push_back(l);
      showDialogue(step, lines);
      return;
    }
    case 10: {
      clearBackground();
      setBackground("XS0015.png");
      addArmatures();
      addCentreImage();
      // Starts fully transparent, stays so for 2 seconds and then turns the screen white within
      // half a second, whether or not the dialogue is finished.
      engine::Node* white = addWindowColour(255, 255, 255, 0);
      white->runAction(engine::Sequence::create(engine::DelayTime::create(2.0), engine::FadeIn::create(0.5)));
      showDialogue(step, {{1, kLow, "X_36", "X_136"}});
      return;
    }
    case 11:
      // Moves to the main scene with no dialogue or timer of its own, so the story pauses here
      // with m_index at 12.
      ShareLayerManager::GetSingletonPtr()->setHeroInfo();
      SceneMgr::GetSingletonPtr()->changeSceneTo(SS_Main, false);
      Client::getInstance()->request_get_package_bag_list();
      Client::getInstance()->request_get_item_to_buy_list();
      return;
    case 12:
      clearBackground();
      // The picture is made invisible so that what lies under the layer shows, darkened by black
      // at 128 of 255, about half strength.
      m_bg->setOpacity(0);
      addWindowColour(0, 0, 0, 128);
      showDialogue(step, {{3, kLow, "X_37", "X_137"},
                          {0, kLow, "X_38", "X_138"},
                          {3, kLow, "X_39", "X_139"},
                          {0, kLow, "X_40", "X_140"},
                          {3, kLow, "X_41", "X_141"}});
      return;
    default:
      // After a chapter end such as 10001 the progress stands at 10002, which has no entry, so the
      // next call ends the story. The 13 left by step 12 ends it the same way.
      if (!playChapterEnd(step)) endStory();
      return;
  }
}

bool StoryLayer::playChapterEnd(StoryType step) {
  for (const ChapterEnd& end : chapterEnds()) {
    if (end.step != step) continue;
    clearBackground();
    m_bg->setOpacity(0);
    showDialogue(step, end.lines);
    return true;
  }
  return false;
}

void StoryLayer::endStory() {
  // onStoryProgress holds a guard, so the layer survives this removal. The instance is cleared
  // before the guide starts, so that a later getInstance makes a fresh layer.
  removeFromParent();
  if (m_instance == this) m_instance = nullptr;
  GuideLayer::getInstance()->startGuide(0);
}

// ---- scripted fights ---------------------------------------------------------------------------

void StoryLayer::playFight(const char* file, bool a, bool b, bool c, float delay) {
  const std::string shipped = ResManager::GetSingletonPtr()->GetPath(file);
  // The fight is read from the copy, so copyFile has to run before the stream is opened.
  Helper::copyFile(shipped);
  const std::string copy = Helper::copyPath(shipped);
  std::ifstream in(copy, std::ios::binary);
  game::Battle battle;
  bool parsed = false;
  if (!in) {
    engine::log("story: the fight %s cannot be read", copy.c_str());
  } else {
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // ParsePartialFromString accepts a message with required fields missing, and IsInitialized
    // then rejects it, so a fight is pushed only if it is complete.
    parsed = battle.ParsePartialFromString(bytes) && battle.IsInitialized();
    if (!parsed) engine::log("story: the fight %s does not decode", copy.c_str());
  }
  if (parsed) pushFight(battle, a, b, c);
  // Scheduled even when the file could not be read or decoded: the fight is then left out and the
  // story still moves on.
  runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                     engine::CallFunc::create(this, &StoryLayer::onNextProgress)));
}

void StoryLayer::pushFight(const game::Battle& battle, bool a, bool b, bool c) {
  SceneMgr::GetSingletonPtr()->PushState(SceneMgr::createFight(&battle, a, b, c));
}

// ---- effects -----------------------------------------------------------------------------------

void StoryLayer::playStory1Animation(engine::Node* node) {
  if (!node) return;
  if (engine::ParticleSystem* petals = engine::ParticleSystem::create(animPath("yinghua.plist"))) node->addChild(petals);

  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(animPath("butterfly.plist"));
  auto frames = [](int kind) {
    std::vector<std::string> names;
    // Kind 1 gives butterfly10001.png to butterfly10004.png. At 0.2 seconds a frame, one round of
    // four frames takes 0.8 seconds.
    for (int i = 1; i <= 4; ++i) names.push_back("butterfly" + std::to_string(kind) + "000" + std::to_string(i) + ".png");
    return engine::Animation::createWithFrameNames(names, 0.2);
  };
  engine::Animation* flapA = frames(1);
  engine::Animation* flapB = frames(2);
  // Stage coordinates become offsets from the middle of the background: (50, 550) turns into
  // (-270, 70).
  const engine::Point centre(320, 480);

  const engine::Point hovering[] = {{50, 550}, {283, 800}, {335, 905}, {447, 607},
                                    {556, 647}, {284, 379}, {190, 246}, {332, 21}};
  for (const engine::Point& at : hovering) {
    // One draw decides kind, size and sway together. 0.7 gives the first kind at scale 1.2, moving
    // left first; 0.3 gives the second kind at scale 0.8, moving right first. The first kind is
    // therefore always the larger.
    const float r = unitRandom();
    const bool first = r > 0.5f;
    engine::Sprite* fly = engine::Sprite::createWithSpriteFrameName(first ? "butterfly10001.png" : "butterfly20001.png");
    if (!fly) continue;
    fly->runAction(engine::RepeatForever::create(engine::Animate::create(first ? flapA : flapB)));
    fly->setScale(r + 0.5f);
    fly->setPosition(at - centre);
    node->addChild(fly);
    // Runs alongside the wing flap and the sway below. The square path ends where it begins and
    // the sway is undone by its reverse, so the butterfly keeps to its place however often they
    // repeat.
    fly->runAction(engine::RepeatForever::create(engine::CardinalSplineBy::create(
        3.0, std::vector<engine::Point>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 0)));
    const engine::Point sway(first ? -10.0f : 10.0f, 0);
    fly->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(0.5, sway), engine::MoveBy::create(0.5, -sway))));
  }

  struct Flight {
    bool first;
    engine::Point start;
    std::vector<engine::Point> path;
    double seconds;
  };
  // Each flight begins 10 beyond the left or right edge of the 640 wide stage, and its path is
  // given as offsets from that start. The first goes from (650, 576) by (-680, -80) to (-30, 496),
  // past the opposite edge, in 10 seconds.
  const Flight flights[] = {
      {true, {650, 576}, {{0, 0}, {-139, 31}, {-311, -23}, {-510, -108}, {-680, -80}}, 10},
      {false, {-10, 450}, {{0, 0}, {107, -6}, {273, 56}, {357, 202}, {466, 458}}, 12},
      {true, {-10, 0}, {{0, 0}, {214, 124}, {435, 470}, {670, 629}}, 15},
      {false,
       {650, 43},
       {{0, 0}, {-311, 120}, {-493, 356}, {-324, 500}, {-192, 638}, {-297, 744}, {-400, 859}, {-413, 931}},
       30},
  };
  for (const Flight& f : flights) {
    engine::Sprite* fly = engine::Sprite::createWithSpriteFrameName(f.first ? "butterfly10001.png" : "butterfly20001.png");
    if (!fly) continue;
    fly->setPosition(f.start - centre);
    node->addChild(fly);
    fly->runAction(engine::RepeatForever::create(engine::Animate::create(f.first ? flapA : flapB)));
    fly->runAction(engine::RepeatForever::create(engine::CatmullRomBy::create(f.seconds, f.path)));
  }
}

// Loads the armature's files, creates it and adds it to the parent, which then keeps it. The
// returned pointer is for later use by the caller, and is null without a parent or if creation
// fails.
engine::Armature* StoryLayer::playAnimation(engine::Node* parent, const std::string& fileBase,
                                            const std::string& armatureName, int fileCount, int animationIndex,
                                            bool loop, bool flipX, const engine::Point& position) {
  if (!parent) return nullptr;
  engine::ArmatureDataManager* data = engine::ArmatureDataManager::getInstance();
  const std::string config = animPath(fileBase + ".ExportJson");
  if (fileCount <= 0) data->addArmatureFileInfo(config);
  // File numbers start at 0 and follow the base name directly: base xinshou2 with a count of 1
  // loads xinshou20.png and xinshou20.plist along with xinshou2.ExportJson.
  for (int i = 0; i < fileCount; ++i)
    data->addArmatureFileInfo(animPath(fileBase + std::to_string(i) + ".png"),
                              animPath(fileBase + std::to_string(i) + ".plist"), config);
  engine::Armature* armature = engine::Armature::create(armatureName);
  if (!armature) return nullptr;
  armature->getAnimation()->playWithIndex(animationIndex, -1, loop ? 1 : -1);
  armature->setPosition(position);
  if (flipX) armature->setScaleX(-1);
  if (auto* widget = dynamic_cast<engine::Widget*>(parent))
    widget->addRenderer(armature);
  else
    parent->addChild(armature);
  return armature;
}
