/*
 * Turns what a fight scene reports into text lines for a sink, and lets the host skip a battle or
 * start one from a file. The constructor registers the object as FightScene's listener, and each
 * callback then builds one line and hands it on. Skipping and playing are static and need no
 * instance: skip goes on only when skipState says Ready, and playFile fills the shared
 * DataContainer before it makes the result panel and the battle.
 */
#include "host/BattleWatch.h"

#include <fstream>
#include <sstream>

#include "core/Common/StringManager.h"
#include "game/Layer/FightResult.h"
#include "game/Scene/SceneMgr.h"
#include "core/Net/DataContainer.h"
#include "protobuf/BattleData.h"
#include "game/Common/TitleButton.h"
#include "core/Record/CDataManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "host/ScreenDriver.h"
#include "protobuf/game.pb.h"

namespace host {

namespace {

// Serves card types and skill types alike. Without a data manager the number itself is the name,
// so id 1203 reads "1203".
std::string nameOf(int id) {
  CDataManager* data = CDataManager::Instance();
  return data ? data->GetNameByID(id) : std::to_string(id);
}

}  // namespace

// The callbacks call the sink unchecked, so it must hold a function: an empty std::function throws
// when called.
BattleWatch::BattleWatch(Sink sink) : sink_(std::move(sink)) { FightScene::setListener(this); }

BattleWatch::~BattleWatch() {
  // Another listener may have been set since; it is left in place.
  if (FightScene::getListener() == this) FightScene::setListener(nullptr);
}

std::string BattleWatch::fighterName(const FightScene& scene, int position) {
  const game::BattleSoldier* soldier = scene.getSoldierByPosition(position);
  return soldier ? nameOf(soldier->card_type()) : "#" + std::to_string(position);
}

void BattleWatch::onFightRound(const FightScene&, int round) { sink_("battle: round " + std::to_string(round)); }

void BattleWatch::onFightEvent(const FightScene& scene, const game::BattleEvent& event) {
  std::string line = "battle: " + fighterName(scene, event.position()) + " ";
  line += event.skill_type() == 0 ? std::string("attacks") : "uses " + nameOf(event.skill_type());
  const char* separator = ": ";
  // The first target follows ": " and later ones ", ", as in "battle: A attacks: B -30 (life 70),
  // C -12". An event without targets ends after the verb.
  for (const game::BattleFight& fight : event.fights()) {
    line += separator;
    separator = ", ";
    line += fighterName(scene, fight.position()) + " -" + std::to_string(fight.damage());
    // The life left is worked out here by taking the damage from blood, and it stops at zero:
    // blood 30 with damage 45 prints life 0.
    if (fight.has_blood()) line += " (life " + std::to_string(std::max(0, fight.blood() - fight.damage())) + ")";
  }
  sink_(line);
}

void BattleWatch::onFightDeath(const FightScene& scene, int position) {
  sink_("battle: " + fighterName(scene, position) + " falls");
}

void BattleWatch::onFightEnd(const FightScene&, int rank) {
  sink_(std::string("battle: ") + (rank > 0 ? "won" : "lost") + " (result " + std::to_string(rank) + ")");
}

// A null scene fails the cast and counts as NoBattle. The order of the tests decides the answer: a
// finished battle is Ended even when its skip is impossible too.
BattleWatch::SkipState BattleWatch::skipState(engine::Scene* running) {
  auto* fight = dynamic_cast<FightScene*>(running);
  if (!fight) return SkipState::NoBattle;
  if (fight->isOver()) return SkipState::Ended;
  if (!fight->isSkipPossible() || fight->isSkipClockFrozen()) return SkipState::Impossible;
  // A battle that may not be skipped yet answers the button with its notice.
  if (!fight->isSkipForbidden() && (!fight->isSkipArmed() || fight->getSkipClock() <= FightScene::kSkipAfter))
    return SkipState::NotYet;
  // Reached when the armed clock is strictly above kSkipAfter, or at once when skipping is
  // forbidden, so Ready promises an active button and not that the battle will end.
  return SkipState::Ready;
}

std::string BattleWatch::skip(engine::Scene* running, ScreenDriver& driver, std::string* touched) {
  switch (skipState(running)) {
    case SkipState::NoBattle: return "no battle is showing";
    case SkipState::Ended: return "the battle has ended";
    case SkipState::Impossible: return "this battle cannot be skipped";
    case SkipState::NotYet: return "the skip button is not active yet";
    case SkipState::Ready: break;
  }
  // Ready implies that this cast succeeds, so the result is used without a null test.
  auto* fight = dynamic_cast<FightScene*>(running);
  TitleButton* button = fight->getSkipButton();
  if (!button->isVisible()) {
    std::string why = driver.tap(running, "img_back");
    if (!why.empty()) return why;
  }
  // The driver looks controls up by name or title, so the button is tapped by the text it carries
  // at this moment.
  const std::string title = button->getTitle() ? button->getTitle()->getString() : "";
  return driver.tap(running, title, "", touched);
}

std::string BattleWatch::playFile(engine::Scene* running, const std::string& path) {
  auto* caller = dynamic_cast<SceneBase*>(running);
  if (!caller) return "no screen to play a battle over";
  if (dynamic_cast<FightScene*>(running)) return "a battle is already showing";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read " + path;
  std::stringstream bytes;
  bytes << in.rdbuf();
  game::Battle battle;
  if (!BattleData::decode(bytes.str(), battle)) return path + " does not hold a battle";

  // The checks above return before any game state is changed, so an unreadable or undecodable file
  // leaves the running screen as it was.
  DataContainer* dc = DataContainer::getInstance();
  dc->setResutlData(battle.rank(), 0);
  dc->setBattleReport(new game::BattleReport(battle.report()), battle.rank());
  auto* panel = new FightResult();
  panel->addHero(false);
  caller->addChild(panel, 20);
  FightScene* scene = FightScene::create();
  if (!scene) return "the battle screen could not be made";
  scene->setRankData(battle.rank());
  scene->setFightData(&battle.report(), false, true, false);
  SceneMgr::GetSingletonPtr()->PushState(scene);
  return "";
}

}  // namespace host
