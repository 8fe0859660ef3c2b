/*
 * Presents a recruited hero in timed stages and then waits for the close button. Entering the
 * scene starts a dark silhouette, reveal swaps it for the coloured picture, and showCard replaces
 * both with the hero card, the optional soul text and a row of other heroes with a moving
 * highlight. Each stage is started by a callback at the end of the previous stage's action
 * sequence. All stages read the copied reply and the hero made in onEnter, so setData has to come
 * before show.
 */
#include "game/Layer/ZhaomuResultLayer.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Panel.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/AnimationHelper.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/HeroCard_layer.h"
#include "protobuf/game.pb.h"

namespace {

constexpr int kClickSound = 3;

// The animation files are registered first because create finds the armature by name among the
// registered data. The result may be null, so callers test it before playing.
engine::Armature* playArmature(engine::Widget* on, const char* image, const char* plist, const char* config,
                               const char* name) {
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(image, plist, config);
  engine::Armature* armature = engine::Armature::create(name);
  if (armature && on) on->addRenderer(armature, 1);
  return armature;
}

}  // namespace

// Stars are clamped to 2 to 6, giving S_wk7.png to S_wk11.png; a 5-star hero gets S_wk10.png, and
// 0 stars the same frame as 2.
std::string ZhaomuResultLayer::heroFrame(int star) {
  if (star < 2) star = 2;
  if (star > 6) star = 6;
  return TextFormat::format("S_wk%d.png", {star + 5});
}

// Sends the guide message only when the player has exactly two heroes and exactly one of them is
// counted by GetPackHeroNum. Without a player record nothing is sent.
void ZhaomuResultLayer::afterRecruit() {
  PlayerRecord* record = PlayerRecord::peekInstance();
  if (record && record->GetHeroNum() == 2 && record->GetPackHeroNum() == 1)
    MessageCenter::getInstance()->pushMessage(msgkey::kSecondHeroGuide);
}

ZhaomuResultLayer* ZhaomuResultLayer::create() { return engine::createAutoreleased<ZhaomuResultLayer>(); }

ZhaomuResultLayer::ZhaomuResultLayer() = default;
ZhaomuResultLayer::~ZhaomuResultLayer() = default;

bool ZhaomuResultLayer::init() {
  if (!engine::UILayer::init()) return false;
  setTouchEnabled(true);
  setTouchPriority(kTouchPriority);
  return true;
}

bool ZhaomuResultLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

// Keeps its own copy, since the later stages read it seconds after the caller has returned. Null
// drops any earlier reply.
void ZhaomuResultLayer::setData(const game::m_explorations_create* reply) {
  m_reply.reset();
  if (reply) {
    m_reply = std::make_unique<game::m_explorations_create>();
    m_reply->CopyFrom(*reply);
  }
}

void ZhaomuResultLayer::show() {
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(this, kZOrder);
}

void ZhaomuResultLayer::onEnter() {
  engine::UILayer::onEnter();
  // A second onEnter on the same layer must not rebuild the panel or restart the stages.
  if (m_panel) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  m_panel = engine::Panel::create();
  m_panel->setName("zhaomu_panel");
  m_panel->setSize(win);
  m_panel->setBackGroundColorType(engine::BackgroundColorType::Solid);
  m_panel->setBackGroundColor(engine::Color3B(0, 0, 0));
  m_panel->setBackGroundColorOpacity(255);
  m_panel->setTouchEnabled(true);
  addWidget(m_panel);

  m_hero = std::make_unique<Hero>();
  // The first card decides the hero. With no reply or no cards, the hero keeps the id it was
  // constructed with.
  if (m_reply && m_reply->cards_size() > 0) m_hero->SetID(m_reply->cards(0).card_type());

  m_centre = engine::ImageView::create("zm_1.png");
  m_centre->setPosition(engine::Point(win.width / 2, win.height / 2));
  m_panel->addChild(m_centre);
  if (engine::Armature* a = playArmature(m_centre, "res/image/ZM-10.png", "res/image/ZM-10.plist",
                                         "res/image/ZM-1.ExportJson", "ZM-1"))
    a->getAnimation()->playWithIndex(0);
  engine::Sprite* shadow = engine::Sprite::create(m_hero->GetImageName());
  // An empty sprite stands in for a missing picture, because the action that leads to reveal runs
  // on this sprite; without it the show would stop here.
  if (!shadow) shadow = engine::Sprite::create();
  shadow->setColor(engine::Color3B(0, 0, 0));
  shadow->setOpacity(0);
  shadow->setScale(1.5f);
  shadow->setPosition(-200, 0);
  m_centre->addRenderer(shadow, 2);
  // The spawned move and fade start together and the longer one, 1.0 second, sets the length. With
  // the 0.5 second delay, reveal runs after 1.5 seconds.
  shadow->runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.5),
       engine::Spawn::create({engine::MoveTo::create(0.5, engine::Point(0, 0)), engine::FadeIn::create(1.0)}),
       engine::CallFunc::create([this] { reveal(); }, this)}));
}

void ZhaomuResultLayer::reveal() {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(kClickSound);
  // The armature and the silhouette were attached with addRenderer, so they are cleared from the
  // renderer, and child widgets are cleared separately.
  m_centre->getRenderer()->removeAllChildren();
  m_centre->removeAllChildren();
  m_centre->loadTexture("zm_2.png");
  if (engine::Armature* a = playArmature(m_centre, "res/image/ZM-20.png", "res/image/ZM-20.plist",
                                         "res/image/ZM-2.ExportJson", "ZM-2"))
    a->getAnimation()->play("zm-2");
  engine::Sprite* body = engine::Sprite::create(m_hero->GetImageName());
  // As with the silhouette, the sprite must exist because its sequence leads on to showCard.
  if (!body) body = engine::Sprite::create();
  body->setOpacity(0);
  body->setScale(3.0f);
  body->setPosition(0, 0);
  m_centre->addRenderer(body, 2);
  // The fade takes 0.1 seconds, the scaling from 3.0 down to its bounces 0.6 and the pause 3.0, so
  // the card follows 3.7 seconds after reveal.
  body->runAction(engine::Sequence::create(
      {engine::FadeIn::create(0.1), engine::ScaleTo::create(0.2, 1.0f), engine::ScaleTo::create(0.1, 1.3f),
       engine::ScaleTo::create(0.1, 1.0f), engine::ScaleTo::create(0.1, 1.2f), engine::ScaleTo::create(0.1, 1.0f),
       engine::DelayTime::create(3.0), engine::CallFunc::create([this] { showCard(); }, this)}));
}

void ZhaomuResultLayer::showCard() {
  m_panel->removeAllChildren();
  // The centre picture was a child of the panel and went with the others, so the pointer is
  // cleared.
  m_centre = nullptr;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::ImageView* background = engine::ImageView::create("BG2.png");
  background->setPosition(engine::Point(win.width / 2, win.height / 2));
  m_panel->addChild(background, -1);

  m_card = HeroCard_layer::create();
  m_card->setPosition(0, 100);
  m_panel->addRenderer(m_card, 1);
  // The card is given a plain pointer; the layer remains the owner of the hero.
  m_card->setHero(m_hero.get());
  if (m_hero->GetStar() > 4)
    if (engine::Armature* glow = AnimationHelper::createArmature("xinshou2", true)) background->addRenderer(glow);

  const bool ghost = m_reply && m_reply->cards_size() > 0 && m_reply->cards(0).ghost();
  // A first card flagged as ghost adds a badge, a caption and the number from the card. The flag
  // can only be true with a reply and a card present, so both are read below without another test.
  if (ghost) {
    engine::Sprite* badge = engine::Sprite::create("KP26.png");
    if (!badge) badge = engine::Sprite::create();
    badge->setPosition(465, 660);
    m_card->addChild(badge);
    engine::LabelWidget* soul = engine::LabelWidget::create();
    soul->setName("zhaomu_soul");
    soul->setFontName("res/hkktl_W9.ttf");
    soul->setFontSize(28);
    soul->setTextAreaSize(engine::Size(300, 100));
    soul->setTextHorizontalAlignment(engine::text_renderer::HAlign::Center);
    soul->setColor(engine::Color3B(255, 255, 0));
    soul->setText(StringManager::GetSingletonPtr()->GetString("A274"));
    soul->setPosition(engine::Point(320, 62));
    ViewHelper::addTextBorder(soul);
    m_card->addWidget(soul);
    engine::LabelWidget* count = engine::LabelWidget::create();
    count->setName("zhaomu_soul_count");
    count->setFontName("res/minijian.ttf");
    count->setFontSize(28);
    count->setAnchorPoint(engine::Point(0, 0.5f));
    count->setText(TextFormat::format("%d", {m_reply->cards(0).num()}));
    count->setPosition(engine::Point(453, 71));
    ViewHelper::addTextBorder(count);
    m_card->addWidget(count);
  }

  // The row of other heroes needs both gifts and items in the reply; otherwise no highlight is
  // created or scheduled.
  if (m_reply && m_reply->gifts_size() > 0 && m_reply->items_size() > 0) {
    CDataManager* data = CDataManager::Instance();
    float x = 50;
    for (int i = 0; i < m_reply->items_size() && i < kSlots; ++i) {
      const int type = m_reply->items(i).gift_type();
      cHeroItem* heroRow = data ? data->GetHero(type) : nullptr;
      // An item that is not a known hero is skipped and takes no room, as x moves on only after a
      // drawn slot: 50, then 158, then 266. The slot number still follows the item's index.
      if (!heroRow) continue;
      m_slotFrame[i] = engine::ImageView::create(heroFrame(data->GetStartById(type)));
      m_slotFrame[i]->setName(TextFormat::format("zhaomu_slot_%d", {i}));
      m_slotFrame[i]->setPosition(engine::Point(x, kSlotY));
      m_slotFrame[i]->setScale(0.75f);
      m_panel->addChild(m_slotFrame[i], 2);
      m_slotIcon[i] = engine::ImageView::create(data->GetImageSById(type));
      m_slotIcon[i]->setPosition(engine::Point(x, kSlotY));
      m_slotIcon[i]->setScale(0.7f);
      m_panel->addChild(m_slotIcon[i], 2);
      m_slotPos[i] = engine::Point(x, kSlotY);
      x += 108;
    }
    m_highlight = engine::ImageView::create("PMD.png");
    m_highlight->setName("zhaomu_highlight");
    m_highlight->setPosition(m_slotPos[0]);
    m_highlight->setScale(0.7f);
    m_panel->addChild(m_highlight, 1);
    m_highlightRunning = true;
    // The callback captures this and is stored under a key, which stepHighlight and onClose use to
    // stop it.
    schedule("zhaomu_highlight", [this](float dt) { stepHighlight(dt); });
  }

  engine::Button* close = engine::Button::create();
  close->setName("zhaomu_close");
  close->loadTextures("Gy124.png", "Gy128.png");
  close->setScale9Enabled(true);
  close->setSize(engine::Size(166, 64));
  close->setPosition(engine::Point(320, 120));
  close->setTitleText(StringManager::GetSingletonPtr()->GetString("A292"));
  close->setTitleFontName("res/hkktl_W9.ttf");
  close->setTitleFontSize(28);
  if (close->getTitleRenderer()) ViewHelper::addTextBorder(close->getTitleRenderer());
  close->addReleaseEvent(this, widget_selector(ZhaomuResultLayer::onClose));
  m_panel->addChild(close, 3);
  GuideLayer::getInstance()->startGuide(7);
}

// Moves the highlight at growing intervals. Time adds up until it reaches m_nextStep, then the
// highlight goes one slot on, wrapping after the last, and the next step is set half the elapsed
// time plus 0.03 later. With both values at 0.10 the next step falls at 0.18, and from 0.18 at
// 0.30, so the gap grows from 0.08 to 0.12.
void ZhaomuResultLayer::stepHighlight(float dt) {
  if (m_clock < m_nextStep) {
    m_clock += dt;
  } else {
    m_slot = (m_slot + 1) % kSlots;
    m_highlight->setPosition(m_slotPos[m_slot]);
    m_nextStep += m_clock / 2 + 0.03f;
  }
  // Stops only once the step time has reached 0.3 and the highlight is on the slot the reply
  // names, so the last move always ends there. The index has to lie between 0 and kSlots - 1 to be
  // met.
  if (m_nextStep >= 0.3f && m_reply && m_slot == m_reply->index()) {
    m_clock = 0;
    m_highlightRunning = false;
    unschedule("zhaomu_highlight");
    // A skipped item has no frame to play the closing animation on.
    if (m_slotFrame[m_slot])
      Helper::playAnimation(m_slotFrame[m_slot], "PMD", "PMD", 1, 0, false, false, engine::Point(0, 0));
  }
}

// Ends guide step 7, which showCard started, and begins step 8 before the layer goes.
void ZhaomuResultLayer::onClose(engine::Ref*) {
  GuideLayer::getInstance()->close(7);
  GuideLayer::getInstance()->startGuide(8);
  // The player may close while the highlight is still moving, so its callback is removed before
  // the layer goes.
  unschedule("zhaomu_highlight");
  engine::RefPtr<ZhaomuResultLayer> keep(this);  // its own button is the caller
  removeFromParent();
  keep.resetLater();
  afterRecruit();
}
