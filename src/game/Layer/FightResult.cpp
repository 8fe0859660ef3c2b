/*
 * Shows the outcome of a fight and books its rewards in the player's record. The constructor
 * prepares the layout, addHero computes and books experience and coins while it fills the widgets,
 * and the first onEnter plays the stars, bars and glow. addHero must run before the panel enters,
 * because onEnter reads the rank, bars and percentages it stores. It must also run just once per
 * fight, since each call adds the rewards again. A rank of 1 to 3 is a win with that many stars;
 * anything below 1 is a loss.
 */
#include "game/Layer/FightResult.h"

#include <cstdlib>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/GuideLayer.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/XmlTables.h"
#include "core/Record/cLevel.h"
#include "game/Scene/SceneMgr.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionProgress.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/LayoutReader.h"
#include "protobuf/game.pb.h"

// layout-check: fight_hero_item.json

namespace {

// A missing widget and one of another type both end the cast as null, so callers pass lookups
// without checking them. Size 0 keeps the size from the layout.
void styleLabel(engine::Widget* widget, float size = 0, bool border = true) {
  auto* label = dynamic_cast<engine::LabelWidget*>(widget);
  if (!label) return;
  label->setFontName("res/minijian.ttf");
  if (size > 0) label->setFontSize(size);
  if (border) ViewHelper::addTextBorder(label);
}

void setLabel(engine::Widget* widget, const std::string& value) {
  if (auto* label = dynamic_cast<engine::LabelWidget*>(widget)) label->setText(value);
}

void setImage(engine::Widget* widget, const char* file) {
  if (auto* image = dynamic_cast<engine::ImageView*>(widget)) image->loadTexture(file);
}

// The stage record of the stage fought, found in its chapter; null when the tables lack it.
const subLevel* foughtStage() {
  CDataManager* data = CDataManager::Instance();
  if (!data) return nullptr;
  DataContainer* dc = DataContainer::getInstance();
  const int stage = dc->getpassLv();
  // The chapter is kept as a chapter index or as its record id; both name the same record.
  const int chapter = dc->getpassMaxLv();
  // For stage 305 the last candidate is 305 - 5 + 1 = 301, which is also what chapter 3 gives as 3
  // * 100 + 1. A candidate that names a wrong chapter does no harm, because the stage id itself
  // must match.
  for (int id : {chapter, chapter * 100 + 1, stage - stage % 100 + 1}) {
    const cLevelItem* level = data->GetLevel(id);
    if (!level) continue;
    for (const subLevel& s : level->GetStages())
      if (s.id == stage) return &s;
  }
  return nullptr;
}

}  // namespace

// Places for eight hero cards in two rows of four, the outer cards 22 points higher than the inner
// ones. addHero stops at eight so that the index stays inside.
const engine::Point FightResult::posit[8] = {engine::Point(110, 407), engine::Point(220, 385), engine::Point(330, 385),
                                             engine::Point(440, 407), engine::Point(110, 173), engine::Point(220, 151),
                                             engine::Point(330, 151), engine::Point(440, 173)};

FightResult::FightResult() : LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("fight_win_result.json")) {
  setTouchPriority(kTouchPriority);
  MapRelease("bt_close", widget_selector(FightResult::onClose));
  MapRelease("bt_chongBo", widget_selector(FightResult::onReplay));
  if (auto* back = dynamic_cast<engine::ImageView*>(GetUIWidget("backgroud"))) {
    back->loadTexture("PVE23_5.png");
    const engine::Size size = back->getSize();
    engine::ColorLayer* shade = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 40), size.width, size.height);
    // Moves the shade back by half the background's size, as the background's own origin is at its
    // centre.
    shade->setPosition(engine::Point(-size.width / 2 + 2, -size.height / 2));
    back->addRenderer(shade, 1);
  }
  if (engine::Widget* frame = GetUIWidget("heiFrame")) frame->setVisible(true);
  for (const char* name : {"bt_close", "bt_chongBo"})
    if (auto* button = dynamic_cast<engine::Button*>(GetUIWidget(name))) {
      button->setTitleFontName("res/hkktl_W9.ttf");
      if (button->getTitleRenderer()) ViewHelper::addTextBorder(button->getTitleRenderer());
    }
  if (engine::Widget* top = GetUIWidget("panel_top")) ViewHelper::attachTo(top, ViewHelper::kAttachToTop);
}

// The base still gets the touch, but its answer is dropped: returning true claims the touch
// wherever it lands on the panel.
bool FightResult::onTouchBegan(engine::Touch* touch) {
  LayerBase::onTouchBegan(touch);
  return true;
}

// Progress within the level, where a star scales the experience needed by (star - 1) / 4. With
// totals of 1000 and 1400 and star 3 the level starts at 500 and spans 200, so 550 experience
// gives 50 * 100 / 200 = 25. The result lies between 0 and 100 only when the experience belongs to
// that level.
int FightResult::expPercent(int exp, int level, int star) {
  const double t = Helper::getTotalExpForHero(level);
  const double next = Helper::getTotalExpForHero(level + 1);
  // The small addend keeps a product that lands just under a whole number from being cut to the
  // one below.
  const int divisor = static_cast<int>((star - 1) * (next - t) * 0.25 + 0.0001);
  // Star 1 makes the span 0, which would divide by zero.
  if (divisor == 0) return 0;
  const int part = static_cast<int>(exp - t * (star - 1) * 0.25 + 0.0001);
  return part * 100 / divisor;
}

// Settles P for the player, E for each hero and C in coins first, then shows them. The player's
// experience is granted on a loss too, while E reaches heroes only on a win, because only then are
// cards made.
void FightResult::addHero(bool stageFight) {
  m_rank = DataContainer::getInstance()->getFightResultData().result;
  const int r = m_rank;
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  CDataManager* data = CDataManager::Instance();

  if (engine::Widget* badge = GetUIWidget("_sanxin")) badge->setVisible(false);
  styleLabel(GetUIWidget("wuangLable"));

  // Read at the level before addPlayerExp runs; the level label further down is read after it and
  // so shows a level gained here.
  const cPairItem* lord = data ? data->GetLordExp(record->getLevel()) : nullptr;
  int P = lord ? lord->value : 0;
  int E = 0;
  int C = 0;
  if (!stageFight) {
    E = XmlSkillBook::getInstance()->getExpByLevel(record->getLevel());
  } else {
    const int stage = DataContainer::getInstance()->getpassLv();
    const subLevel* row = foughtStage();
    if (!row) engine::log("FightResult: stage %d has no record", stage);
    // A missing record or a negative table value counts as no reward.
    E = row ? std::max(0, row->exp) : 0;
    C = row ? std::max(0, row->coin) : 0;
    const bool firstClear = stage == Helper::getNextTaskByTaskType(record->getTaskType());
    // Three stars triple the rewards only when the stage is the player's next task or has its
    // first three-star result: 10, 20 and 100 become 30, 60 and 300.
    if (r == 3 && (firstClear || DataContainer::getInstance()->isFirstThreeStart(stage))) {
      if (engine::Widget* badge = GetUIWidget("_sanxin")) badge->setVisible(true);
      m_tripled = true;
      P *= 3;
      E *= 3;
      C *= 3;
    }
    if (r < 0) C = 0;
  }
  record->addPlayerExp(P);

  if (r < 1) {
    setImage(GetUIWidget("image_title"), "PVE57.png");
    if (engine::Widget* lose = GetUIWidget("lose_layer")) lose->setVisible(true);
    for (const char* name : {"title_1", "title_2", "title_3"}) styleLabel(GetUIWidget(name), 0, false);
  } else {
    setImage(GetUIWidget("image_title"), "PVE58.png");
    if (engine::Widget* lose = GetUIWidget("lose_layer")) lose->setVisible(false);
    for (int i = 0; i < record->GetHeroNum() && i < 8; ++i) addHeroCard(i, E);
  }

  engine::log("data rank====%d", r);
  const long size = std::labs(static_cast<long>(r));
  // Turns the result's size into the number shown: 3 gives 1, 2 gives 2 and 1 gives 3. The sign
  // then picks the picture, so -2 takes PVE13.png and 2 takes PVE15.png.
  const int n = size == 1 ? 3 : size == 2 ? 2 : size == 3 ? 1 : 0;
  static const char* const kLost[] = {nullptr, "PVE11.png", "PVE13.png", "PVE12.png"};
  static const char* const kWon[] = {nullptr, "PVE14.png", "PVE15.png", "PVE16.png"};
  // A result of 0 names no count of fallen: the picture of the layout stays.
  if (n > 0) setImage(GetUIWidget("zhangkuangView"), r < 1 ? kLost[n] : kWon[n]);
  setLabel(GetUIWidget("wangjiangNum"), std::to_string(n));
  styleLabel(GetUIWidget("wangjiangNum"), 29);

  setLabel(GetUIWidget("Label_exp"), std::to_string(P));
  setLabel(GetUIWidget("Label_Money"), std::to_string(C));
  styleLabel(GetUIWidget("Label_exp"), 25);
  styleLabel(GetUIWidget("Label_Money"), 25);
  styleLabel(GetUIWidget("exp_add"));
  styleLabel(GetUIWidget("money_add"));
  setLabel(GetUIWidget("zhugongLv"), std::to_string(record->getLevel()));
  record->setCoinNum(record->getCoinNum() + C);

  m_playerExp = P;
  m_heroExp = E;
  m_coins = C;
}

// Fills one card and books the hero's gain on the way. The order matters: experience first, then
// the level it reaches, then the percentage within that level.
void FightResult::addHeroCard(int index, int heroExp) {
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  Hero* hero = record->GetHero(index);
  if (!hero) return;
  engine::Widget* card =
      engine::LayoutReader::widgetFromFile(ResManager::GetSingletonPtr()->GetJsonPath("fight_hero_item.json"));
  if (!card) {
    engine::log("FightResult: no hero card layout");
    return;
  }
  card->setPosition(posit[index]);
  if (m_base_layout) m_base_layout->addChild(card, 5);
  ViewHelper::attachTo(card, ViewHelper::kAttachToCenter);

  if (auto* image = dynamic_cast<engine::ImageView*>(engine::Widget::findWidget(card, "hero_image"))) {
    const st_hero_half_position* half = XmlHeroHalfPosition::getInstance()->getHeroHalfPositionByType(hero->GetID());
    // A hero without a row in the half-picture table shows its picture from the corner.
    const float x = half ? static_cast<float>(half->x) : 0, y = half ? static_cast<float>(half->y) : 0;
    if (!hero->GetImageName().empty() && image->loadTexture(hero->GetImageName()))
      image->setTextureRect(engine::Rect(-x, -y, 87, 201));
    image->setPosition(engine::Point(46, 137));
  }
  engine::Widget* name = engine::Widget::findWidget(card, "hero_name");
  setLabel(name, hero->GetHeroName());
  styleLabel(name, 21);

  int gained = 0;
  // A hero at three times the player's level or above gains nothing: for a player of level 10 a
  // hero at 30 shows +0, while one at 29 still gets the full amount.
  if (hero->GetLevel() < 3 * record->getLevel()) {
    gained = heroExp;
    hero->SetExp(hero->GetExp() + heroExp);
  }
  char text[48];
  snprintf(text, sizeof text, "Exp +%d", gained);
  engine::Widget* expLabel = engine::Widget::findWidget(card, "lable_addExp");
  setLabel(expLabel, text);
  styleLabel(expLabel, 0, false);

  const int reached = Helper::getHeroLevelByExp(hero->GetExp(), hero->GetStar());
  if (reached > hero->GetLevel()) {
    // Each level gained is worth 15 potential, so going from 12 to 14 adds 30. This has to come
    // before SetLevel, which would make the difference 0.
    hero->SetPotential(hero->GetPotential() + 15 * (reached - hero->GetLevel()));
    hero->SetLevel(reached);
  }
  engine::Widget* level = engine::Widget::findWidget(card, "heroLv");
  setLabel(level, std::to_string(hero->GetLevel()));
  styleLabel(level, 20);

  const int percent = expPercent(hero->GetExp(), hero->GetLevel(), hero->GetStar());
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(engine::Widget::findWidget(card, "exp_LoadingBar"))) {
    bar->setPercent(percent);
    // The layout's bar only lends its position; the timer drawn in its place can be animated by
    // onEnter.
    bar->setVisible(false);
    if (engine::Sprite* strip = engine::Sprite::create("res/PVE59.png")) {
      engine::ProgressTimer* timer = engine::ProgressTimer::create(strip);
      timer->setType(engine::ProgressTimer::Type::Bar);
      // The midpoint at the left edge and a change rate along x alone make the strip fill from
      // left to right.
      timer->setMidpoint(engine::Point(0, 0.5f));
      timer->setBarChangeRate(engine::Point(1, 0));
      timer->setScaleX(1.3f);
      timer->setPercentage(static_cast<float>(percent));
      timer->setPosition(bar->getPosition());
      card->addRenderer(timer, 1);
      m_expBars.push_back(timer);
    }
  }
  m_percents.push_back(percent);
}

void FightResult::onEnter() {
  LayerBase::onEnter();
  // The robberies' steps are offered once the panel is on the running screen: a robbery's panel is
  // made on the skill-fragment screen while the robbery screen above it still runs and is about to
  // leave, and a step shown there would leave with it, unseen and never shown again.
  GuideLayer::getInstance()->startGuide(36);
  GuideLayer::getInstance()->startGuide(42);
  // The effects below play on the first entry only, while the guide steps above are offered on
  // each one.
  if (m_entered) return;
  m_entered = true;
  const int r = m_rank;
  const char* const stars[] = {"star0", "star1", "star2"};
  for (int j = 0; j < 3; ++j) {
    engine::Widget* star = GetUIWidget(stars[j]);
    if (!star) continue;
    star->setVisible(false);
    // Star j shows only when j is below the rank: rank 2 reveals the first at once, the second
    // after 0.5 s, and leaves the third hidden.
    if (j >= r) continue;
    star->setScale(1.5f);
    star->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5 * j), engine::Show::create(),
        engine::Spawn::create(engine::RotateBy::create(0.5, 360), engine::ScaleTo::create(0.5, 1.0f))));
  }
  if (r > 0)
    for (size_t i = 0; i < m_expBars.size(); ++i)
      m_expBars[i]->runAction(engine::ProgressFromTo::create(1.0, 0, static_cast<float>(m_percents[i])));
  if (engine::Widget* glow = GetUIWidget("guangview")) {
    if (r < 1)
      glow->setVisible(false);
    else
      glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(5.0, 360)));
  }
}

// Each guide step that follows this panel is started after the one before it is closed: 4 then 5,
// 36 then 37, 42 then 43.
void FightResult::onClose(engine::Ref*) {
  GuideLayer::getInstance()->close(4);
  GuideLayer::getInstance()->startGuide(5);
  GuideLayer::getInstance()->close(15);
  GuideLayer::getInstance()->close(36);
  GuideLayer::getInstance()->startGuide(37);
  GuideLayer::getInstance()->close(42);
  GuideLayer::getInstance()->startGuide(43);
  MessageCenter::getInstance()->pushMessage(DataContainer::getInstance()->getTestId());
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3);
  // Stays last, since leaving the parent may free the panel.
  removeFromParent();
}

// Builds a new fight from the stored report and its rank. addHero is not called here, so starting
// a replay books no rewards.
void FightResult::onReplay(engine::Ref*) {
  DataContainer* dc = DataContainer::getInstance();
  SceneMgr::GetSingletonPtr()->PushState(SceneMgr::createFight(dc->getBattleReport(), dc->getBattleReportRank()));
}
