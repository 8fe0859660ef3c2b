/*
 * Shows the rewards and caps of a new player level and, as part of init, pays out the level's
 * coins. init loads the layout, fills it from the player record and the helper tables, wires both
 * buttons to onClose, credits the coins, announces the change and starts the animations. Because
 * init does the paying, creating the pop-up changes the player's record, so it must be created
 * once for a level gained. close then undoes the display and lets the waiting message and the
 * guide go on.
 */
#include "game/Layer/PlayerUpgradeLayer.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/Helper.h"
#include "core/Record/PlayerRecord.h"
#include "engine/actions/ActionInterval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/AnimationHelper.h"
#include "game/Layer/GuideLayer.h"

namespace {

constexpr int kLevelWithoutShare = 5;
constexpr int kGuideClosed = 37;
constexpr int kGuideOffered = 38;

std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

}  // namespace

PlayerUpgradeLayer* PlayerUpgradeLayer::create() { return engine::createAutoreleased<PlayerUpgradeLayer>(); }

PlayerUpgradeLayer::~PlayerUpgradeLayer() = default;

bool PlayerUpgradeLayer::init() {
  if (!engine::UILayer::init()) return false;
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("player_update.json"));
  m_layout->setTouchPriority(kPanelPriority);
  addChild(m_layout);
  setTouchPriority(kTouchPriority);
  setTouchEnabled(true);

  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  const int level = record->getLevel();
  fillTexts(level);
  styleButton("btn_share", "A58");
  styleButton("btn_close", nullptr);
  m_layout->MapRelease("btn_share", widget_selector(PlayerUpgradeLayer::onClose), this);
  m_layout->MapRelease("btn_close", widget_selector(PlayerUpgradeLayer::onClose), this);
  // At this one level the share button is both hidden and disabled, which leaves btn_close as the
  // way out.
  if (level == kLevelWithoutShare) {
    if (engine::Widget* share = m_layout->GetUIWidget("btn_share")) {
      share->setVisible(false);
      share->setEnabled(false);
    }
  }

  // The level's coins are given once, when the pop-up opens.
  record->setCoinNum(record->getCoinNum() + Helper::getCoinByLeve(level));
  // Sent after the record has changed, so a listener that reads the coins on this message finds
  // the new sum: 1000 coins and a reward of 200 read as 1200.
  MessageCenter::getInstance()->pushMessage(msgkey::kPlayerChanged);

  playEffects();
  return true;
}

void PlayerUpgradeLayer::fillTexts(int level) {
  // The cap helpers are given an unsigned level, so anything below zero becomes 0; converting -1
  // directly would wrap round to a huge number. The tip and the coin helper still get the signed
  // level.
  const unsigned capLevel = level > 0 ? static_cast<unsigned>(level) : 0u;
  struct Line {
    const char* name;
    std::string value;
  };
  const Line lines[] = {
      {"txt_tip", TextFormat::format(text("A513"), {level})},
      {"txt_hero_num", TextFormat::format(text("A514"), {Helper::getTeamMaxNumberByLevel(capLevel)})},
      {"txt_hero_level", TextFormat::format(text("A515"), {Helper::getHeroMaxLevel(capLevel)})},
      {"txt_equip_level", TextFormat::format(text("A516"), {Helper::getEquipMaxLevel(capLevel)})},
      {"txt_reward", text("A517")},
  };
  for (const Line& line : lines) {
    auto* label = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(line.name));  // layout-name
    if (!label) continue;
    label->setFontName("res/minijian.ttf");
    label->setColor(engine::Color3B(0, 0, 0));
    label->setText(line.value);
  }
  // The coins shown come from the same helper and level as the sum init adds, so change both
  // together. The gold is only displayed; nothing in this class credits it.
  const Line rewards[] = {
      {"txt_jinbi", TextFormat::format("%d", {Helper::getCoinByLeve(level)})},
      {"txt_yuanbao", TextFormat::format("%d", {DataContainer::getInstance()->getUPLevelGold()})},
  };
  for (const Line& line : rewards) {
    auto* label = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(line.name));  // layout-name
    if (!label) continue;
    label->setFontName("res/minijian.ttf");
    label->setFontSize(24);
    label->setColor(engine::Color3B(248, 245, 128));
    label->setText(line.value);
    ViewHelper::addTextBorder(label);
  }
}

// The title is a string key, not the wording itself. Null keeps the caption that the layout gives,
// as for btn_close.
void PlayerUpgradeLayer::styleButton(const char* name, const char* title) {
  auto* button = dynamic_cast<engine::Button*>(m_layout->GetUIWidget(name));  // layout-name
  ENGINE_FOUND(button, "widget", name);
  button->setTitleFontName("res/hkktl_W9.ttf");
  button->setTitleFontSize(30);
  button->setTitleColor(engine::Color3B(255, 205, 55));
  if (title) button->setTitleText(text(title));
  ViewHelper::addTextBorder(button->getTitleRenderer());
}

// The layer and the panel inside it both grow to full size in half a second. Their scales
// multiply, so the panel starts at 0.01 * 0.1 = 0.001, while the burst and the glow follow the
// layer's scale alone.
void PlayerUpgradeLayer::playEffects() {
  setScale(0.01f);
  runAction(engine::ScaleTo::create(0.5, 1.0f));
  engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
  ResManager* res = ResManager::GetSingletonPtr();
  // The animation files have to be registered before Armature::create can find SJ-1 and SJ-2 by
  // name.
  armatures->addArmatureFileInfo(res->GetAnimationPath("SJ-10.png"), res->GetAnimationPath("SJ-10.plist"),
                                 res->GetAnimationPath("SJ-1.ExportJson"));
  armatures->addArmatureFileInfo(res->GetAnimationPath("SJ-20.png"), res->GetAnimationPath("SJ-20.plist"),
                                 res->GetAnimationPath("SJ-2.ExportJson"));
  if (engine::Armature* burst = engine::Armature::create("SJ-1")) {
    burst->getAnimation()->playWithIndex(0);
    burst->setPosition(engine::Point(320, 460));
    addChild(burst);
  }
  if (engine::Armature* glow = engine::Armature::create("SJ-2")) {
    glow->getAnimation()->play("SJ-2", -1, 1);
    glow->setPosition(engine::Point(385, 546));
    // Order -1 puts the glow behind the panel, while the burst, added after the panel at the
    // default order, lies in front of it.
    addChild(glow, -1);
  }
  if (engine::Widget* panel = m_layout->get_base_layout()) {
    panel->setScale(0.1f);
    panel->runAction(engine::ScaleTo::create(0.5, 1.0f));
  }
}

// Adds the click sound to close(), which can also be called directly for a silent close.
void PlayerUpgradeLayer::onClose(engine::Ref*) {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3);
  close();
}

// The guard keeps this object alive to the end of the method, as removal can drop the last
// reference. The pop-up leaves the tree before the key is published, so a handler that opens
// something new does not find it still there. A key of 0 is not published.
void PlayerUpgradeLayer::close() {
  engine::RefGuard keep(this);
  removeFromParentAndCleanup(true);
  const int key = DataContainer::getInstance()->getTestId();
  if (key != 0) MessageCenter::getInstance()->pushMessage(key, nullptr);
  // Closing a step releases the overlay: each call asks for it again.
  GuideLayer::getInstance()->close(kGuideClosed);
  GuideLayer::getInstance()->startGuide(kGuideOffered);
}
