/*
 * Runs the new player's opening as one scene that shows a single layer at a time: story, hero
 * choice or name entry. setLayerType does each switch, and may be entered again from inside a
 * story step. The skip button lives outside those layers and is only enabled during the story.
 * Other code reaches the scene through RoleCreation::get, which creates it on demand.
 */
#include "game/Scene/SC_CreateRole.h"

#include "core/Common/PlatformBridge.h"
#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/Helper.h"
#include "core/Record/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/UILayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/CreateNameLayer.h"
#include "game/Layer/SelectRoleLayer.h"
#include "game/Layer/StoryLayer.h"

SC_CreateRole* SC_CreateRole::s_instance = nullptr;

SC_CreateRole* SC_CreateRole::create() { return engine::createAutoreleased<SC_CreateRole>(); }

// The static pointer holds no reference: the scene lives only while something else retains it, and
// the destructor clears the pointer so that the next call builds a new one.
SC_CreateRole* SC_CreateRole::getInstance() {
  if (!s_instance) s_instance = create();
  return s_instance;
}

RoleCreation* RoleCreation::get() { return SC_CreateRole::getInstance(); }

bool RoleCreation::isGeneral(int heroId) {
  return heroId == kGeneralGp || heroId == kGeneralLi || heroId == kGeneralHg || heroId == kGeneralHcy;
}

SC_CreateRole::SC_CreateRole() { m_bShareLayers = false; }

SC_CreateRole::~SC_CreateRole() {
  if (s_instance == this) s_instance = nullptr;
  // At teardown the record may be gone already: no new one is made for a dying screen.
  if (PlayerRecord* record = PlayerRecord::peekInstance()) record->setNewbie(2);
}

void SC_CreateRole::onEnter() { SceneBase::onEnter(); }

void SC_CreateRole::onExit() {
  MessageCenter::getInstance()->removeAllObservers(this);
  SceneBase::onExit();
}

void SC_CreateRole::setLayerType(int type) {
  engine::log("shezhi leixing/n");
  if (type == m_layerType) return;
  if (m_current) {
    engine::RefGuard keep(m_current);
    m_current->removeFromParent();
    m_current = nullptr;
  }
  if (m_skip) m_skip->setEnabled(false);

  // Set before the switch, because a story step may call back into this method and both calls
  // compare against it.
  m_layerType = type;
  engine::Node* layer = nullptr;
  switch (type) {
    case kLayerSelectRole:
      layer = SelectRoleLayer::create();
      break;
    case kLayerCreateName: {
      PlayMusicMgr::GetSingletonPtr()->PauseMusic();
      MessageCenter::getInstance()->addObserver(this, msgkey::kVideoFinished,
                                                &SC_CreateRole::onVideoPlayFinished);
      const std::string video = ResManager::GetSingletonPtr()->GetAnimationPath("begin.mp4");
      Helper::copyFile(video);
      // Plays the copy, so copyFile has to come first. The name layer stays parked at kParkedY
      // until onVideoPlayFinished moves it to the origin.
      playVideo(Helper::copyPath(video));
      layer = CreateNameLayer::create();
      if (layer) layer->setPosition(0, kParkedY);
      break;
    }
    case kLayerStory: {
      if (!m_skip) createSkipButton();
      if (m_skip) m_skip->setEnabled(true);
      StoryLayer* story = StoryLayer::getInstance();
      engine::RefGuard keep(story);
      story->onStoryProgress();
      // The step may have changed the layer itself (the hero choice).
      if (m_layerType != kLayerStory) return;
      layer = story;
      break;
    }
    default:
      break;
  }
  m_current = layer;
  if (m_current) {
    // The story layer is a shared instance and may still hang under another parent, which addChild
    // must not find.
    if (m_current->getParent()) m_current->removeFromParent();
    addChild(m_current);
  }
}

// Runs once per scene. The button gets its own UILayer with its own touch priority, so switching
// layers does not remove it.
void SC_CreateRole::createSkipButton() {
  engine::Button* button = engine::Button::create();
  button->loadTextures(ResManager::GetSingletonPtr()->GetImagePath("Gy128.png"),
                       ResManager::GetSingletonPtr()->GetImagePath("Gy128.png"));
  button->setTouchEnabled(true);
  button->setPressedActionEnabled(true);
  button->setTitleText(StringManager::GetSingletonPtr()->GetString("A654"));
  button->setTitleFontName("res/hkktl_W9.ttf");
  button->setTitleFontSize(25);
  ViewHelper::addTextBorder(button->getTitleRenderer());
  button->addReleaseEvent(this, static_cast<engine::SEL_WidgetEvent>(&SC_CreateRole::onBtnSkip));
  button->setName("btn_skip");

  engine::UILayer* layer = engine::UILayer::create();
  layer->setTouchEnabled(true);
  layer->setTouchPriority(kSkipTouchPriority);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  layer->setPosition(win.width * 0.5f, win.height - 50);
  layer->addWidget(button);
  addChild(layer, kSkipZOrder);
  m_skip = button;
}

void SC_CreateRole::onVideoPlayFinished(void*) {
  if (m_current) m_current->setPosition(0, 0);
  PlayMusicMgr::GetSingletonPtr()->RePlayMusic();
}

// Up to index 8 a skip jumps to the hero choice and sets the index to 9, so 4 becomes 9. At 9 or
// 10 it moves the story to step 11; later steps ignore it.
void SC_CreateRole::onBtnSkip(engine::Ref*) {
  const int index = StoryLayer::m_index;
  if (index <= 8 && m_layerType != kLayerSelectRole) {
    StoryLayer::m_index = 9;
    setLayerType(kLayerSelectRole);
  } else if (index == 9 || index == 10) {
    StoryLayer::getInstance()->setStoryProgress(11);
  }
}
