/*
 * Plays a battle report back as a timed show; the hits come from the report and the rank decides
 * how many rounds follow and who wins the last one. setFightData() copies the report, lays out
 * both teams and queues the entrance, which leads through the passive effects to startRound1().
 * From there runFightAnimation() plays one event per call, and the end of each event calls it
 * again until the round is used up. Rounds one and two use cards in two rows, while the third is a
 * horse duel driven by its own record. The paths meet in fightOver(), which takes effect once and
 * waits for hits still under way unless the player skipped.
 */
#include "game/Scene/FightScene.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>
#include <cstdlib>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Net/DataContainer.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/cTables.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/TitleButton.h"
#include "game/Common/ToastLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/AnimationHelper.h"
#include "game/Layer/FightEnterLayer.h"
#include "game/Layer/FightHpBar.h"
#include "game/Layer/FightItemEnemy.h"
#include "game/Layer/FightItemSelf.h"
#include "game/Layer/FightRowLayer.h"
#include "game/Scene/SceneMgr.h"
#include "protobuf/game.pb.h"

namespace {

// Draw order given to an acting or struck card inside its row, so that it passes over its
// neighbours while it moves.
constexpr int kRaisedZ = 10;
// buildRows() divides by the same 0.9 when it works out the meeting heights, so the two must
// change together.
constexpr float kRowScale = 0.9f;
// Seconds between one entrance and the next, for cards and for the heads of the third round.
constexpr double kCardStep = 0.15;

std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

using screen::click;

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

// |rank| without overflow for the most negative value.
long rankSize(int rank) { return std::labs(static_cast<long>(rank)); }

// Odd positions belong to the enemy and even ones to the player: 3 is enemy, 4 is own. A negative
// odd number gives -1 as its remainder, so it is on neither side.
bool isEnemyPosition(int position) { return position % 2 == 1; }
bool isSelfPosition(int position) { return position >= 0 && position % 2 == 0; }
// Returns 0 for whatever is not an enemy position, negative ones included.
int sideOfPosition(int position) { return isEnemyPosition(position) ? 1 : 0; }

// The skill's row, or null.
const cSkillItem* skillRow(int id) {
  CDataManager* data = CDataManager::Instance();
  return data ? data->GetSkill(id) : nullptr;
}
// A skill with no row has star 0, which runFightAnimation() treats as a small skill.
int skillStar(int id) {
  const cSkillItem* row = skillRow(id);
  return row ? row->star : 0;
}
// Without a row the kind is 0, which is neither a passive nor one of the two kinds that deal
// damage in a big skill.
int skillKind(int id) {
  const cSkillItem* row = skillRow(id);
  return row ? row->effectType : 0;
}
// Both ends are included; the range must stay in step with the cases of passiveKindEffect().
bool isPassiveKind(int kind) { return kind >= 7002 && kind <= 7005; }

const char* passiveKindEffect(int kind) {
  switch (kind) {
    case 7002:
      return "fan_passive_type_attack";  // armature
    case 7003:
      return "fan_passive_type_defence";  // armature
    case 7004:
      return "fan_passive_type_life";  // armature
    case 7005:
      return "fan_passive_type_gas";  // armature
    default:
      return "";
  }
}

// The pattern must take exactly one int. A result longer than 63 characters is cut, not overrun.
std::string format(const char* pattern, int value) {
  char buf[64];
  snprintf(buf, sizeof buf, pattern, value);
  return buf;
}

// Runs fn on node after `delay` seconds.
void after(engine::Node* node, double delay, std::function<void()> fn) {
  // Without a node fn is never called, so a step that must happen needs a node that surely exists,
  // such as the scene itself.
  if (!node) return;
  node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(fn))));
}

// Removes the armature when its movement completes (or completes a loop).
void removeWhenDone(engine::Armature* armature) {
  // Null is accepted so that the result of playAnimation() can be passed in unchecked.
  if (!armature) return;
  armature->getAnimation()->setMovementEventCallFunc(
      [](engine::Armature* a, engine::MovementEventType type, const std::string&) {
        if (type == engine::MovementEventType::Start) return;
        // Cleared before the removal so that a later movement event cannot remove the armature a
        // second time.
        a->getAnimation()->setMovementEventCallFunc(nullptr);
        a->removeFromParent();
      });
}

}  // namespace

// Slots in row coordinates, two to a column: an even index is the upper one (y 180), an odd index
// the lower (y 0). The columns fill from the middle outwards, x 270, 442, 98, 614.
const engine::Point FightScene::fCardPos[FightScene::kSlots] = {
    engine::Point(270, 180), engine::Point(270, 0), engine::Point(442, 180), engine::Point(442, 0),
    engine::Point(98, 180),  engine::Point(98, 0),  engine::Point(614, 180), engine::Point(614, 0)};

// Shared by all fight scenes. It may be null, so each call through it is guarded.
FightScene::Listener* FightScene::s_listener = nullptr;

// What the third round keeps from its set-up to its finish.
struct FightScene::DuelRecord {
  // Copied from m_rank when the duel is set up; 1 or more means the player's side wins.
  int rank = 0;
  // Number of clashes already started; at 3 the duel goes on to its finish.
  int phase = 0;
  // Twice the summed force of the survivors, spent before their life in the first two clashes.
  int selfForce = 0;
  int enemyForce = 0;
  int selfLife = 0;
  int enemyLife = 0;
  // Null when the armature could not be made, so each use checks it. Each clash puts a new
  // armature here.
  engine::Armature* selfHorse = nullptr;
  engine::Armature* enemyHorse = nullptr;
  engine::Point selfPlace;
  engine::Point enemyPlace;
  FightHpBar* selfBar = nullptr;
  FightHpBar* enemyBar = nullptr;
};

FightScene* FightScene::create() { return engine::createAutoreleased<FightScene>(); }

FightScene::FightScene() { m_bShareLayers = false; }

FightScene::~FightScene() {
  // The caches are shared singletons, so this also drops what other screens have put there.
  // Armature data goes first, then unused frames, then the textures.
  engine::ArmatureDataManager::getInstance()->removeAll();
  engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
  engine::TextureCache::instance().removeAllTextures();
}

// Builds what does not depend on a battle. It has to succeed before setFightData(), which uses
// m_field and the two plates.
bool FightScene::init() {
  if (!SceneBase::init()) return false;
  engine::log("FightScene init begin ...");
  engine::TextureCache::instance().removeAllTextures();
  const engine::Size win = winSize();

  m_field = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("fight.json"));
  addChild(m_field);
  m_back = dynamic_cast<engine::ImageView*>(m_field->GetUIWidget("img_back"));
  if (m_back) m_back->loadTexture("PVE23_5.png");
  for (const char* name : {"txt_name_1", "txt_name_2", "txt_shengwang_1", "txt_shengwang_2"})
    if (auto* label = dynamic_cast<engine::LabelWidget*>(m_field->GetUIWidget(name)))
      label->setFontName("res/minijian.ttf");
  // The layout's own skip button is put out of use; the TitleButton made below takes its place.
  if (engine::Widget* skip = m_field->GetUIWidget("btn_skip")) {
    skip->setVisible(false);
    skip->setTouchEnabled(false);
  }
  if (engine::Widget* top = m_field->GetUIWidget("img_top")) ViewHelper::attachTo(top, ViewHelper::kAttachToTop);
  m_plateSelf = m_field->GetUIWidget("img_bottom");
  m_plateEnemy = m_field->GetUIWidget("img_bottom2");
  // The layout is drawn for a height of 960, so the enemy plate moves up by the rest: 176 on a
  // window 1136 high.
  if (m_plateEnemy) m_plateEnemy->setPositionY(m_plateEnemy->getPositionY() + (win.height - 960));

  // A tap on the background shows or hides the skip button, so without this picture the button
  // stays hidden.
  if (m_back) {
    m_back->setTouchEnabled(true);
    m_field->MapRelease("img_back", widget_selector(FightScene::onBackTouch), this);
  }

  m_skipButton = TitleButton::create();
  m_skipButton->loadTextures("Gy127.png", "Gy127.png");
  m_skipButton->setTitleText(text("A654"));
  m_skipButton->setTitleColor(engine::Color3B(166, 166, 166));
  // Not through addEvent: its item would hold the screen that holds the item.
  if (m_skipButton->getItem()) m_skipButton->getItem()->setCallback([this](engine::Ref* sender) { onSkip(sender); });
  m_skipButton->setPosition(engine::Point(win.width / 2 + 225, 61));
  // Hidden and disabled go together here and in onBackTouch().
  m_skipButton->setVisible(false);
  m_skipButton->setEnabled(false);
  m_field->addChild(m_skipButton, 100);

  // Shown by a normal attack and hidden again when runFightAnimation() is next called.
  m_fightMark = engine::Sprite::create("fj_01.png");
  if (m_fightMark) {
    m_fightMark->setVisible(false);
    if (m_back) {
      // Placed at the window's centre, in the picture's own space (children start at its anchor).
      m_fightMark->setPosition(engine::Point(win.width / 2, win.height / 2) - m_back->getPosition());
      m_back->addRenderer(m_fightMark, 1);
    } else {
      m_fightMark->setPosition(engine::Point(win.width / 2, win.height / 2));
      m_field->addChild(m_fightMark, 1);
    }
  }
  engine::log("FightScene init end ...");
  return true;
}

// ---- Entry contract ----------------------------------------------------------------------------

void FightScene::setFightData(const game::Battle* battle, bool freezeSkipClock, bool skipPossible, bool storyName) {
  m_skipPossible = skipPossible;
  if (!battle) {
    engine::log("FightScene: no battle given, playing an empty report");
    // The cast picks the report overload; a bare nullptr would fit both overloads equally well.
    // The rank is left as it was.
    setFightData(static_cast<const game::BattleReport*>(nullptr), freezeSkipClock, skipPossible, storyName);
    return;
  }
  setRankData(battle->rank());
  // A battle without a report is played as an empty one, which onEnter() ends at once.
  setFightData(battle->has_report() ? &battle->report() : &game::BattleReport::default_instance(), freezeSkipClock,
               skipPossible, storyName);
}

void FightScene::setFightData(const game::BattleReport* report, bool freezeSkipClock, bool skipPossible,
                              bool storyName) {
  engine::log("FightScene setFightData begin ...");
  // The first report stays for the life of the scene, since cards, soldier lists and the event
  // index all belong to it.
  if (m_report) {
    engine::log("FightScene: a fight is already set; the second one is ignored");
    return;
  }
  m_freezeSkipClock = freezeSkipClock;
  m_skipPossible = skipPossible;
  // A private copy, so the caller's report may go away while the playback is still running.
  m_report.reset(new game::BattleReport(report ? *report : game::BattleReport::default_instance()));
  // Working copies: their blood changes as hits land and the fallen are erased from them, while
  // m_report stays as it came. getHeadImageName() relies on that difference.
  m_selfSoldiers.assign(m_report->attack().soldiers().begin(), m_report->attack().soldiers().end());
  m_enemySoldiers.assign(m_report->defense().soldiers().begin(), m_report->defense().soldiers().end());

  // The rows must exist before layoutCards(true), which builds them itself only in later rounds.
  buildRows();

  m_selfRenown = m_report->attack().renown();
  m_enemyRenown = m_report->defense().renown();
  auto setLabel = [this](const char* name, const std::string& value, bool border) {
    auto* label = dynamic_cast<engine::LabelWidget*>(m_field->GetUIWidget(name));
    ENGINE_FOUND(label, "widget", name);
    label->setText(value);
    if (border) ViewHelper::addTextBorder(label);
  };
  setLabel("txt_shengwang_1", std::to_string(m_selfRenown), false);
  // An enemy renown below 1 is shown as empty text, while the player's own is written out even at
  // 0.
  setLabel("txt_shengwang_2", m_enemyRenown < 1 ? std::string() : std::to_string(m_enemyRenown), false);
  // Stays empty when it is no story fight and there is no player record.
  std::string selfName;
  if (storyName)
    selfName = text("J17");
  else if (PlayerRecord* record = PlayerRecord::peekInstance())
    selfName = record->getName();
  setLabel("txt_name_1", selfName, true);
  setLabel("txt_name_2", m_report->defense().name(), true);

  LoadingLayer::close();
  m_loading = false;
  // Starts the whole chain of delayed steps, so names and renown have to be in place by now.
  layoutCards(true);
  engine::log("FightScene setFightData end ...");
}

void FightScene::buildRows() {
  const engine::Size win = winSize();
  // The enemy row hangs from the top of the window: at height 960 its y is 582.2, and each further
  // unit of height lifts it by one.
  const engine::Point places[2] = {engine::Point(-45, 75), engine::Point(-45, win.height - 960 + 550 + 32.2f)};
  for (int side = 0; side < 2; ++side) {
    m_rows[side] = FightRowLayer::create();
    m_rows[side]->setPosition(places[side]);
    m_rows[side]->setScale(kRowScale);
    m_field->addChild(m_rows[side], 1);
  }
  // Height, in row coordinates, at which attacker and target meet. At window height 960 it is (480
  // - 75 - 71) / 0.9 = 371.1, which lies at 75 + 0.9 * 371.1 = 409 in the field.
  fCard_Pos_Y_1 = (static_cast<double>(win.height) / 2 - 75 - 71) / 0.9;
  // Taken off for an enemy card, because its row starts higher. At height 960 this is 507.2 / 0.9
  // = 563.6, so an enemy goes to -192.4 in its own row, again 409 in the field.
  fCard_Pos_Y_2 = (static_cast<double>(m_rows[1]->getPositionY()) - 75) / 0.9;
}

void FightScene::removeRows() {
  // By reference, so that the null lands in m_rows and not in a copy.
  for (FightRowLayer*& row : m_rows) {
    if (row) row->removeFromParent();
    row = nullptr;
  }
  // The lists hold plain pointers to children of the rows, so they must be emptied with them;
  // otherwise getCardByPosition() would hand out cards that are gone.
  m_selfCards.clear();
  m_enemyCards.clear();
}

// ---- Entering the stage --------------------------------------------------------------------------

void FightScene::onEnter() {
  engine::log("FightScene enter begin ...");
  SceneBase::onEnter();
  // The scene can be entered again after another screen covered it; the set-up below must run only
  // the first time.
  if (m_entered) return;
  m_entered = true;
  if (m_state == kStateSet) m_state = kStateEntered;
  scheduleUpdate();
  // Nothing would ever drive the playback without a round, so the fight ends here.
  if (!m_report || m_report->rounds_size() == 0) {
    engine::log("FightScene: the report has no rounds");
    fightOver();
    return;
  }
  if (PlayMusicMgr* music = PlayMusicMgr::GetSingletonPtr()) {
    if (DataContainer::getInstance()->getIsMusicBg())
      music->PlayMusicByType(1);
    else
      music->PauseMusic();
  }
  // A rank of 1 or -1 is the one that can lead to the horse duel.
  if (m_rank == -1 || m_rank == 1) {
    LoadingLayer::show(LoadingLayer::kLoadingNormal, 3.0f);
    m_loading = true;
  }
  if (engine::ParticleSystem* ash =
          engine::ParticleSystem::create(ResManager::GetSingletonPtr()->GetAnimationPath("ash.plist")))
    addChild(ash, 5);
  engine::log("FightScene enter end ...");
}

// Undoes the music choice of onEnter(), and leaves the player alone when background music is
// switched off.
void FightScene::onExit() {
  if (DataContainer::getInstance()->getIsMusicBg() && PlayMusicMgr::GetSingletonPtr())
    PlayMusicMgr::GetSingletonPtr()->PlayMusicByType(0);
  SceneBase::onExit();
}

// ---- Cards -----------------------------------------------------------------------------------------

void FightScene::layoutCards(bool firstRound) {
  LoadingLayer::close();
  // Survivors move up into new slots, so later rounds start from fresh rows and cards.
  if (!firstRound) {
    removeRows();
    buildRows();
  }
  for (int side = 0; side < 2; ++side) {
    std::vector<game::BattleSoldier>& soldiers = side == 0 ? m_selfSoldiers : m_enemySoldiers;
    std::vector<FightItemSelf*>& cards = side == 0 ? m_selfCards : m_enemyCards;
    // Soldiers past the eighth stay in the list without a card. Their hits still change their
    // blood, because onHeroDamage() looks up the soldier separately.
    if (soldiers.size() > static_cast<size_t>(kSlots))
      engine::log("FightScene: %s team has %zu soldiers; only %d fit the field", side == 0 ? "attack" : "defense",
                  soldiers.size(), kSlots);
    // Each row gets eight cards in any case. Those without a soldier are only scenery and are not
    // put into the card lists, so no look-up finds them.
    for (int i = 0; i < kSlots; ++i) {
      FightItemSelf* card = side == 0 ? FightItemSelf::create() : FightItemEnemy::create();
      // i ^ 1 swaps the two slots of a column: enemy 0 takes the lower slot and enemy 1 the upper.
      // The first of both teams thus stand on the sides that face each other.
      card->setPosition(fCardPos[side == 0 ? i : (i ^ 1)]);
      m_rows[side]->addChild(card);
      const size_t index = static_cast<size_t>(i);
      if (index < soldiers.size()) {
        const game::BattleSoldier& soldier = soldiers[index];
        card->setHeroData(&soldier);
        // Shrinks the head to a hundredth; runEnterAnimation() multiplies by 100 to find the full
        // size again, so the two must match.
        card->getHeadImg()->setScale(card->getHeadImg()->getScale() / 100);
        cards.push_back(card);
        // A negative position would otherwise make the delay too short or negative.
        const int position = std::max(0, soldier.position());
        // In the first round both cards of a column come together, the enemy three steps later:
        // enemy position 5 gives (2 + 4) * 0.15 = 0.9 s. Later rounds go slot by slot, so the last
        // of eight comes at 1.2 s.
        const double delay = firstRound ? (position / 2 + (side == 0 ? 1 : 4)) * kCardStep : (i + 1) * kCardStep;
        card->setOpacity(0);
        card->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.01)));
        if (side == 0)
          runSelfEnterAnimation(card, static_cast<float>(delay));
        else
          runEnemyEnterAnimation(card, static_cast<float>(delay));
      } else {
        // Empty slots show the faint pictures PVE62.png to PVE69.png, one for each slot index.
        card->getHeadImg()->loadTexture(format("PVE%d.png", i + 62));
        card->getHeadImg()->setOpacity(50);
      }
    }
  }
  // Index into the report's rounds. Only the first two rounds have cards, so there are just these
  // two cases.
  const int roundIndex = firstRound ? 0 : 1;
  if (m_report->rounds_size() > roundIndex) preloadDamage(roundIndex, firstRound);
  // Star light, passives and the start of round one belong to the first layout only;
  // onRound2Enter() goes on by itself.
  if (!firstRound) return;

  // The larger team sets the wait: with five cards it is 5 * 0.15 + 1.2 = 1.95 s.
  const size_t most = std::max(m_selfCards.size(), m_enemyCards.size());
  after(this, static_cast<double>(most) * kCardStep + 1.2, [this] {
    playStarLight();
    playAddBufAnimation();
  });
}

// Gives the cards the hits of the coming round in report order, before the first one is played. It
// must follow the filling of the card lists, since hits without a card are passed over.
void FightScene::preloadDamage(int roundIndex, bool firstRound) {
  for (const game::BattleEvent& event : m_report->rounds(roundIndex).events())
    for (const game::BattleFight& fight : event.fights()) {
      FightItemSelf* card = getCardByPosition(fight.position());
      if (!card) continue;
      int blood = fight.blood();
      // The first round can lack an enemy's blood. The constant then marks it as unknown, where
      // the field's default would look like a real value.
      if (firstRound && !fight.has_blood() && isEnemyPosition(fight.position())) blood = kUnknownEnemyLife;
      card->addDamageData(blood, fight.damage());
    }
}

void FightScene::playStarLight() {
  CDataManager* data = CDataManager::Instance();
  if (!data) return;
  for (const std::vector<FightItemSelf*>* cards : {&m_selfCards, &m_enemyCards})
    for (FightItemSelf* card : *cards) {
      const int type = card->getHeroType();
      // Only types 1 to 999 that reach at least 5 in the table get the light; the range is tested
      // first so that other numbers are not looked up.
      if (type < 1 || type > 999 || data->GetStartById(type) < 5) continue;
      if (engine::Armature* light = playAnimation(card->getHeadImg(), "fan_enter_light", false, engine::Point()))
        light->setAnchorPoint(engine::Point(0, 1));
    }
}

// Plays the passive skills of all cards side by side, then marks the side with more renown and
// starts round one.
void FightScene::playAddBufAnimation() {
  size_t mostPassives = 0;
  for (const std::vector<FightItemSelf*>* cards : {&m_selfCards, &m_enemyCards})
    for (FightItemSelf* card : *cards) {
      const game::BattleSoldier* soldier = getSoldierByPosition(card->getHeroPosition());
      // A fighter who comes in without blood is shown as dead and gets no passive effects.
      if (!soldier || soldier->blood() <= 0) {
        card->setHeroDead();
        continue;
      }
      // Counts passives only, so that other skills in between leave no gap in the timing.
      size_t k = 0;
      for (int skill : card->getHeroSkill()) {
        const int kind = skillKind(skill);
        if (!isPassiveKind(kind)) continue;
        // Text and effect run on separate beats: the second passive (k = 1) has its text at 1.625
        // s and its effect at 1.8 s.
        const double textAt = static_cast<double>(k) * 1.625;
        const double kindAt = static_cast<double>(k) * 1.3 + 0.5;
        after(card, textAt, [this, card, skill] {
          if (engine::Armature* a = playAnimation(card, format("fan_passive_text_%d", skill), false,
                                                  engine::Point(9, 108))) {
            a->setAnchorPoint(engine::Point(0, 1));
            removeWhenDone(a);
          }
        });
        after(card, kindAt, [this, card, kind] {
          engine::Armature* a = playAnimation(card, passiveKindEffect(kind), false, engine::Point(52, 88));
          // The effect is taken away after a fixed 1.1 s, whereas the text above goes when its
          // movement ends.
          if (a) a->runAction(engine::Sequence::create(engine::DelayTime::create(1.1), engine::RemoveSelf::create()));
        });
        ++k;
      }
      mostPassives = std::max(mostPassives, k);
    }

  // The card with the most passives sets the wait for both teams: two of them give 2.6 s, none
  // gives no wait.
  after(this, static_cast<double>(mostPassives) * 1.3, [this] {
    // A tie goes to the player. This only chooses the plate that carries the mark; the order of
    // attacks comes from the report.
    const bool enemyFirst = m_selfRenown < m_enemyRenown;
    engine::Widget* plate = enemyFirst ? m_plateEnemy : m_plateSelf;
    engine::Sprite* mark = plate ? engine::Sprite::create("PVE29.png") : nullptr;
    if (mark) {
      mark->setPosition(enemyFirst ? engine::Point(-15, 160) : engine::Point(15, 160));
      if (enemyFirst) mark->setRotation(180);
      mark->setScale(3.0f);
      plate->addRenderer(mark, 5);
      mark->runAction(engine::ScaleTo::create(0.5, 1.0f));
    }
    // Matches the 0.5 s in which the mark shrinks, and runs even if there is no plate or picture,
    // so that round one always follows.
    after(this, 0.5, [this] { startRound1(); });
  });
}

void FightScene::runSelfEnterAnimation(FightItemSelf* card, float delay) { runEnterAnimation(card, delay, false); }

void FightScene::runEnemyEnterAnimation(FightItemSelf* card, float delay) { runEnterAnimation(card, delay, true); }

void FightScene::runEnterAnimation(FightItemSelf* card, float delay, bool enemy) {
  if (!card) return;
  after(card, delay, [this, card, enemy] {
    engine::ImageView* pic = card->getHeadImg();
    // Takes back the hundredth set by layoutCards(): 0.01 becomes 1.
    const float s = pic->getScale() * 100;
    if (enemy)
      AnimationHelper::getInstance()->playEnterBomb(card, 0);
    else
      playAnimation(card, "fan_enter_heart", false, card->getFrame()->getPosition());
    // s is both the wait in seconds and the final scale: with s = 1 the head appears after 1 s,
    // grows to 1, dips to 0.9 and settles at 1. The fade-in comes first, while the picture is
    // still tiny.
    pic->runAction(engine::Sequence::create(engine::DelayTime::create(s), engine::FadeIn::create(0.01),
                                            engine::ScaleTo::create(0.2, s), engine::ScaleTo::create(0.05, s - 0.1f),
                                            engine::ScaleTo::create(0.05, s)));
  });
}

// Null is allowed, since callers pass the result of a look-up. Any type other than the two "on"
// values switches the light off.
void FightScene::SetCardMoveLight(FightItemSelf* card, int type) {
  if (!card) return;
  switch (type) {
    case kSelfLightOn:
    case kEnemyLightOn: {
      card->getMoveLight()->setVisible(true);
      engine::Armature* light = playAnimation(card, "card_move_effect", "card_move_effect", 0, 0, false, false,
                                              type == kSelfLightOn ? engine::Point(49, -55) : engine::Point(49, 220));
      if (light) {
        // Behind the card's own parts, so that the glow shows only around it.
        light->setZOrder(-1);
        if (type == kEnemyLightOn) light->setRotation(180);
        removeWhenDone(light);
      }
      break;
    }
    default:
      card->getMoveLight()->setVisible(false);
      break;
  }
}

// ---- Round driver ------------------------------------------------------------------------------------

void FightScene::startRound1() {
  // The delayed steps still arrive after the fight has ended, for instance by a skip; this test,
  // repeated in the other steps, stops them.
  if (m_over) return;
  if (m_report->rounds_size() == 0) {
    fightOver();
    return;
  }
  m_round = 1;
  m_state = kStateRound1;
  m_eventIndex = 0;
  if (s_listener) s_listener->onFightRound(*this, 1);
  runFightAnimation();
  // Skipping becomes possible only once the first event is under way, never during the entrance.
  m_skipArmed = true;
}

// Takes one step of the playback and returns. The event it starts must call back exactly once when
// it is done: no call would stall the fight, and two would play events over each other.
void FightScene::runFightAnimation() {
  if (m_over) return;
  // The light of the last actor goes off here, because the event that lit it does not do so
  // itself.
  if (m_lastActor >= 0) {
    FightItemSelf* previous = getCardByPosition(m_lastActor);
    SetCardMoveLight(previous, isEnemyPosition(m_lastActor) ? kEnemyLightOff : kSelfLightOff);
    m_lastActor = -1;
  }
  if (m_fightMark) m_fightMark->setVisible(false);

  // m_round counts from 1, the report's rounds from 0.
  const int roundIndex = m_round - 1;
  if (roundIndex >= 0 && roundIndex < m_report->rounds_size()) {
    const game::BattleRound& round = m_report->rounds(roundIndex);
    if (round.events_size() == 0 && m_eventIndex == 0) engine::log("FightScene: round %d has no events", m_round);
    if (m_eventIndex < round.events_size()) {
      // Moved on before the event plays, so that the next call finds the next event.
      const game::BattleEvent& event = round.events(m_eventIndex++);
      m_lastActor = event.position();
      if (s_listener) s_listener->onFightEvent(*this, event);
      // Skill type 0 is a plain attack. Otherwise the star decides: up to 3 is small, 4 and more
      // is big.
      if (event.skill_type() == 0)
        runNormalFightAnimation(event);
      else if (skillStar(event.skill_type()) < 4)
        runSmallFightAnimation(event);
      else
        runBigFightAnimation(event);
      return;
    }
  }
  // The size of the rank tells how many rounds there are: 3 ends after round one, 2 after round
  // two, and 1 or 0 goes on to the duel. Rank -2 gives 4 - 2 = 2, so round one leads on and round
  // two does not.
  if (m_round >= 1 && m_round < 4 - rankSize(m_rank)) {
    m_eventIndex = 0;
    if (m_round == 1) {
      after(this, 0.3, [this] { playRound2EnterAnimation(); });
    } else {
      // The duel covers the field and has no use for the two plates.
      if (m_plateSelf) m_plateSelf->setVisible(false);
      if (m_plateEnemy) m_plateEnemy->setVisible(false);
      after(this, 0.3, [this] { playRound3EnterAnimation(); });
    }
    return;
  }
  fightOver();
}

void FightScene::playRound2EnterAnimation() {
  if (m_over) return;
  // The rank asked for this round, but the report is a separate source and may not hold it.
  if (m_report->rounds_size() < 2) {
    engine::log("FightScene: the result asks for round 2 but the report has %d round(s)", m_report->rounds_size());
    fightOver();
    return;
  }
  showRoundBanner(2, [this] { onRound2Enter(); });
}

void FightScene::showRoundBanner(unsigned round, std::function<void()> then) {
  FightEnterLayer* banner = FightEnterLayer::create();
  banner->setRoundNum(round);
  addChild(banner, 50);
  // The listener hears of the round when the banner appears, before the new cards or the duel
  // exist.
  if (s_listener) s_listener->onFightRound(*this, static_cast<int>(round));
  after(this, FightEnterLayer::kLifetime, std::move(then));
}

// Keeps the survivors in order. With index 1 gone, index 2 moves to slot 1, yet its position
// number is unchanged, so the report's events still find it. Pointers returned by soldierAt() do
// not outlive this call.
void FightScene::dropFallen() {
  for (std::vector<game::BattleSoldier>* soldiers : {&m_selfSoldiers, &m_enemySoldiers})
    soldiers->erase(std::remove_if(soldiers->begin(), soldiers->end(),
                                   [](const game::BattleSoldier& s) { return s.blood() <= 0; }),
                    soldiers->end());
}

void FightScene::onRound2Enter() {
  if (m_over) return;
  m_round = 2;
  m_state = kStateRound2;
  // Must come before layoutCards(), which gives slots by list index and would otherwise make cards
  // for the dead.
  dropFallen();
  // The last actor's card goes with the old rows, so there is no light left to switch off.
  m_lastActor = -1;
  layoutCards(false);
  // Slightly more than the 1.2 s after which the eighth card begins to enter.
  after(this, 1.5, [this] { runFightAnimation(); });
}

void FightScene::fightOver() {
  if (m_over) return;
  // The last event can finish before its damage is applied. The end is then put off and the last
  // hit calls back here; a skip does not wait.
  if (m_hitsInFlight > 0 && !m_skipping) {
    m_endAfterHits = true;
    return;
  }
  // Set before the listener and the scene manager are called, so that a call coming back in here
  // returns at once.
  m_over = true;
  m_state = kStateEnded;
  engine::log("FightScene fight over, rank %d", m_rank);
  if (s_listener) s_listener->onFightEnd(*this, m_rank);
  SceneMgr* mgr = SceneMgr::GetSingletonPtr();
  // Only the current screen may be popped; otherwise another screen would be closed in its place.
  if (mgr->getCurrentScene() == this)
    mgr->PopState(true);
  else
    engine::log("FightScene: the fight ended while it was not the current screen");
}

// ---- Skipping ----------------------------------------------------------------------------------------

void FightScene::UpdateScene(float dt) {
  if (!m_skipPossible || m_over) return;
  // With a frozen clock the button never lights up through waiting.
  if (!m_freezeSkipClock) m_skipClock += dt;
  // m_skipLit lets the pictures be changed once rather than on each frame.
  if (m_skipClock >= kSkipAfter && m_skipArmed && !m_skipLit) {
    m_skipLit = true;
    m_skipButton->loadTextureNormal("Gy124.png");
    m_skipButton->loadTexturePressed("Gy128.png");
    m_skipButton->setTitleColor(engine::Color3B(255, 255, 0));
  }
}

// True when a tap on the button would end the fight: the conditions of onSkip() plus a button that
// can be seen and pressed.
bool FightScene::isSkipActive() const {
  return m_skipButton->isVisible() && m_skipButton->isEnabled() && !m_skipForbidden && m_skipPossible &&
         m_skipClock > kSkipAfter && m_skipArmed && !m_over;
}

void FightScene::onBackTouch(engine::Ref*) {
  const bool show = !m_skipButton->isVisible();
  m_skipButton->setVisible(show);
  m_skipButton->setEnabled(show);
}

void FightScene::onSkip(engine::Ref*) {
  click();
  // Tested before the clock, so the player gets the notice even when it is still too early to
  // skip.
  if (m_skipForbidden) {
    ToastLayer::show(text("A228"));
    return;
  }
  if (m_skipPossible && m_skipClock > kSkipAfter && m_skipArmed) {
    m_skipButton->setEnabled(false);
    engine::log("FightScene: skipped");
    // Must be set before fightOver(), which would otherwise wait for the hits in flight.
    m_skipping = true;
    fightOver();
  }
}

// ---- Look-ups ------------------------------------------------------------------------------------------

FightItemSelf* FightScene::getCardByPosition(int position) const {
  const std::vector<FightItemSelf*>* cards = nullptr;
  if (isEnemyPosition(position))
    cards = &m_enemyCards;
  else if (isSelfPosition(position))
    cards = &m_selfCards;
  // A negative position belongs to neither team.
  if (!cards) return nullptr;
  for (FightItemSelf* card : *cards)
    if (card->getHeroPosition() == position) return card;
  return nullptr;
}

const game::BattleSoldier* FightScene::getSoldierByPosition(int position) const {
  // Shares the search with soldierAt(); nothing is changed, and the result is const again.
  return const_cast<FightScene*>(this)->soldierAt(position);
}

game::BattleSoldier* FightScene::soldierAt(int position) {
  // sideOf() would send a negative position to the player's list, so it is refused here first.
  if (!isEnemyPosition(position) && !isSelfPosition(position)) return nullptr;
  for (game::BattleSoldier& soldier : sideOf(position))
    if (soldier.position() == position) return &soldier;
  return nullptr;
}

std::vector<game::BattleSoldier>& FightScene::sideOf(int position) {
  return isEnemyPosition(position) ? m_enemySoldiers : m_selfSoldiers;
}

// Searches the untouched report and not the working lists, so a fighter is found even after
// dropFallen().
std::string FightScene::getHeadImageName(int position) const {
  if (!m_report) return std::string();
  const game::BattleTeam& team = isEnemyPosition(position) ? m_report->defense() : m_report->attack();
  for (const game::BattleSoldier& soldier : team.soldiers()) {
    if (soldier.position() != position) continue;
    const int type = soldier.card_type();
    // Types below 8000 are named through a Hero, those from 8000 up through the table: 7999 takes
    // the first way, 8000 the second.
    if (type < 8000) {
      Hero hero;
      hero.SetID(type);
      return hero.GetHeadImageName();
    }
    CDataManager* data = CDataManager::Instance();
    return data ? data->GetImageSById(type) : std::string();
  }
  return std::string();
}

// ---- Armatures -----------------------------------------------------------------------------------------

engine::Armature* FightScene::playAnimation(engine::Widget* widget, const std::string& name, bool mirror,
                                            const engine::Point& point) {
  // Takes the effect's name for both its file and its armature, and returns null when there is no
  // widget or no armature. The widget holds the result, so callers keep the pointer only as long
  // as it stays attached.
  if (!widget) return nullptr;
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
      ResManager::GetSingletonPtr()->GetAnimationPath(name + ".ExportJson"));
  engine::Armature* armature = engine::Armature::create(name);
  if (!armature) return nullptr;
  armature->getAnimation()->playWithIndex(0, 10000, -1);
  armature->setPosition(point);
  if (mirror) armature->setScaleX(-1);
  widget->addRenderer(armature, AnimationHelper::kEffectZOrder);
  return armature;
}

// For nodes in general, and for effects that need another file name, movement index or looping.
// The unnamed int is ignored.
engine::Armature* FightScene::playAnimation(engine::Node* node, const std::string& file,
                                            const std::string& armatureName, int, int index, bool loop, bool mirror,
                                            const engine::Point& point) {
  if (!node) return nullptr;
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
      ResManager::GetSingletonPtr()->GetAnimationPath(file + ".ExportJson"));
  engine::Armature* armature = engine::Armature::create(armatureName);
  if (!armature) return nullptr;
  armature->getAnimation()->playWithIndex(index, 10000, loop ? 10 : -1);
  armature->setPosition(point);
  if (mirror) armature->setScaleX(-1);
  // A widget takes the armature as a renderer, here at order 0 and not at kEffectZOrder as in the
  // overload above.
  if (auto* widget = dynamic_cast<engine::Widget*>(node))
    widget->addRenderer(armature, 0);
  else
    node->addChild(armature);
  return armature;
}

engine::Armature* FightScene::playAnimation(engine::Node* node, const std::string& name, bool mirror,
                                            const engine::Point& point) {
  return playAnimation(node, name, name, 0, 0, false, mirror, point);
}

// ---- Events --------------------------------------------------------------------------------------------

void FightScene::logBadEvent(const game::BattleEvent& event, const char* what) {
  // The index has already moved on, so the first event of a round is logged as event 1.
  engine::log("FightScene: round %d event %d: %s (position %d)", m_round, m_eventIndex, what, event.position());
}

// Stands in for the closing call of an actor who has no card, so that the playback goes on.
void FightScene::continueAfter(double seconds) {
  after(this, seconds, [this] { runFightAnimation(); });
}

void FightScene::runNormalFightAnimation(const game::BattleEvent& event) {
  FightItemSelf* actor = getCardByPosition(event.position());
  const bool enemyActor = isEnemyPosition(event.position());
  if (actor) {
    if (m_fightMark) m_fightMark->setVisible(true);
    actor->getParent()->reorderChild(actor, kRaisedZ);
    // Brings both cards to the same height on screen although their rows start at different ones;
    // see buildRows().
    const float y = static_cast<float>(fCard_Pos_Y_1 - sideOfPosition(event.position()) * fCard_Pos_Y_2);
    const float sign = enemyActor ? -1.0f : 1.0f;
    // Remembered because the first move goes to a fixed point; the last step brings the card back
    // here exactly.
    const engine::Point home = actor->getPosition();
    // The steps between the two fixed points cancel out (-30 + 120 - 90 = 0). Together they take
    // 2.875 s, and the last one starts the next event.
    actor->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.125, engine::Point(enemyActor ? 614 : 98, y)), engine::DelayTime::create(0.5),
        engine::MoveBy::create(0.125, engine::Point(-30 * sign, 0)),
        engine::MoveBy::create(0.065, engine::Point(120 * sign, 0)), engine::DelayTime::create(0.5),
        engine::MoveBy::create(0.03, engine::Point(-90 * sign, 0)), engine::DelayTime::create(1.5),
        engine::MoveTo::create(0.03, home), engine::CallFunc::create([this] { runFightAnimation(); })));
    SetCardMoveLight(actor, enemyActor ? kEnemyLightOn : kSelfLightOn);
  } else {
    logBadEvent(event, "no fighter for the actor");
    continueAfter(kNormalEventTime);
  }
  if (event.fights_size() == 0) return;
  // A plain attack plays its first hit only.
  const game::BattleFight& first = event.fights(0);
  // 1.315 s is 0.125 + 1.19, the moment at which the target below shows the blow. It is called
  // before the target is looked up, so the soldier loses blood even without a card.
  runDamageAnimation(first, 1.315f);
  FightItemSelf* target = getCardByPosition(first.position());
  if (!target) return;
  target->getParent()->reorderChild(target, kRaisedZ);
  const engine::Point home = target->getPosition();
  const float y = static_cast<float>(fCard_Pos_Y_1 - sideOfPosition(first.position()) * fCard_Pos_Y_2);
  // Also 2.875 s in all, so the target is home when the actor is and the next event finds both in
  // place.
  target->runAction(engine::Sequence::create(
      engine::MoveTo::create(0.125, engine::Point(isEnemyPosition(first.position()) ? 614 : 98, y)),
      engine::DelayTime::create(1.19), engine::CallFunc::create([target, enemyActor] {
        AnimationHelper::getInstance()->playSkillAnimation(target, 1, enemyActor, engine::Point(40, 80));
      }),
      engine::DelayTime::create(1.53), engine::MoveTo::create(0.03, home)));
}

void FightScene::runSmallFightAnimation(const game::BattleEvent& event) {
  // The step below runs later, so it carries its own copy of the event.
  const game::BattleEvent copy = event;
  FightItemSelf* actor = getCardByPosition(event.position());
  if (!actor) logBadEvent(event, "no fighter for the actor");
  // Without an actor the scene carries the wait, and the texts and hits still play.
  engine::Node* carrier = actor ? static_cast<engine::Node*>(actor) : this;
  after(carrier, 0.1, [this, copy, actor] {
    const engine::Size win = winSize();
    const int id = copy.skill_type();
    const bool enemySide = isEnemyPosition(copy.position());

    engine::Layer* panel = engine::Layer::create();
    panel->setContentSize(engine::Size(640, 100));
    panel->setPosition(engine::Point(0, win.height / 2 - 480 + 430));
    addChild(panel, 40);
    const int star = skillStar(id);
    // Only stars 1 and 2 have a wave; other small skills show just text and head.
    if (star == 1 || star == 2)
      removeWhenDone(playAnimation(panel, star == 1 ? "fan_wave_white" : "fan_wave_green", enemySide,
                                   engine::Point(320, 50)));
    removeWhenDone(playAnimation(panel, format("fan_small_text_%d", id), false,
                                 enemySide ? engine::Point(120, 50) : engine::Point(320, 50)));
    if (engine::Sprite* head = engine::Sprite::create("res/" + getHeadImageName(copy.position()))) {
      head->setPosition(enemySide ? engine::Point(470, 50) : engine::Point(170, 50));
      panel->addChild(head, 99);
      head->runAction(engine::Sequence::create(
          engine::DelayTime::create(0.2), engine::MoveBy::create(0.5, engine::Point(enemySide ? -100 : 100, 0))));
    }
    // Skill 1003 borrows the picture of 1012 here; its text and its bomb keep their own number.
    const int thrown = id == 1003 ? 1012 : id;
    // The panel is gone after 1.0 s and takes with it what is still attached.
    panel->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.8), engine::CallFunc::create([this, panel, thrown, enemySide] {
          playAnimation(panel, format("fan_small_skill_%d", thrown), enemySide, engine::Point(320, 50));
        }),
        engine::DelayTime::create(0.2), engine::RemoveSelf::create()));

    // Moment of the hit: 0.8 s without an actor and 0.88 s with one, plus 0.3 s when there is a
    // target card, so 1.18 s in the usual case.
    double t = 0.8;
    if (actor) {
      actor->getParent()->reorderChild(actor, kRaisedZ);
      const float sign = enemySide ? -1.0f : 1.0f;
      // Moves up and down only and adds up to zero. It lasts 1.41 s and then starts the next
      // event.
      actor->runAction(engine::Sequence::create(
          engine::MoveBy::create(0.125, engine::Point(0, -30 * sign)),
          engine::MoveBy::create(0.065, engine::Point(0, 120 * sign)), engine::DelayTime::create(1.19),
          engine::MoveBy::create(0.03, engine::Point(0, -90 * sign)),
          engine::CallFunc::create([this] { runFightAnimation(); })));
      // ScaleBy multiplies the current scale: with s = 1 the card grows by 1.2 and then by 1 /
      // 1.2, which brings it back to 1.
      const float s = actor->getScale();
      actor->runAction(engine::Sequence::create(engine::ScaleBy::create(0.19, s * 1.2f), engine::DelayTime::create(0.93),
                                                engine::ScaleBy::create(0.03, s / 1.2f)));
      SetCardMoveLight(actor, enemySide ? kEnemyLightOn : kSelfLightOn);
      t = 0.88;
    } else {
      // 0.1 s has already been spent in the outer wait.
      continueAfter(kSmallEventTime - 0.1);
    }
    if (copy.fights_size() == 0) return;
    const game::BattleFight& first = copy.fights(0);
    if (FightItemSelf* target = getCardByPosition(first.position())) {
      target->getParent()->reorderChild(target, kRaisedZ);
      t += 0.3;
      // Skill 1013 has no bomb, but its damage below still counts.
      if (id != 1013)
        after(target, t, [this, target, id] {
          removeWhenDone(playAnimation(target, format("fan_small_bomb_%d", id), false, engine::Point()));
        });
    }
    // Uses the same t as the bomb, so that both start together.
    runDamageAnimation(first, static_cast<float>(t));
  });
}

void FightScene::runBigFightAnimation(const game::BattleEvent& event) {
  const game::BattleEvent copy = event;
  FightItemSelf* actor = getCardByPosition(event.position());
  const bool enemySide = isEnemyPosition(event.position());
  if (actor) {
    actor->getParent()->reorderChild(actor, kRaisedZ);
    const float sign = enemySide ? -1.0f : 1.0f;
    // Lasts 5.72 s, as does the scaling below, and its last step starts the next event. The text,
    // skill and damage steps further down hang on the scene, so they also run when there is no
    // actor.
    actor->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.125, engine::Point(0, -30 * sign)),
        engine::MoveBy::create(0.065, engine::Point(0, 120 * sign)), engine::DelayTime::create(5.5),
        engine::MoveBy::create(0.03, engine::Point(0, -90 * sign)),
        engine::CallFunc::create([this] { runFightAnimation(); })));
    const float s = actor->getScale();
    actor->runAction(engine::Sequence::create(engine::ScaleBy::create(0.19, s * 1.2f), engine::DelayTime::create(5.5),
                                              engine::ScaleBy::create(0.03, s / 1.2f)));
    SetCardMoveLight(actor, enemySide ? kEnemyLightOn : kSelfLightOn);
  } else {
    logBadEvent(event, "no fighter for the actor");
    continueAfter(kBigEventTime);
  }
  const int id = copy.skill_type();
  const int kind = skillKind(id);
  // 0.19 s is the end of the actor's lunge, 0.125 + 0.065. Only kinds 7000 and 7001 have a text.
  after(this, 0.19, [this, id, kind] {
    const engine::Size win = winSize();
    const char* pattern = kind == 7000 ? "fan_single_text_%d" : kind == 7001 ? "fan_group_text_%d" : nullptr;
    if (pattern)
      removeWhenDone(playAnimation(this, format(pattern, id), false, engine::Point(win.width / 2, win.height / 2)));
  });
  after(this, 1.69, [this, id, enemySide] {
    engine::Layer* layer = engine::Layer::create();
    addChild(layer, 40);
    AnimationHelper::getInstance()->playSkillAnimation(layer, id, enemySide, engine::Point());
    // The layer leaves at 1.69 + 3.0 = 4.69 s, before the actor's closing step at 5.72 s.
    layer->runAction(engine::Sequence::create(engine::DelayTime::create(3.0), engine::RemoveSelf::create()));
  });
  after(this, 1.89, [this, copy, kind] {
    if (copy.fights_size() == 0) return;
    // 7000 strikes the first target only, 7001 each one in the event. For any other kind no hit is
    // played and no blood changes.
    if (kind == 7000)
      runDamageAnimation(copy.fights(0), 0.19f);
    else if (kind == 7001)
      for (const game::BattleFight& fight : copy.fights()) runDamageAnimation(fight, 0.19f);
  });
}

void FightScene::runDamageAnimation(const game::BattleFight& fight, float delay) {
  if (FightItemSelf* card = getCardByPosition(fight.position()))
    card->runDamageAnimation(delay, fight.blood(), fight.damage());
  const game::BattleFight copy = fight;
  // Counted even for a hit without a card. Each raise has its own lowering below, so the count
  // returns to 0.
  ++m_hitsInFlight;
  after(this, static_cast<double>(delay) + 0.5, [this, copy] {
    --m_hitsInFlight;
    // Applied before the end is tested, so the listener hears of a last death before it hears that
    // the fight is over.
    onHeroDamage(copy);
    if (m_endAfterHits && m_hitsInFlight == 0) fightOver();
  });
}

void FightScene::onHeroDamage(const game::BattleFight& fight) {
  game::BattleSoldier* soldier = soldierAt(fight.position());
  // Worked out from the hit's own blood, not from what was left before: 120 - 150 gives -30, which
  // dropFallen() counts as fallen.
  if (soldier) soldier->set_blood(fight.blood() - fight.damage());
  // A death is told as the player sees it: by the card when there is one.
  const FightItemSelf* card = getCardByPosition(fight.position());
  const bool dead = card ? card->isDead() : (soldier && soldier->blood() <= 0);
  // insert() reports success only the first time, so later hits on the same position tell no
  // second death. The position is noted even when no listener is set.
  if (dead && m_toldDeaths.insert(fight.position()).second && s_listener)
    s_listener->onFightDeath(*this, fight.position());
}

// ---- Third round -----------------------------------------------------------------------------------------

void FightScene::playRound3EnterAnimation() {
  if (m_over) return;
  if (rankSize(m_rank) >= 2) {
    fightOver();
    return;
  }
  showRoundBanner(3, [this] { playThirdRoundAnimation(); });
}

void FightScene::playThirdRoundAnimation() {
  if (m_over) return;
  m_round = 3;
  m_state = kStateRound3;
  // No card exists from here on; the duel draws on a layer of its own.
  removeRows();
  const engine::Size win = winSize();
  const float w = win.width, h = win.height;
  m_duelLayer = engine::ColorLayer::create(engine::Color4B(50, 50, 50, 100), w, h);
  m_field->addChild(m_duelLayer, 20);
  if (engine::Sprite* sign = engine::Sprite::create("PVE30.png")) {
    sign->setPosition(engine::Point(w / 2, 0.6f * h));
    m_duelLayer->addChild(sign);
  }
  // Only survivors show their heads here, and only they add to the forces summed up later.
  dropFallen();

  // Heads stand four to a column, so more than four soldiers do not raise the top any further.
  const size_t most = std::min<size_t>(4, std::max(m_selfSoldiers.size(), m_enemySoldiers.size()));
  // With height 960 and three survivors this is 576 + 270 = 846, which puts the first head at 801
  // and the third at 621.
  const int top = static_cast<int>(0.6f * h + static_cast<float>(most) * 90);
  for (int side = 0; side < 2; ++side) {
    const std::vector<game::BattleSoldier>& soldiers = side == 0 ? m_selfSoldiers : m_enemySoldiers;
    const float dir = side == 0 ? -1.0f : 1.0f;
    const int firstX = static_cast<int>(w / 2 + dir * 100);
    for (size_t i = 0; i < soldiers.size(); ++i) {
      engine::Sprite* head = engine::Sprite::create("res/" + getHeadImageName(soldiers[i].position()));
      if (!head) continue;
      // Index 5 stands in column 1, row 1; further columns lie further out from the middle.
      const float column = static_cast<float>(i / 4), row = static_cast<float>(i % 4);
      const engine::Point place(static_cast<float>(firstX) + dir * 100 * column,
                                static_cast<float>(top) - 45 - 90 * row);
      head->setScale(0.75f);
      // Starts 400 further out on its own side and slides in to its place.
      head->setPosition(place + engine::Point(dir * 400, 0));
      m_duelLayer->addChild(head);
      head->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<double>(i + 1) * kCardStep),
                                               engine::MoveTo::create(0.3, place)));
    }
  }
  // Called at once, so the horses run across while the heads are still sliding in.
  onRound3EnterOver();
}

void FightScene::onRound3EnterOver() {
  const engine::Size win = winSize();
  engine::ColorLayer* track = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 255), 640, 300);
  track->setPosition(engine::Point(0, win.height / 2));
  m_duelLayer->addChild(track);
  if (engine::Armature* run = playAnimation(track, "JnAn_ma_paorun2", false, engine::Point(-100, 200))) {
    run->setScale(0.8f);
    run->runAction(engine::MoveTo::create(1.5, engine::Point(win.width + 100, 200)));
  }
  // This overload is needed for looping, so that the horse keeps galloping for the whole run.
  if (engine::Armature* back = playAnimation(track, "JnAn_ma_paoyou", "JnAn_ma_paoyou", 0, 0, true, false,
                                             engine::Point(win.width + 100, 100))) {
    // The negative width turns the horse round, as it runs from right to left.
    back->setScaleX(-0.8f);
    back->setScaleY(0.8f);
    back->runAction(engine::MoveTo::create(1.5, engine::Point(-100, 100)));
  }
  // 1.5 s is also the length of both runs. Removing the track takes the two horses with it, and
  // the duel starts right after.
  track->runAction(engine::Sequence::create(engine::DelayTime::create(1.5), engine::CallFunc::create([this, track] {
                                              track->removeFromParent();
                                              onFlyHorseEnterOver();
                                            })));
}

void FightScene::onFlyHorseEnterOver() {
  const engine::Size win = winSize();
  const float w = win.width, h = win.height;
  // Shared, because each delayed step of the duel holds on to it; it goes when the last of them is
  // done.
  auto duel = std::make_shared<DuelRecord>();
  duel->rank = m_rank;

  duel->selfBar = FightHpBar::create();
  duel->selfBar->setPosition(engine::Point(152, h / 2));
  m_duelLayer->addChild(duel->selfBar, 2);
  duel->enemyBar = FightHpBar::create();
  duel->enemyBar->setPosition(engine::Point(122, h / 2));
  // Mirrored, so that both bars run towards the middle from their own sides.
  duel->enemyBar->setScaleX(-1);
  m_duelLayer->addChild(duel->enemyBar, 2);

  struct Glow {
    engine::Color3B colour;
    float x;
    float turn;
  };
  for (const Glow& g : {Glow{engine::Color3B(255, 0, 0), 200, 60}, Glow{engine::Color3B(0, 0, 255), w - 200, -60}}) {
    engine::Sprite* glow = engine::Sprite::create(ResManager::GetSingletonPtr()->GetAnimationPath("baise_glow.png"));
    if (!glow) continue;
    glow->setColor(g.colour);
    glow->setPosition(engine::Point(g.x, 0.3f * h));
    m_duelLayer->addChild(glow, 1);
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0, g.turn)));
  }

  duel->selfPlace = engine::Point(320, 0.4f * h + 180);
  duel->enemyPlace = engine::Point(w - 320, 0.4f * h + 180);
  duel->selfHorse = playAnimation(m_duelLayer, "ma_in", false, duel->selfPlace);
  duel->enemyHorse = playAnimation(m_duelLayer, "ma_in", true, duel->enemyPlace);

  for (const game::BattleSoldier& s : m_selfSoldiers) {
    // Force counts double. Ten points of force and 30 of blood make 20 force and 30 life.
    duel->selfForce += 2 * s.force();
    duel->selfLife += s.blood();
  }
  for (const game::BattleSoldier& s : m_enemySoldiers) {
    duel->enemyForce += 2 * s.force();
    duel->enemyLife += s.blood();
  }
  // A third of the weaker side's total, in whole numbers: totals of 600 and 900 give 200.
  m_clashUnit = static_cast<float>(std::min(duel->selfForce + duel->selfLife, duel->enemyForce + duel->enemyLife) / 3);
  after(this, 0.2, [this, duel] { onDuelEnterOver(duel); });
}

void FightScene::onDuelEnterOver(std::shared_ptr<DuelRecord> duel) {
  if (m_over) return;
  // Three clashes have been shown, so only the finish is left.
  if (duel->phase >= 3) {
    onDuelFinish(duel);
    return;
  }
  const engine::Size win = winSize();
  const int phase = duel->phase;
  duel->selfBar->playShake(false);
  duel->enemyBar->playShake(true);
  AnimationHelper::getInstance()->playLightningAnimation(m_duelLayer, 0.7f);

  // Taken anew from what is left, so it shrinks: a weaker side of 600 pays 200, then 400 / 3 =
  // 133. The numbers alone would not bring it to zero, which is why the third clash goes by the
  // rank.
  m_clashUnit = static_cast<float>(std::min(duel->selfForce + duel->selfLife, duel->enemyForce + duel->enemyLife) / 3);
  const float u = m_clashUnit;
  // A side with nothing left keeps its bar as it is (no fraction of zero).
  auto spendForce = [u](FightHpBar* bar, int& force) {
    // The part of the present force that remains: 300 with u = 200 shows a third.
    if (force > 0) bar->setForcePercent(1 - u / static_cast<float>(force));
    force = static_cast<int>(static_cast<float>(force) - u);
  };
  // Spends force first and lets life pay the rest. With force 100, life 300 and u = 200, force
  // drops to 0, the bar shows life at two thirds and 200 life remain.
  auto clash = [u, &spendForce](FightHpBar* bar, int& force, int& life) {
    if (static_cast<float>(force) >= u) {
      spendForce(bar, force);
      return;
    }
    const float rest = u - static_cast<float>(force);
    if (life > 0) bar->setForceNHpPercent(0, std::max(0.0f, 1 - rest / static_cast<float>(life)));
    life = std::max(0, static_cast<int>(static_cast<float>(life) - rest));
    force = 0;
  };
  // The first two clashes follow the numbers. The last follows the rank, so that the picture
  // agrees with the result whatever the sums say.
  if (phase < 2) {
    clash(duel->selfBar, duel->selfForce, duel->selfLife);
    clash(duel->enemyBar, duel->enemyForce, duel->enemyLife);
  } else {
    // Rank 0 counts as a loss; onDuelFinish() draws the line at the same place.
    const bool selfLoses = duel->rank < 1;
    FightHpBar* loserBar = selfLoses ? duel->selfBar : duel->enemyBar;
    loserBar->setForceNHpPercent(0, 0);
    (selfLoses ? duel->selfForce : duel->enemyForce) = 0;
    (selfLoses ? duel->selfLife : duel->enemyLife) = 0;
    int& winnerForce = selfLoses ? duel->enemyForce : duel->selfForce;
    // The winner pays from force only; if that is not enough, its bar stays as it was and no life
    // is lost.
    if (static_cast<float>(winnerForce) >= u) spendForce(selfLoses ? duel->enemyBar : duel->selfBar, winnerForce);
  }

  // New horses come before the shaking below, which would otherwise run on armatures that are
  // about to be removed.
  replaceHorse(duel->selfHorse, "ma_da", false, duel->selfPlace);
  replaceHorse(duel->enemyHorse, "ma_da", true, duel->enemyPlace);

  // The middle clash is shorter. The next call reads the phase raised at the end of this one.
  after(this, phase == 1 ? 1.5 : 2.0, [this, duel] { onDuelEnterOver(duel); });
  const float d = phase == 1 ? 1.0f : 1.5f;
  if (duel->selfHorse) duel->selfHorse->runAction(AnimationHelper::getShakeAnimation(d, 3, 0.5f, 0.5f, 0));
  if (duel->enemyHorse) duel->enemyHorse->runAction(AnimationHelper::getShakeAnimation(d, 3, 0.5f, -0.5f, 0));
  // The dust comes with the first and third clash only and lies behind everything else on the
  // layer. phase is captured by value, as the record's own will have moved on by then.
  after(m_duelLayer, 0.8, [this, phase, win] {
    if (phase != 1)
      if (engine::Armature* dust =
              playAnimation(m_duelLayer, "ddg", false, engine::Point(320, win.height / 2 - 130)))
        m_duelLayer->reorderChild(dust, -1);
    playAnimation(m_duelLayer, "ssxx", false, engine::Point(320, win.height / 2 - 100));
  });
  ++duel->phase;
}

void FightScene::onDuelFinish(std::shared_ptr<DuelRecord> duel) {
  const bool selfWins = duel->rank >= 1;
  // From here it takes 1.5 s to the winner's pose, 0.5 s more to the loser's fall and 2.0 s more
  // to the end of the fight.
  after(this, 1.5, [this, duel, selfWins] {
    if (selfWins)
      replaceHorse(duel->selfHorse, "ma_ying", false, duel->selfPlace);
    else
      replaceHorse(duel->enemyHorse, "ma_ying", true, duel->enemyPlace);
    after(this, 0.5, [this, duel, selfWins] {
      // A reference into the record, so that setting it to null clears the record's pointer to the
      // removed horse.
      engine::Armature*& loser = selfWins ? duel->enemyHorse : duel->selfHorse;
      if (loser) loser->removeFromParent();
      loser = nullptr;
      // The fallen horse lies 345 below its old place and about 100 towards its own side: 105 to
      // the right for the enemy, 100 to the left for the player.
      if (selfWins)
        playAnimation(m_duelLayer, "ma_dead", true, duel->enemyPlace - engine::Point(-105, 345));
      else
        playAnimation(m_duelLayer, "ma_dead", false, duel->selfPlace - engine::Point(100, 345));
      after(this, 2.0, [this] { fightOver(); });
    });
  });
}

// Takes the pointer by reference and writes the new armature back. Null is fine on the way in and
// possible on the way out, in which case the next call simply tries again.
void FightScene::replaceHorse(engine::Armature*& horse, const char* name, bool mirror, const engine::Point& place) {
  if (horse) horse->removeFromParent();
  horse = playAnimation(m_duelLayer, name, mirror, place);
}
