/*
 * Builds a fighter's card, fills it from a soldier and plays its hits. Calls go in the order init,
 * setHeroData, then for each hit addDamageData followed by runDamageAnimation. A hit works in two
 * steps: when its delay ends, applyNextHit takes the oldest queued pair and changes the stored
 * life, and half a second later refresh brings the label and bar up to date. The protected virtual
 * methods let a derived card change texts, pictures and the shake without touching this sequence.
 */
#include "game/Layer/FightItemSelf.h"

#include <string>

#include "core/Record/CDataManager.h"
#include "core/Record/Hero.h"
#include "core/Record/XmlTables.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/CharMapLabel.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LoadingBar.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/AnimationHelper.h"
#include "protobuf/game.pb.h"

namespace {

// Half of the card's 98 x 142.
const engine::Point kCardCentre(49, 71);

// The digit atlas of hit numbers: ten digits from '0'.
constexpr float kDigitWidth = 20;
constexpr float kDigitHeight = 28;

}  // namespace

FightItemSelf* FightItemSelf::create() { return engine::createAutoreleased<FightItemSelf>(); }

FightItemSelf::~FightItemSelf() = default;

// Never returns null, so callers can test the first character.
const char* FightItemSelf::starFramePicture(int star) {
  switch (star) {
    case 2: return "PVE71.png";
    case 3: return "PVE74.png";
    case 4: return "PVE70.png";
    case 5: return "PVE72.png";
    case 6: return "PVE73.png";
    default: return "";
  }
}

bool FightItemSelf::init() {
  if (!engine::Widget::init()) return false;
  setSize(engine::Size(kWidth, kHeight));

  m_light = engine::ImageView::create("PVE51_1.png");
  m_light->setPosition(kCardCentre);
  m_light->setVisible(false);
  // The negative order keeps the light behind the frame, which is added at the default order.
  addChild(m_light, -1);

  m_frame = engine::ImageView::create("PVE51.png");
  m_frame->setPosition(kCardCentre);
  addChild(m_frame);

  m_pic = engine::ImageView::create();
  m_pic->setPosition(kCardCentre);
  addChild(m_pic);

  m_nameLabel = engine::LabelWidget::create();
  m_nameLabel->setFontName("res/minijian.ttf");
  m_nameLabel->setFontSize(16);
  m_nameLabel->setColor(engine::Color3B(255, 255, 0));
  m_nameLabel->setPosition(engine::Point(49, 31));
  addChild(m_nameLabel);

  m_hpLabel = engine::LabelWidget::create();
  m_hpLabel->setFontName("Microsoft YaHei");
  m_hpLabel->setFontSize(16);
  // Anchored at its right edge, so a longer number grows to the left.
  m_hpLabel->setAnchorPoint(engine::Point(1, 0.5f));
  m_hpLabel->setPosition(engine::Point(84, -9));
  m_hpLabel->setVisible(false);
  addChild(m_hpLabel);

  m_hpBar = engine::LoadingBar::create();
  m_hpBar->loadTexture("PVE59_1.png");
  m_hpBar->setAnchorPoint(engine::Point(0.5f, 0));
  m_hpBar->setPercent(100);
  m_hpBar->setScaleX(1.3f);
  m_hpBar->setScaleY(1.1f);
  m_hpBar->setPosition(engine::Point(49, 11));
  m_hpBar->setVisible(false);
  addChild(m_hpBar);

  m_deadMark = engine::ImageView::create("PVE2.png");
  m_deadMark->setScale(0.7f);
  m_deadMark->setRotation(-10);
  m_deadMark->setPosition(engine::Point(49, 81));
  m_deadMark->setVisible(false);
  addChild(m_deadMark);

  m_flash = engine::NineSliceSprite::create("S_wk22.png");
  // The flash is optional: when its picture can't be made the pointer stays null, and
  // runDamageAnimation checks for that.
  if (m_flash) {
    m_flash->setPreferredSize(engine::Size(98, 136));
    m_flash->setOpacity(0);
    m_flash->setPosition(engine::Point(49, 81));
    addRenderer(m_flash);
  }
  return true;
}

std::string FightItemSelf::hpText(int hp) const { return std::to_string(hp); }

// Whole percent, rounded down: 250 of 800 gives 31. The zero test covers a card not yet filled,
// which would otherwise divide by zero.
int FightItemSelf::hpPercent() const { return m_maxHp == 0 ? 0 : m_hp * 100 / m_maxHp; }

std::string FightItemSelf::nameOf(int type, bool) const {
  Hero hero;
  hero.SetID(type);
  return hero.GetHeroName();
}

// Types 0 to 1999 are looked up as heroes and those from 8000 in the resource table; anything else
// has no picture and gives an empty name.
std::string FightItemSelf::pictureOf(int type) const {
  if (type >= 0 && type < 2000) {
    Hero hero;
    hero.SetID(type);
    return hero.GetImageName();
  }
  if (type >= 8000) {
    const st_resource* row = XmlResource::getInstance()->getResByType(type);
    return row ? row->img_l : std::string();
  }
  return std::string();
}

void FightItemSelf::logSetUp(int type, bool hasPictureRow) const {
  if (hasPictureRow)
    engine::log("yingyongtype = %d", type);
  else
    engine::log("pososNULL");
}

void FightItemSelf::setHeroData(const game::BattleSoldier* soldier) {
  if (!soldier) return;
  const int type = soldier->card_type();
  const st_hero_fight_position* place = XmlHeroFightPosition::getInstance()->getHeroHalfPositionByType(type);

  m_hpLabel->setText(hpText(soldier->blood()));
  logSetUp(type, place != nullptr);
  m_nameLabel->setText(nameOf(type, place != nullptr));
  ViewHelper::addTextBorder(m_nameLabel);
  m_hpBar->setVisible(true);

  // s is the picture's scale in percent and a divisor below, so a row with 0 has to be skipped.
  if (place && place->s != 0) {
    const std::string picture = pictureOf(type);
    if (!picture.empty() && m_pic->loadTexture(picture)) {
      const float width = m_pic->getTextureSize().width;
      m_pic->setAnchorPoint(engine::Point(0, 1));
      // The cut keeps the picture's lower edge 42 points above the card's bottom. With y = 20 and
      // s = 80 the cut is 80 * 100 / 80 = 100 pixels high, drawn 80 points high from 142 - 20 =
      // 122 down to 42.
      m_pic->setTextureRect(engine::Rect(0, 0, width, static_cast<float>((100 - place->y) * 100 / place->s)));
      m_pic->setPosition(engine::Point(static_cast<float>(place->x), kHeight - static_cast<float>(place->y)));
      m_pic->setScale(static_cast<float>(place->s) / 100.0f);
    }
  }

  const char* star = starFramePicture(CDataManager::Instance() ? CDataManager::Instance()->GetStartById(type) : 0);
  // The frame is made once; the pointer test stops a second call from stacking another one.
  if (*star && !m_starFrame) {
    m_starFrame = engine::ImageView::create(star);
    m_starFrame->setPosition(engine::Point(-5, 20));
    m_frame->addChild(m_starFrame);
  }

  setHeroType(type);
  setHeroPosition(soldier->position());
  setHeroHp(soldier->blood());
  // The life a soldier arrives with counts as full, and hpPercent measures later hits against it.
  m_maxHp = soldier->blood();
  setHeroForce(soldier->force());
  setHeroSkill(std::vector<int>(soldier->skills().begin(), soldier->skills().end()));
}

// The two queues grow and shrink together, one entry each per hit. Hits are taken in the order
// queued, so the delays given to runDamageAnimation should run in that same order.
void FightItemSelf::addDamageData(int blood, int damage) {
  m_bloods.push_back(blood);
  m_damages.push_back(damage);
}

// Starts one sequence on the number and one on the card, both with the same delay. With a delay of
// 1 s the stored life drops and the card shakes at 1.0 s, while the number rises until 1.5 s; only
// then do label and bar follow.
void FightItemSelf::runDamageAnimation(float delay, int, int damage) {
  engine::CharMapLabel* number = engine::CharMapLabel::create(std::to_string(damage), "PVE31.png", kDigitWidth,
                                                              kDigitHeight, '0');
  if (number) {
    number->setVisible(false);
    if (engine::Sprite* minus = engine::Sprite::create("PVE31_3.png")) {
      // Puts the minus sign left of the digits: a sign 20 wide and digits 60 wide give -10 - 30 =
      // -40. The cast drops any fraction, so the sign sits on a whole point.
      const float x = -(minus->getContentSize().width / 2) - (number->getContentSize().width / 2);
      minus->setPosition(engine::Point(static_cast<float>(static_cast<int>(x)), kDigitHeight / 2));
      number->addChild(minus);
    }
    m_hpBar->addRenderer(number, 1);
    const float scale = hitNumberScale();
    number->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::Show::create(),
        engine::Spawn::create(engine::MoveBy::create(0.5, engine::Point(0, 30)), engine::ScaleTo::create(0.1, scale)),
        engine::CallFunc::create([this] { refresh(); }), engine::RemoveSelf::create()));
  }
  runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this] {
                                       shakeOnHit();
                                       if (m_flash) m_flash->runAction(AnimationHelper::getFlashAnimation(0.3f, 1, 0.2f, 128));
                                       applyNextHit();
                                     })));
  // Without a number (its atlas missing) the life display still follows.
  if (!number) runAction(engine::Sequence::create(engine::DelayTime::create(delay + 0.5), engine::CallFunc::create([this] { refresh(); })));
}

void FightItemSelf::shakeOnHit() { runAction(AnimationHelper::getShakeAnimation(0.3f, 1, 0.2f, -20, 0)); }

// The new life comes from the queued pair and not from the stored life: 300 before the hit and 120
// damage leave 180. With nothing queued the result is 0 and the card is marked dead, so
// addDamageData must have run before the delay ends.
void FightItemSelf::applyNextHit() {
  int hp = 0;
  if (!m_bloods.empty() && !m_damages.empty()) {
    hp = m_bloods.front() - m_damages.front();
    m_bloods.pop_front();
    m_damages.pop_front();
  }
  // Damage beyond the remaining life ends at exactly 0, the value the death test looks for.
  if (hp < 0) hp = 0;
  setHeroHp(hp);
  // Later hits on a fallen fighter don't play the mark again.
  if (hp == 0 && !m_dead) setHeroDead();
}

void FightItemSelf::refresh() {
  m_hpLabel->setText(hpText(getHeroHp()));
  m_hpBar->setPercent(hpPercent());
}

// The 0.6 s wait lets the hit number, which takes 0.5 s, disappear first. The mark then springs
// through 0.8 and 0.6 to 0.7, the scale init gave it.
void FightItemSelf::setHeroDead() {
  m_dead = true;
  m_deadMark->setVisible(true);
  m_deadMark->setOpacity(0);
  m_deadMark->setScale(0.1f);
  m_deadMark->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.6),
      engine::Spawn::create(engine::FadeIn::create(0.1), engine::ScaleTo::create(0.1, 0.8f)),
      engine::ScaleTo::create(0.1, 0.6f), engine::ScaleTo::create(0.1, 0.7f)));
}
