/*
 * Runs one dialogue as a queue of lines that the player's touches read off. init builds the
 * widgets once, setData stores the lines and shows the first, and from then on a released touch
 * goes through onTouchEnded to onBtnContinueClick, which either redraws the same widgets with
 * updateTalkUI or ends the dialogue. m_index names the next line, not the one on screen, and
 * m_canTouch is the gate that onTimeCanTouch opens again after a delay. init has to come before
 * setData, because drawing a line writes straight into the widgets.
 */
#include "game/Layer/TalkLayer.h"

#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"

namespace {

const char* const kFont = "res/minijian.ttf";
constexpr float kFontSize = 28;

// The frame of a first line-up hero by its star (2 to 6); null for any other star.
const char* frameOfStar(int star) {
  // The index is the star less 2, so star 4 takes entry 2, S_wk9.png. The range test before the
  // lookup keeps the index within 0 to 4.
  static const char* const kFrames[] = {"S_wk7.png", "S_wk8.png", "S_wk9.png", "S_wk10.png", "S_wk11.png"};
  if (star < 2 || star > 6) return nullptr;
  return kFrames[star - 2];
}

std::string imagePath(const std::string& name) { return ResManager::GetSingletonPtr()->GetImagePath(name); }

engine::LabelWidget* makeLabel() {
  engine::LabelWidget* label = engine::LabelWidget::create();
  label->setFontName(kFont);
  label->setFontSize(kFontSize);
  return label;
}

}  // namespace

TalkLayer* TalkLayer::create() { return engine::createAutoreleased<TalkLayer>(); }

bool TalkLayer::init() {
  if (!engine::UILayer::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  setContentSize(engine::Size(640, 200));
  // Half the layer's 640 width to the left and half the window down: under a parent whose origin
  // is the screen centre, the box area starts at the bottom edge. A window 960 high gives y =
  // -480.
  setPosition(-320, -win.height * 0.5f);
  setTouchPriority(kTouchPriority);
  setTouchEnabled(true);

  m_box = engine::ImageView::create();
  m_box->loadTexture(imagePath("XS007.png"));
  m_box->setScale9Enabled(true);
  m_box->setSize(engine::Size(625, 180));
  m_box->setPosition(engine::Point(320, 140));
  m_box->setName("talk_box");
  // The box is the dialogue's control: a touch on it reads on. The reading on is the layer's own (it
  // claims every touch, wherever it lands, and reads on as the touch ends), so the box's listener only
  // marks it as answering one.
  m_box->setTouchEnabled(true);
  m_box->setPhaseListener(engine::TouchEventType::Ended, [](engine::Widget*) {});
  // Hidden until there is something to say; updateTalkUI shows it with the first line.
  m_box->setVisible(false);
  addWidget(m_box);

  m_frame = engine::ImageView::create();
  m_frame->loadTexture(imagePath("S_wk3.png"));
  m_frame->setPosition(engine::Point(-250, 0));
  m_frame->setName("talk_frame");
  m_box->addChild(m_frame);

  m_portrait = engine::ImageView::create();
  m_portrait->setScale(0.9f);
  m_portrait->setName("talk_portrait");
  m_frame->addChild(m_portrait);

  m_name = makeLabel();
  m_name->setAnchorPoint(engine::Point(0, 0));
  m_name->setPosition(engine::Point(-290, 37));
  m_name->setName("talk_name");
  m_box->addChild(m_name);

  m_text = makeLabel();
  m_text->setSize(engine::Size(450, 120));
  m_text->setTextAreaSize(engine::Size(450, 130));
  m_text->setTextHorizontalAlignment(engine::text_renderer::HAlign::Left);
  m_text->setTextVerticalAlignment(engine::text_renderer::VAlign::Top);
  m_text->setPosition(engine::Point(80, 0));
  m_text->setName("talk_text");
  m_box->addChild(m_text);

  m_marker = engine::ImageView::create();
  m_marker->loadTexture(imagePath("XS006.png"));
  m_marker->setAnchorPoint(engine::Point(1, 0));
  m_marker->setPosition(engine::Point(640, 0));
  m_marker->setName("talk_marker");
  addWidget(m_marker);
  engine::ImageView* arrow = engine::ImageView::create();
  arrow->loadTexture(imagePath("XS005.png"));
  arrow->setPosition(engine::Point(-42, 70));
  // The two moves cancel out, 10 down and 10 up over 0.8 s, so the endless repeat does not drift.
  arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::MoveBy::create(0.4, engine::Point(0, -10)), engine::MoveBy::create(0.4, engine::Point(0, 10)))));
  m_marker->addChild(arrow);

  m_index = 0;
  // Closed until kFirstLock has passed. A touch released before that is dropped, not kept for
  // later.
  m_canTouch = false;
  m_type = -1;
  scheduleOnce(&TalkLayer::onTimeCanTouch, kFirstLock);
  return true;
}

void TalkLayer::setData(std::vector<talk_data_t> lines, StoryLayer::StoryType type) {
  m_lines = std::move(lines);
  // Set before the first line is drawn, since updateTalkUI reads m_type to choose the side of the
  // portrait.
  m_type = type;
  if (m_lines.empty()) {
    setVisible(false);
    return;
  }
  setVisible(true);
  updateTalkUI(m_lines[0]);
  m_index = 1;
}

// Places the box first and fills in the speaker after it. The order matters for a line without a
// portrait, whose branch overrides the text position chosen here.
void TalkLayer::updateTalkUI(const talk_data_t& line) {
  m_box->setVisible(true);
  if (line.isLow) {
    m_box->setPosition(engine::Point(320, 120));
    // In a low box the player speaks from the left and others from the right, with the text moved
    // to the opposite side. Chapter-end dialogues, such as type 10001, keep the portrait on the
    // left for every low line.
    if (line.speaker == 0 || m_type > 10000) {
      m_frame->setPosition(engine::Point(-250, 0));
      m_text->setPosition(engine::Point(80, -25));
      m_name->setPosition(engine::Point(-145, 37));
    } else {
      m_frame->setPosition(engine::Point(250, 0));
      m_text->setPosition(engine::Point(-80, -25));
      m_name->setPosition(engine::Point(-305, 37));
    }
  } else {
    // A high box has its portrait on the right whoever speaks.
    m_box->setPosition(engine::Point(320, 270));
    m_frame->setPosition(engine::Point(245, -7));
    m_text->setPosition(engine::Point(-80, -25));
    m_name->setPosition(engine::Point(-305, 37));
  }

  const int who = line.speaker;
  if (who >= 1 && who <= 999) {
    // A throwaway Hero, used just to turn the id into the name of its head picture.
    Hero hero;
    hero.SetID(who);
    m_portrait->loadTexture(imagePath(hero.GetHeadImageName()));
    m_frame->setVisible(true);
    m_name->setText(line.name);
  } else if (who >= 1000 && who <= 7999) {
    // The script has no such speaker: an empty portrait.
    m_portrait->loadTexture("");
    m_frame->setVisible(true);
    m_name->setText(line.name);
  } else if (who >= 8000) {
    CDataManager* data = CDataManager::Instance();
    m_portrait->loadTexture(data ? imagePath(data->GetImageSById(who)) : std::string());
    m_frame->setVisible(true);
    m_name->setText(line.name);
  } else if (who == 0) {
    m_portrait->loadTexture(imagePath("S_wk17.png"));
    PlayerRecord* record = PlayerRecord::peekInstance();
    // The name comes from the player's record, not from line.name. Without a record it is empty
    // and the label shows the A146 text alone.
    const std::string player = record ? record->getName() : std::string();
    m_name->setText(player + StringManager::GetSingletonPtr()->GetString("A146"));
  } else if (who == -1) {
    PlayerRecord* record = PlayerRecord::peekInstance();
    // Picture and name follow the hero now first in the line-up, so the same script line can look
    // different from one player to the next.
    Hero* first = record ? record->getHeroByOrder(1) : nullptr;
    if (first) {
      m_portrait->loadTexture(imagePath(first->GetHeadImageName()));
      // A star outside 2-6 has no frame of its own: the frame stays as it is.
      if (const char* frame = frameOfStar(first->GetStar())) m_frame->loadTexture(imagePath(frame));
      m_name->setText(first->GetHeroName());
    }
  } else {
    m_frame->setVisible(false);
    // With no portrait beside it, the text moves back to the middle of the box.
    m_text->setPosition(engine::Point(0, 0));
  }
  m_text->setText(line.text);
}

void TalkLayer::onBtnContinueClick(engine::Ref*) {
  if (m_index < static_cast<int>(m_lines.size())) {
    updateTalkUI(m_lines[static_cast<size_t>(m_index)]);
    ++m_index;
    return;
  }
  // The touch dispatch holds this layer until its handling returns.
  engine::RefGuard keep(this);
  // The box leaves before the next step runs, so a dialogue box added by that step does not share
  // the stage with this one. Leaving may drop the last outside reference, and the guard holds the
  // object through the calls below.
  removeFromParent();
  StoryLayer::getInstance()->onStoryProgress();
  // The key is fetched after the story step has run, so the step comes before whatever the key
  // sets off.
  MessageCenter::getInstance()->pushMessage(DataContainer::getInstance()->getTestId(), nullptr);
}

void TalkLayer::onTimeCanTouch(float) {
  unschedule(&TalkLayer::onTimeCanTouch);
  m_canTouch = true;
}

bool TalkLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  // Claims the touch whatever the base class answered. Without the claim onTouchEnded would not be
  // called for it.
  return true;
}

void TalkLayer::onTouchEnded(engine::Touch* touch) {
  engine::UILayer::onTouchEnded(touch);
  if (!m_canTouch) return;
  onBtnContinueClick(nullptr);
  // Locked again after the line is drawn, so one quick double tap cannot skip a line: the new one
  // stays for at least kLineLock.
  m_canTouch = false;
  // A box that ended its dialogue is off the stage for good: it waits for no unlock.
  if (getParent()) scheduleOnce(&TalkLayer::onTimeCanTouch, kLineLock);
}
