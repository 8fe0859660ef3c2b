/*
 * Lets a new player choose a name: init builds the layout, puts an edit box in place of its text
 * field and fills it with a random family and given text. The dice button redraws that text, while
 * the create button checks it and sends it to the server. The reply comes through MessageCenter,
 * observed from onEnter to onExit, and its handler stores the name and moves role creation on to
 * the story.
 */
#include "game/Layer/CreateNameLayer.h"

#include <cstdlib>
#include <ctime>

#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "game/Common/ViewHelper.h"
#include "core/Record/PlayerRecord.h"
#include "game/SLayer/MessageLayer.h"
#include "game/Layer/StoryLayer.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "device/sdk/GameProxy.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"

namespace {

const char* const kFont = "res/minijian.ttf";

void clickSound() { PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3, false); }

std::string nameText(int number) {
  const std::string key = "Z_" + std::to_string(number);
  return StringManager::GetSingletonPtr()->GetString(key.c_str());
}

}  // namespace

CreateNameLayer* CreateNameLayer::create() { return engine::createAutoreleased<CreateNameLayer>(); }

// Scales the draw to the part's range and truncates. With first 1 and count 109, r = 0.5 gives
// 54.5 + 1 = 55.5, so 55; r = 1.0 gives 110, which is cut back to 109.
int CreateNameLayer::nameKeyNumber(float r, int first, int count) {
  const int n = static_cast<int>(r * static_cast<float>(count) + static_cast<float>(first));
  // A draw that rounds up to 1.0 in single precision stays on the last number of the part.
  return n > first + count - 1 ? first + count - 1 : n;
}

std::string CreateNameLayer::randomName() {
  // lrand48 returns 0 to 2^31 - 1, so this factor brings a draw into the range nameKeyNumber
  // expects. The two draws are separate statements because the operands of one sum have no fixed
  // order of evaluation.
  const float scale = 1.0f / 2147483648.0f;
  const float family = static_cast<float>(lrand48()) * scale;
  const float given = static_cast<float>(lrand48()) * scale;
  return nameText(nameKeyNumber(family, kFamilyFirst, kFamilyCount)) +
         nameText(nameKeyNumber(given, kGivenFirst, kGivenCount));
}

bool CreateNameLayer::init() {
  if (!engine::UILayer::init()) return false;
  ResManager* res = ResManager::GetSingletonPtr();
  m_layout = new LayerBase(res->GetJsonPath("CreateRole_role_name.json"));
  addChild(m_layout);
  ViewHelper::attachTo(m_layout, ViewHelper::kAttachToCenter);

  // The layout's own field only lends its size and height to the edit box and is then hidden.
  // Without it the box is 200 by 40 and fieldY stays 0.
  engine::Widget* field = m_layout->GetUIWidget("txt_name");
  engine::Size fieldSize(200, 40);
  float fieldY = 0;
  if (field) {
    field->setTouchEnabled(false);
    field->setVisible(false);
    fieldSize = field->getSize();
    fieldY = field->getPositionY();
  }
  m_nameBox = engine::EditBox::create(fieldSize, res->GetImagePath("DL19.png"));
  if (m_nameBox) {
    m_nameBox->setName("edit_name");
    m_nameBox->setPosition(320, fieldY + 480 - 12);
    if (engine::Panel* root = m_layout->get_base_layout()) root->addChild(m_nameBox, kEditBoxZOrder);
    m_nameBox->setMaxLength(kMaxNameLength);
    m_nameBox->setTouchPriority(-1);
    m_nameBox->setFontName(kFont);
    if (engine::Label* label = m_nameBox->getTextLabel()) {
      label->setDimensions(fieldSize);
      label->setHorizontalAlignment(engine::TextHAlignment::Center);
      label->setVerticalAlignment(engine::TextVAlignment::Center);
    }
  }

  m_random = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("btn_random"));
  m_create = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("btn_create"));
  m_back = m_layout->GetUIWidget("lable_back");
  if (m_random) m_random->setPressedActionEnabled(true);
  if (m_create) {
    m_create->setTitleFontName("res/hkktl_W9.ttf");
    ViewHelper::addTextBorder(m_create->getTitleRenderer());
  }
  m_layout->MapRelease("btn_create", static_cast<engine::SEL_WidgetEvent>(&CreateNameLayer::onBtnOKClick), this);
  m_layout->MapRelease("btn_random", static_cast<engine::SEL_WidgetEvent>(&CreateNameLayer::onBtnRandomClick), this);

  // The animation data must be registered before Armature::create can find "niu" by name. The
  // sprite_action widget only marks where it stands.
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
      res->GetAnimationPath("niu0.png"), res->GetAnimationPath("niu0.plist"), res->GetAnimationPath("niu.ExportJson"));
  engine::Widget* place = m_layout->GetUIWidget("sprite_action");
  if (m_back && place) {
    if (engine::Armature* niu = engine::Armature::create("niu")) {
      niu->getAnimation()->playWithIndex(0, -1, 1);
      niu->setPosition(place->getPositionX() - 5, place->getPositionY());
      m_back->addChild(niu);
    }
  }

  // Seeding comes before the first randomName; without it each run would draw the same series of
  // names.
  srand48(time(nullptr));
  if (m_nameBox) m_nameBox->setText(randomName());
  return true;
}

void CreateNameLayer::onEnter() {
  engine::UILayer::onEnter();
  MessageCenter::getInstance()->addObserver(this, msgkey::kNameSet, &CreateNameLayer::onRecvName);
}

void CreateNameLayer::onExit() {
  MessageCenter::getInstance()->removeAllObservers(this);
  // The newbie mark is also set when the layer leaves without a name reply. The null check lets it
  // leave when there is no player record.
  if (PlayerRecord* record = PlayerRecord::peekInstance()) record->setNewbie(1);
  engine::UILayer::onExit();
}

void CreateNameLayer::onBtnRandomClick(engine::Ref*) {
  clickSound();
  if (m_nameBox) m_nameBox->setText(randomName());
}

void CreateNameLayer::onBtnOKClick(engine::Ref*) {
  clickSound();
  const std::string name = m_nameBox ? m_nameBox->getText() : std::string();
  // A missing edit box counts as an empty name. Only a leading blank is refused: " ab" stops here,
  // "a b" is sent.
  if (name.empty() || name[0] == ' ') {
    MessageLayer::show(StringManager::GetSingletonPtr()->GetString("A466"), 0);
    return;
  }
  LoadingLayer::show(1, 0);
  Client::getInstance()->request_set_name(name);
}

void CreateNameLayer::onRecvName(void*) {
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  // The stored name is read from the edit box again, not from the payload. It is set before
  // GetInfoJson builds the role data below.
  record->setName(m_nameBox ? m_nameBox->getText() : std::string());
  record->setNewbie(1);
  RoleCreation::get()->setLayerType(RoleCreation::kLayerStory);
  GameProxy::SetExtRoleData(record->GetInfoJson("createRole").c_str());
  LoadingLayer::close();
}
