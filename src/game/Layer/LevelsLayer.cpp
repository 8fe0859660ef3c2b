/*
 * Fills a scrolling map from a chapter's stage list and a position table, and turns presses into a
 * stage dialog or a drink request. init creates the fixed widgets once; initWithLevel needs them,
 * and empties and refills the map on each call. The chapter and next stage remembered from the
 * previous call tell a plain refresh from a real change. Stage buttons carry their list index as
 * tag and the drink button carries the chapter, which is how the press handlers know their target.
 */
#include "game/Layer/LevelsLayer.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Record/CDataManager.h"
#include "core/Record/XmlTables.h"
#include "core/Record/cLevel.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/GuanKaLayer.h"
#include "game/Layer/GuideLayer.h"

namespace {

using screen::click;

// Star counts 3 to 6 have their own frame; any other number, lower or higher, falls back to
// S_wk7.png.
const char* frameForStar(int star) {
  switch (star) {
    case 3: return "S_wk8.png";
    case 4: return "S_wk9.png";
    case 5: return "S_wk10.png";
    case 6: return "S_wk11.png";
    default: return "S_wk7.png";
  }
}

engine::Point pos(int type, int id) {
  st_levels_pos p = XmlLevelsPostion::getInstance()->getPos(type, id);
  return engine::Point(static_cast<float>(p.posx), static_cast<float>(p.posy));
}

}  // namespace

LevelsLayer* LevelsLayer::create() { return engine::createAutoreleased<LevelsLayer>(); }

std::string LevelsLayer::stageButtonName(int stageId) { return TextFormat::format("btn_stage%d", {stageId}); }

bool LevelsLayer::init() {
  if (!engine::UILayer::init()) return false;
  engine::Size win = engine::Director::getInstance()->getWinSize();

  engine::Panel* shade = engine::Panel::create();
  shade->setBackGroundColorType(engine::BackgroundColorType::Solid);
  shade->setBackGroundColor(engine::Color3B(0, 0, 0));
  shade->setBackGroundColorOpacity(128);
  shade->setSize(engine::Size(640, win.height - 266));
  shade->setPosition(0, -110);
  addWidget(shade);

  m_map = engine::ScrollView::create();
  m_map->setName("map_stages");
  m_map->setTouchEnabled(true);
  m_map->setDirection(engine::ScrollDirection::Vertical);
  m_map->setSize(engine::Size(win.width, win.height - 379));
  m_map->setPosition(0, 0);
  m_map->setBounceEnabled(true);
  addWidget(m_map);

  m_drink = engine::Button::create();
  m_drink->setName("btn_drink");
  m_drink->loadTextures("res/Cg0036.png", "res/Cg0036.png", "res/Cg0036.png");
  m_drink->setPressedActionEnabled(true);
  m_drink->setPosition(80, win.height - 455);
  m_drink->setTouchEnabled(true);
  m_drink->setEnabled(false);
  m_drink->addReleaseEvent(this, widget_selector(LevelsLayer::onDrink));
  addWidget(m_drink);
  m_bowl = engine::ImageView::create("res/Cg0035.png");
  m_bowl->setName("img_drink");
  m_drink->addChild(m_bowl);
  return true;
}

// The two arguments work separately: enabled decides whether the button can be pressed, num
// whether the bowl stands still (zero) or shakes.
void LevelsLayer::isHaveDirnk(bool enabled, int num) {
  m_bowl->stopAllActions();
  // Stopping a shake midway can leave the bowl tilted, so the angle is reset here.
  m_bowl->setRotation(0);
  m_drink->setEnabled(enabled);
  if (num == 0) {
    m_bowl->loadTexture("Cg0035_1.png");
    return;
  }
  m_bowl->loadTexture("Cg0035.png");
  m_bowl->setAnchorPoint(engine::Point(0.4f, 0.5f));
  std::vector<engine::FiniteTimeAction*> shake;
  for (int i = 0; i < 2; ++i) {
    // One pass swings to -30, back to 0, to 30 and back to 0 in 0.4 seconds. Two passes and the
    // pause make a cycle of 5.8 seconds that ends upright, so the repeat starts without a jump.
    shake.push_back(engine::RotateTo::create(0.1, -30));
    shake.push_back(engine::RotateBy::create(0.1, 30));
    shake.push_back(engine::RotateTo::create(0.1, 30));
    shake.push_back(engine::RotateBy::create(0.1, -30));
  }
  shake.push_back(engine::DelayTime::create(5.0));
  m_bowl->runAction(engine::RepeatForever::create(engine::Sequence::create(shake)));
}

void LevelsLayer::initWithLevel(int c, int next, bool drinkEnabled, int drinkNum) {
  engine::Point kept(0, 100);
  const bool same = c == m_chapter && next == m_next;
  // Has to be read before the map is emptied and resized below.
  if (same) kept = m_map->getInnerContainer()->getPosition();
  m_chapter = c;
  m_next = next;
  m_map->removeAllChildrenWithCleanup(true);
  if (engine::Node* scene = engine::Director::getInstance()->getRunningScene())
    if (engine::Node* dialog = scene->getChildByTag(GuanKaLayer::kTag)) dialog->removeFromParent();
  // The old marker went with the map's children. The pointer stays null when no listed stage has
  // the id next.
  m_marker = nullptr;

  m_drink->setTag(c);
  isHaveDirnk(drinkEnabled, drinkNum);

  CDataManager* data = CDataManager::Instance();
  cLevelItem* chapter = data ? data->GetLevel(c * 100 + 1) : nullptr;
  // An unknown chapter or one without stages leaves the map empty, with the drink button already
  // updated.
  if (!chapter || chapter->GetSubLevelNum() == 0) return;
  const std::vector<subLevel>& stages = chapter->GetStages();

  // The last two digits of the id are used. With a last id of 210, next 205 gives 5, while next
  // 301 is capped to 210 and gives 10.
  const int k = std::min(stages.back().id, next) % 100;
  const int t = c % 5;
  const engine::Point last = pos(t, k - 1);
  // At least three strips: a y of 700 gives 930 / 256, cut to 3, plus 1, so four; a y of 200 gives
  // two, raised to three.
  const int strips = std::max(3, static_cast<int>((last.y + 230) / 256) + 1);

  engine::LabelWidget* intro = engine::LabelWidget::create();
  intro->setName("txt_chapterIntro");
  intro->setFontName("res/minijian.ttf");
  intro->setFontSize(24);
  intro->setTextAreaSize(engine::Size(520, 100));
  intro->setTextHorizontalAlignment(engine::text_renderer::HAlign::Center);
  intro->setTextVerticalAlignment(engine::text_renderer::VAlign::Top);
  intro->setText(chapter->GetTextMaxMess(stages.front().kind));
  intro->setPosition(320, 35);
  m_map->addChild(intro);

  engine::ImageView* bottom = engine::ImageView::create("res/Cg0037.png");
  bottom->setPosition(320, 100 - bottom->getSize().height / 2);
  m_map->addChild(bottom);

  // The background starts at 100, above the intro text; the stage positions below get the same
  // offset so that they stay aligned with it.
  float y = 100;
  for (int j = 0; j < strips; ++j) {
    engine::ImageView* strip = engine::ImageView::create(TextFormat::format("res/Cg002%d_%d.png", {t + 4, 8 - j}));
    strip->setAnchorPoint(engine::Point(0, 0));
    strip->setPosition(0, y);
    m_map->addChild(strip, -1);
    y += static_cast<float>(static_cast<int>(strip->getSize().height));
  }
  engine::ImageView* top = engine::ImageView::create("res/Cg0037.png");
  top->setPosition(320, y + top->getSize().height / 2);
  m_map->addChild(top);
  y += top->getSize().height;
  m_map->setInnerContainerSize(engine::Size(640, y));

  std::vector<task> tasks = DataContainer::getInstance()->getTask();
  float lastY = 0;
  // Relies on ascending ids: the loop ends at the first stage beyond next.
  for (size_t i = 0; i < stages.size() && stages[i].id <= next; ++i) {
    const subLevel& s = stages[i];
    const int enemy = s.valueCount > 0 ? s.values[0] : 0;
    const char* frame = frameForStar(data->GetStartById(enemy));
    engine::Button* button = engine::Button::create();
    button->setName(stageButtonName(s.id));
    button->loadTextures(frame, frame, frame);
    button->setPressedActionEnabled(true);
    button->setTouchEnabled(true);
    button->setTag(static_cast<int>(i));
    button->setScale(0.9f);
    const float h = button->getSize().height;
    engine::ImageView* base = engine::ImageView::create("res/Cg0033.png");
    base->setPosition(0, -h / 2 - 10);
    button->addChild(base, -1);
    engine::ImageView* face = engine::ImageView::create("res/" + data->GetImageSById(enemy));
    face->setScale(0.9f);
    button->addChild(face);
    engine::LabelWidget* name = engine::LabelWidget::create();
    name->setFontName("res/minijian.ttf");
    name->setFontSize(24);
    name->setTextAreaSize(engine::Size(520, 100));
    name->setTextHorizontalAlignment(engine::text_renderer::HAlign::Center);
    name->setColor(engine::Color3B(255, 255, 255));
    name->setText(data->GetNameByID(enemy));
    ViewHelper::addTextBorder(name);
    name->setPosition(0, h / 2 + 10);
    button->addChild(name);
    const engine::Point at = pos(t, static_cast<int>(i) + 1) + engine::Point(0, 100);
    button->setPosition(at);
    button->addReleaseEvent(this, widget_selector(LevelsLayer::onStage));
    m_map->addChild(button, 5);
    lastY = at.y;

    if (s.id == next) {
      m_marker = engine::ImageView::create("Cg0038.png");
      m_marker->setName("img_currentStage");
      m_marker->setPosition(at);
      m_map->addChild(m_marker, 6);
      continue;
    }
    // Three stars unless a task record for this stage gives a rank; if several match, the last one
    // counts.
    int r = 3;
    for (const task& tk : tasks)
      if (tk.task_type == s.id) r = tk.rank;
    for (int j = 0; j < r; ++j) {
      engine::ImageView* star = engine::ImageView::create("Cg0016.png");
      star->setName(TextFormat::format("img_star%d", {j}));
      star->setScale(0.8f);
      // Centers the row, 30 apart: r = 3 gives -30, 0 and 30, r = 2 gives -15 and 15.
      star->setPosition(static_cast<float>(15 - 15 * r + 30 * j), -40);
      button->addChild(star, 2);
    }
  }

  const float visible = static_cast<float>(static_cast<int>(m_map->getSize().height));
  float mapY = kept.y;
  // A refresh keeps the old position if it is below 99. Otherwise the map starts at its bottom,
  // or, when the last shown stage lies above the view, with that stage at mid-height: visible 700
  // and lastY 900 give 350 - 900 = -550.
  if (!(same && kept.y < 99)) {
    mapY = 0;
    if (lastY > visible) mapY = visible / 2 - lastY;
  }
  // Stops the map's top edge from sinking below the top of the view: with an inner height of 1200
  // and visible 700 the limit is -500, so -550 becomes -500.
  mapY = std::max(mapY, visible - m_map->getInnerContainerSize().height);
  m_map->jumpToPosition(engine::Point(0, mapY));
}

void LevelsLayer::onStage(engine::Ref* sender) {
  click();
  auto* button = dynamic_cast<engine::Widget*>(sender);
  engine::Node* scene = engine::Director::getInstance()->getRunningScene();
  if (!button || !scene) return;
  GuanKaLayer* dialog = GuanKaLayer::create();
  dialog->setTag(GuanKaLayer::kTag);
  dialog->setGuanKaInfo(m_chapter, button->getTag());
  scene->addChild(dialog, kDialogZOrder);
  // The guide changes come after the dialog is on the scene, and in each pair the earlier guide is
  // closed before the next one starts.
  GuideLayer::getInstance()->close(2);
  GuideLayer::getInstance()->startGuide(3);
  GuideLayer::getInstance()->close(13);
  GuideLayer::getInstance()->startGuide(14);
}

// Shows the still bowl at once, without waiting for a reply. The number sent is the chapter on the
// tag plus one, so chapter 4 sends 5.
void LevelsLayer::onDrink(engine::Ref* sender) {
  click();
  m_bowl->stopAllActions();
  m_bowl->loadTexture("Cg0035_1.png");
  Client::getInstance()->request_tasks_driank(m_drink->getTag() + 1);
}
