/*
 * Fills a horizontal strip with line-up cards, one per frame, and at intervals shows a bubble
 * about an inactive fate of one of the heroes. init() builds the fixed widgets and ends in
 * updateUI(), which counts the heroes, sizes the strip and starts the per-frame update; update()
 * stops itself when the last card is in. m_added is both the progress counter and the column of
 * the next card. m_heroCount is a snapshot taken by updateUI(), and both update() and
 * showHeroRemind() work from it.
 */
#include "game/Layer/HeroListMainLayer.h"

#include <cstdlib>
#include <vector>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Record/CDataManager.h"
#include "core/Record/GameEnable.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/ItemKind.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/Skill.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "game/Layer/HeroListItem.h"
#include "game/Layer/HeroRemind.h"
#include "game/Scene/SceneMgr.h"

// lrand48() gives 0 to 2^31 - 1, so the result lies from 0 up to but not including 1. A
// replacement has to keep to that range: a negative value could index before the start of the key
// tables.
std::function<double()> HeroListMainLayer::s_random = [] { return static_cast<double>(lrand48()) / 2147483648.0; };

namespace {

// In all three tables row 0 holds the plain wording and row 1 the rich one of the same sentence,
// so the columns have to stay in step: column 2 here pairs A903 with A904.
const char* const kHeroKeys[2][5] = {{"A899", "A901", "A903", "A905", "A907"}, {"A900", "A902", "A904", "A906", "A908"}};
const char* const kSkillKeys[2][5] = {{"A889", "A891", "A893", "A895", "A897"},
                                      {"A890", "A892", "A894", "A896", "A898"}};
const char* const kEquipKeys[2][5] = {{"A879", "A881", "A883", "A885", "A887"},
                                      {"A880", "A882", "A884", "A886", "A888"}};

std::string text(const char* key) {
  if (!StringManager::peekInstance()) return "";
  const char* t = StringManager::GetSingletonPtr()->GetString(key);
  return t ? t : "";
}

engine::Button* pictureButton(const char* picture) {
  engine::Button* b = engine::Button::create();
  b->loadTextures(picture, picture);
  b->setPressedActionEnabled(true);
  return b;
}

}  // namespace

HeroListMainLayer* HeroListMainLayer::create() { return engine::createAutoreleased<HeroListMainLayer>(); }

bool HeroListMainLayer::init() {
  if (!engine::UILayer::init()) return false;
  setContentSize(engine::Size(640, 242));

  engine::ImageView* leftCap = engine::ImageView::create("ZJM129_2.png");
  leftCap->setPosition(25, 121);
  addWidget(leftCap);
  engine::ImageView* rightCap = engine::ImageView::create("ZJM129_2.png");
  rightCap->setFlipX(true);
  rightCap->setPosition(615, 121);
  addWidget(rightCap);

  m_panel = engine::ScrollView::create();
  m_panel->setSize(engine::Size(540, 242));
  m_panel->setPosition(50, 0);
  m_panel->setDirection(engine::ScrollDirection::Horizontal);
  m_panel->setBounceEnabled(true);
  m_panel->setName("herolist_panel");
  addWidget(m_panel);

  m_lineupButton = pictureButton("ZJM117.png");
  m_lineupButton->setName("buzhen_btn");
  m_lineupButton->setPosition(613, 150);
  m_lineupButton->setZOrder(1);
  m_lineupButton->setPhaseListener(engine::TouchEventType::Ended,
                                   [](engine::Widget*) {
                                     PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3);
                                     SceneMgr::GetSingletonPtr()->changeSceneTo(SS_LineUp, false);
                                   },
                                   this);
  addWidget(m_lineupButton);

  m_left = pictureButton("ZJM115.png");
  m_left->setName("herolist_left");
  m_left->setFlipX(true);
  m_left->setPosition(27, 47);
  m_left->setPhaseListener(engine::TouchEventType::Ended, [this](engine::Widget*) { scrollTo(true); }, this);
  addWidget(m_left);
  m_right = pictureButton("ZJM115.png");
  m_right->setName("herolist_right");
  m_right->setPosition(613, 47);
  m_right->setPhaseListener(engine::TouchEventType::Ended, [this](engine::Widget*) { scrollTo(false); }, this);
  addWidget(m_right);

  // Comes last because it fills m_panel, which has to exist by then.
  updateUI();
  return true;
}

void HeroListMainLayer::onEnter() {
  engine::UILayer::onEnter();
  schedule(&HeroListMainLayer::showHeroRemind, kRemindInterval);
}

void HeroListMainLayer::scrollTo(bool left) {
  float inner = m_panel->getInnerContainerSize().width;
  float view = m_panel->getSize().width;
  // Content less than 2 wider than the view counts as fitting. The smallest strip, 541 against a
  // view of 540, therefore does not move.
  if (inner < view + 2) return;
  engine::Panel* container = m_panel->getInnerContainer();
  // The container sits at 0 for the left end and at a negative x for the right end: 540 - 972 =
  // -432 for the widest strip.
  float x = left ? 0 : view - inner;
  container->runAction(engine::MoveTo::create(0.1, engine::Point(x, container->getPositionY())));
}

void HeroListMainLayer::updateUI() {
  m_added = 0;
  PlayerRecord* record = PlayerRecord::peekInstance();
  m_heroCount = record ? record->GetHeroNum() : 0;
  int n = m_heroCount;
  // The 216 is room for two more cards of 108, the next slot and the renown card. Above 7 heroes
  // there is no slot card, so eight heroes and the renown card make 9 * 108 = 972. Up to 3 heroes
  // the strip holds five cards, just about the width of the view.
  float width = n <= 3 ? 541 : (n > 7 ? 972 : static_cast<float>(n) * kCardWidth + 216);
  m_panel->setInnerContainerSize(engine::Size(width, 242));

  for (int side = 0; side < 2; ++side) {
    engine::ImageView* strip = engine::ImageView::create("ZJM129_1.png");
    strip->setTextureRect(engine::Rect(0, 0, 1, 241));
    strip->setScale9Enabled(true);
    strip->setSize(engine::Size(640, 241));
    // These strips lie outside the cards and show when the list bounces past an end. The left one
    // covers -640 to 0; the right one starts at width - 1, overlapping the content by 1.
    strip->setPosition(side == 0 ? -320 : width + 319, 121);
    float dx = side == 0 ? 120 : -120;
    for (float dy : {-30.0f, 30.0f}) {
      engine::ImageView* stud = engine::ImageView::create("ZJM20.png");
      stud->setPosition(dx, dy);
      strip->addChild(stud, -1);
    }
    m_panel->addChild(strip);
  }
  m_adding = true;
  scheduleUpdate();
}

void HeroListMainLayer::stopAdding() {
  m_adding = false;
  unscheduleUpdate();
}

void HeroListMainLayer::addCard(HeroListItem* card) {
  // Cards start at 800, right of the 540 wide view, and slide to their column. Type and open level
  // have to be set by now, because a locked card builds its label when it enters.
  card->setPosition(800, 0);
  m_panel->addChild(card);
  card->runAction(engine::MoveTo::create(0.3, engine::Point(static_cast<float>(m_added) * kCardWidth, 0)));
}

// Handles one column per call. One hero gives hero, slot, renown and two fillers, stopping at k =
// 5; five heroes give five cards, slot and renown, stopping at k = 7; eight give eight cards and
// renown, stopping at k = 9.
void HeroListMainLayer::update(float) {
  if (!m_adding) return;
  const int n = m_heroCount;
  const int k = m_added;
  PlayerRecord* record = PlayerRecord::peekInstance();
  HeroListItem* card = nullptr;
  if (k < n) {
    Hero* hero = record ? record->getHeroByOrder(k + 1) : nullptr;
    if (hero) {
      card = HeroListItem::create();
      card->setHero(hero);
    }
  } else if (k == n) {
    card = HeroListItem::create();
    if (n > 7) {
      card->setType(HeroListItem::kRenown);
    } else {
      int level = record ? record->getLevel() : 1;
      // Open while the player's level allows more slots than there are heroes; without a record,
      // level 1 is assumed.
      bool open = n < GameEnable::HeroSlotNumByLevel(level);
      card->setOpenLevel(HeroListItem::slotOpenLevel(n));
      card->setType(open ? HeroListItem::kSlotOpen : HeroListItem::kSlotLocked);
    }
  } else if (k == n + 1) {
    if (n > 7) return stopAdding();
    card = HeroListItem::create();
    card->setType(HeroListItem::kRenown);
  } else {
    if (k > 4) return stopAdding();
    card = HeroListItem::create();
    card->setType(HeroListItem::kEmpty);
  }
  if (card) addCard(card);
  // Counts even when no hero was found, which leaves a gap; otherwise the same column would be
  // tried again every frame.
  ++m_added;
}

void HeroListMainLayer::showHeroRemind(float) {
  const int n = m_heroCount;
  float x = m_panel->getInnerContainer()->getPositionX();
  // Number of whole cards scrolled off to the left: with cards 108 wide, x = -250 gives 2, so card
  // 2 is the first one in view. The check below ends the call when the strip is pulled far to the
  // right, when only cards after the heroes are in view and when there are no heroes.
  int b = static_cast<int>(x / -kCardWidth);
  if (b < 0 || b >= n) return;
  // For n = 6, b = 2 and a random value of 0.5 this is 3 * 0.5 + 2 = 3.5, cut to 3. The index
  // counts from 0, hence the h + 1 for the order.
  int h = static_cast<int>((n - b - 1) * s_random() + b);
  PlayerRecord* record = PlayerRecord::peekInstance();
  Hero* hero = record ? record->getHeroByOrder(h + 1) : nullptr;
  if (!hero) return;
  hero->ConvertToString();
  std::vector<int> inactive;
  for (int i = 0; i < Hero::kFateFlags; ++i)
    if (!hero->GetFateEnabled(i)) inactive.push_back(i);
  if (inactive.empty()) return;
  // A random value of 0.37 gives 37, and with four inactive flags 37 % 4 = 1 picks the second.
  int pick = inactive[static_cast<size_t>(s_random() * 100) % inactive.size()];
  CDataManager* data = CDataManager::Instance();
  if (!data) return;
  std::vector<cFateItem> fates;
  data->GetFateByHero(hero->GetID(), fates);
  // There can be more flags than the hero has fates; a flag with no fate behind it ends the call
  // without a bubble.
  if (pick >= static_cast<int>(fates.size())) return;
  const cFateItem& fate = fates[static_cast<size_t>(pick)];
  int t = static_cast<int>(s_random() * 100) % 5;
  int p = fate.ids[0];
  int partners = 0;
  while (partners < cFateItem::kMaxIds && fate.ids[partners] >= 0) ++partners;

  const char* const(*keys)[5] = nullptr;
  std::string name;
  // The first ID alone decides which kind of sentence is used; a negative one is not looked up.
  const ItemKind kind = p >= 0 ? itemKindOf(p) : ItemKind::Other;
  if (kind == ItemKind::Souls) {
    keys = kHeroKeys;
    if (partners == 1)
      name = data->GetHeroName(p);
    else
      name = TextFormat::format(text("A447"), {data->GetHeroName(fate.ids[0]), data->GetHeroName(fate.ids[1])});
  } else if (kind == ItemKind::Skill) {
    keys = kSkillKeys;
    Skill skill;
    skill.SetID(p);
    name = skill.GetName();
  } else if (isEquipment(kind)) {
    keys = kEquipKeys;
    name = data->GetNameByID(p);
  }
  std::string plain, rich;
  if (keys) {
    plain = TextFormat::format(text(keys[0][t]), {name});
    rich = Helper::replaceSpace(TextFormat::format(text(keys[1][t]), {name}));
  }
  HeroRemind* bubble = HeroRemind::create();
  bubble->setContent(plain.c_str(), rich.c_str());
  // Uses the same column formula as addCard() and the same parent, so the bubble lines up with its
  // hero's card and scrolls with it.
  bubble->setPosition(static_cast<float>(h) * kCardWidth, 0);
  m_panel->addChild(bubble);
}
