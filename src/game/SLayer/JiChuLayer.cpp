/*
 * Builds the pop-up once and then keeps its countdowns current from the player record. init loads
 * the layout, writes the texts, styles the captions, adds the VIP badge, and ends by running
 * updataTime and scheduling it every second. setText is the shared way to write a label by its
 * layout name. updataTime passes it no font, so the fonts have to be set in init beforehand. Name,
 * level, renown, gold and silver are read once and stay as they were when the pop-up opened;
 * strength and combat points are read again on each tick.
 */
#include "game/SLayer/JiChuLayer.h"

#include <algorithm>
#include <cstdio>

#include "core/Common/ResManager.h"
#include "core/Record/Helper.h"
#include "core/Record/PlayerRecord.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/SLayer/SelfInfoBoardLayer.h"
#include "game/SLayer/ShareLayerManager.h"

namespace {

const char* const kFileFont = "res/minijian.ttf";
const char* const kSystemFont = "Microsoft YaHei";

std::string number(int v) { return std::to_string(v); }

std::string clock(int seconds) {
  std::string out;
  Helper::getTimeString(seconds, out);
  return out;
}

// Seconds until the count is full: the countdown to the next point plus a full period per missing
// point after it; 0 at or above the cap.
int untilFull(int count, int countdown, int cap) {
  // Three points short with 40 seconds on the countdown gives two full periods plus 40 seconds:
  // the running countdown already covers the first missing point, hence the 1 taken off. At or
  // above the cap the countdown is ignored.
  return count < cap ? (cap - 1 - count) * ShareLayerManager::kRegenSeconds + countdown : 0;
}

}  // namespace

JiChuLayer* JiChuLayer::create() { return engine::createAutoreleased<JiChuLayer>(); }

void JiChuLayer::setText(const char* name, const std::string& text, const char* font, int size, bool border) {
  // Works before the layout exists too: a null m_layout gives a null label, which goes to
  // ENGINE_FOUND like a name the layout lacks.
  auto* label = m_layout ? dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name)) : nullptr;
  ENGINE_FOUND(label, "widget", name);
  // A null font, like a size of 0 below, keeps what the label already has, so a caller can replace
  // the text without restyling it.
  if (font) label->setFontName(font);
  label->setText(text);
  if (size > 0) label->setFontSize(static_cast<float>(size));
  if (border) ViewHelper::addTextBorder(label);
}

bool JiChuLayer::init() {
  if (!engine::Layer::init()) return false;
  engine::Size win = engine::Director::getInstance()->getWinSize();
  if (engine::ColorLayer* shade = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 175), win.width, win.height))
    addChild(shade);

  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("jichu_info.json"));
  m_layout->setTouchPriority(kTouchPriority);
  ViewHelper::attachTo(m_layout, 0);
  addChild(m_layout);
  m_layout->MapRelease("CloseButton", widget_selector(JiChuLayer::onClose), this);

  PlayerRecord* rec = PlayerRecord::GetSingletonPtr();
  if (auto* name = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("LabelName"))) {
    name->setFontName(kFileFont);
    name->setText(rec->getName());
    name->setFontSize(30);
    name->setColor(engine::Color3B(0, 0, 0));
  }
  char lineUp[32];
  // 32 bytes hold two ints of up to 11 characters each, the slash and the terminator.
  std::snprintf(lineUp, sizeof lineUp, "%d/%d", rec->GetHeroNum(), kLineUpSize);
  setText("dengji_num", number(rec->getLevel()), kSystemFont, 24, true);  // layout-name
  setText("qi_num", number(rec->getRenown()), kSystemFont, 24, true);  // layout-name
  setText("shangzheng_num", lineUp, kSystemFont, 24, true);  // layout-name
  setText("yuanbao_num", number(rec->getGoldNum()), kSystemFont, 24, true);  // layout-name
  setText("yingbi_num", number(rec->getCoinNum()), kSystemFont, 24, true);  // layout-name
  // A negative count is shown as 0. These two calls also give the strength and combat labels their
  // font, which the later refreshes rely on.
  setText("tili_num", number(std::max(0, rec->getFightPowerNum())), kSystemFont, 24, true);  // layout-name
  setText("zhan_num", number(std::max(0, rec->getPowerNUm())), kSystemFont, 24, true);  // layout-name

  if (auto* t = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("Label_t"))) {
    t->setFontName(kFileFont);
    ViewHelper::addTextBorder(t);
  }
  int level = rec->getLevel();
  char exp[48];
  // Turns the running total into progress within the level by taking off what the levels before it
  // needed. With a total of 500 and 420 for the earlier levels, the left number is 80.
  std::snprintf(exp, sizeof exp, "%d/%d", rec->getExperienceNum() - Helper::getAllLeveExpForPlayer(level - 1),
                Helper::getTotalExpForPlayer(level));
  setText("dang_exp", number(level), kSystemFont, 0, true);  // layout-name
  setText("shengji_exp", exp, kSystemFont, 0, true);  // layout-name

  const char* const captions[] = {
      "Labelji",      "Labelqi",     "Label_wu",     "Label_yuanbao", "Label_yingbi",  // layout-name
      "Label_Clone",  "Label_xiati", "Label_zhongTi", "Label_zhan",   "Label_xizhan",  // layout-name
      "Label_zhongzhan", "dang_label", "shengji_label"};                               // layout-name
  // A caption that the layout lacks is skipped quietly here, unlike in setText, where it reaches
  // ENGINE_FOUND.
  for (const char* name : captions) {
    if (auto* label = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name))) {
      label->setFontName(kFileFont);
      label->setFontSize(25);
    }
  }
  // The four countdown labels get just their font here; updataTime fills in text and size.
  for (const char* name : {"xianti_num", "quti_num", "xiazhan_num", "quanzhan_num"})  // layout-name
    if (auto* label = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name))) label->setFontName(kSystemFont);

  // The VIP badge with its digits and a sparkle every 3 s.
  engine::Widget* bg = m_layout->GetUIWidget("ImageBg");
  if (engine::Sprite* badge = engine::Sprite::create("res/Gy122.png")) {
    // The height follows the background picture, 0.19 of its height above its position; without
    // that widget the badge falls back to y 0.
    float y = bg ? bg->getPositionY() + 0.19f * bg->getSize().height : 0;
    badge->setPosition(engine::Point(470, y));
    ViewHelper::attachTo(badge, 0);
    addChild(badge, 1);
    engine::Size size = badge->getContentSize();
    int vip = rec->getVipLevel();
    // VIP 12 draws 1 at 0.55 of the badge width and 2 at 0.65. VIP 7 hides the tens digit and puts
    // the 7 at 0.55, so a single digit leaves no gap.
    engine::Sprite* tens = engine::Sprite::create(SelfInfoBoardLayer::vipDigit(vip / 10));
    engine::Sprite* units = engine::Sprite::create(SelfInfoBoardLayer::vipDigit(vip % 10));
    if (tens) {
      tens->setPosition(engine::Point(0.55f * size.width, 0.5f * size.height));
      tens->setVisible(vip / 10 != 0);
      badge->addChild(tens);
    }
    if (units) {
      units->setPosition(engine::Point((vip / 10 != 0 ? 0.65f : 0.55f) * size.width, 0.5f * size.height));
      badge->addChild(units);
    }
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("res/anim/vip0.png", "res/anim/vip0.plist",
                                                                    "res/anim/vip.ExportJson");
    if (engine::Armature* sparkle = engine::Armature::create("vip")) {
      sparkle->setPosition(engine::Point(size.width / 2 + 5, size.height / 2 + 5));
      badge->addChild(sparkle);
      sparkle->getAnimation()->playWithIndex(0, -1, 0);
      // The timer belongs to the badge and the sparkle is the badge's child, so this plain pointer
      // is used only while its parent is there to run the timer.
      engine::Armature* keep = sparkle;
      badge->schedule(
          "JiChuLayer::vip", [keep](float) { keep->getAnimation()->playWithIndex(0, -1, 0); }, 3.0);
    }
  }

  // The direct call fills the countdowns at once; the schedule alone would leave the layout's own
  // texts standing for the first second.
  updataTime(0);
  schedule(&JiChuLayer::updataTime, 1.0);
  return true;
}

void JiChuLayer::onClose(engine::Ref*) { removeFromParent(); }

void JiChuLayer::updataTime(float) {
  PlayerRecord* rec = PlayerRecord::GetSingletonPtr();
  int strength = rec->getFightPowerNum();
  int combat = rec->getPowerNUm();
  int a = rec->getStrength_seconds();
  int c = rec->getCombat_seconds();
  // The time to full has to be taken from the countdown as the record gives it, before a zero is
  // replaced below; otherwise the replacement would be counted as an additional period.
  int Ts = untilFull(strength, a, ShareLayerManager::kStrengthCap);
  int Tc = untilFull(combat, c, ShareLayerManager::kCombatCap);
  // A zero countdown is shown as one full period while at least two points are missing. With one
  // point missing, or at the cap, the time to full is 0 and the label shows 0 as well.
  if (a == 0) a = std::min(Ts, ShareLayerManager::kRegenSeconds);
  if (c == 0) c = std::min(Tc, ShareLayerManager::kRegenSeconds);
  setText("xianti_num", clock(a), nullptr, 24, false);  // layout-name
  setText("tili_num", number(std::max(0, strength)), nullptr, 24, true);  // layout-name
  setText("quti_num", clock(Ts), nullptr, 24, false);  // layout-name
  setText("xiazhan_num", clock(c), nullptr, 24, false);  // layout-name
  setText("zhan_num", number(std::max(0, combat)), nullptr, 24, true);  // layout-name
  setText("quanzhan_num", clock(Tc), nullptr, 24, false);  // layout-name
}
