// layout-check: off
#include "Game/Scene/SC_Main.h"

#include "Game/Layer/AnimationHelper.h"
#include "Common/GameReset.h"
#include "Common/PlatformBridge.h"
#include "Common/PlayMusicMgr.h"
#include "Common/StringManager.h"
#include "Common/TextFormat.h"
#include "Common/ViewHelper.h"
#include "Game/Layer/GuideLayer.h"
#include "Game/Layer/HeroListMainLayer.h"
#include "Game/Layer/StoryLayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/GameEnable.h"
#include "Game/Record/Helper.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Layer/DailyActivity.h"
#include "Game/Layer/GongGaoLayer.h"
#include "Game/SLayer/CRechargeLayer.h"
#include "Game/SLayer/MainLabelLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/ShareLayer.h"
#include "Game/SLayer/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "Net/Client.h"
#include "Net/DataContainer.h"
#include "Net/MessageCenter.h"
#include "Net/MessageKeys.h"
#include "engine/actions/ActionInterval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "protobuf/game.pb.h"

// The last touch location, shared by the Background touch handlers: each move is measured from
// here and then stored here.
engine::Point _BEGIN_POS;

// While false, neither the city's entry nor the notice button opens the board. Reset leaves this
// flag as it is.
bool SC_Main::m_allow_show_notice = true;
// The first four-way group of once-per-login state starts here; these flags are static because
// they must outlast a city screen that is destroyed and built again.
bool SC_Main::has_recv_alert = false;
bool SC_Main::has_set_guide_data = false;
bool SC_Main::has_recv_notify = false;
bool SC_Main::has_Xiaoxi_Tishi = false;

namespace {

// Each login starts afresh: the player record's and the tables' deletion re-arm the once-per-login
// steps.
const int kLoginReset = GameReset::addListener(GameReset::kLoginEnded, [] { SC_Main::Reset(); });
const int kTablesReset = GameReset::addListener(GameReset::kTablesDropped, [] { SC_Main::Reset(); });
// The tutorial's hold on the city: it moves the city's view to the buildings a step points at, and
// lets the notice board show again once it is past it.
const bool kGuideHooks = [] {
  GuideLayer::setCityHooks({[](const engine::Point& position) {
                              // The running scene may be another screen or none at all; the cast
                              // then gives null and the request is dropped.
                              if (auto* city = dynamic_cast<SC_Main*>(engine::Director::getInstance()->getRunningScene()))
                                city->SetPosition(position);
                            },
                            [] { SC_Main::m_allow_show_notice = true; },
                            [] {
                              if (auto* city = dynamic_cast<SC_Main*>(engine::Director::getInstance()->getRunningScene()))
                                city->offerGuideSteps();
                            }});
  return true;
}();

constexpr int kClickSound = 3;
// The city background claims every touch at priority 0; the layers over it are asked first and pass
// on what none of their widgets takes.
constexpr int kOverCityPriority = -1;
constexpr int kRechargeLayerZ = 99;
constexpr int kActivityZ = 99;
// The order here fixes the list index used by m_lists, m_hidden, getList and sethide. It is not
// the tag order: tag 2 (rear hall) has index 4 and tag 5 (barracks) has index 1.
const char* const kListNames[SC_Main::kBuildingCount] = {"Cangku_btlist", "bingying_btlist", "zhanchang_btlist",
                                                         "junji_btlist", "houqin_btlist"};
// Offsets on the first recharge button that onStar visits in turn.
const engine::Point kStarPositions[3] = {{50, -30}, {62, 27}, {-52, 31}};

// Gives an empty string when no string table exists or the key has no text, so callers can use the
// result without a null check.
std::string text(const char* key) {
  if (!StringManager::peekInstance()) return "";
  const char* t = StringManager::GetSingletonPtr()->GetString(key);
  return t ? t : "";
}

void click() { PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(kClickSound); }

GuideLayer* guide() { return GuideLayer::getInstance(); }

// Without a player record the level counts as 0, which keeps the level-gated screens shut.
int playerLevel() {
  PlayerRecord* record = PlayerRecord::peekInstance();
  return record ? record->getLevel() : 0;
}

// Frames `pattern` numbered first..last of a sheet under "res/anim/".
engine::Animation* frames(const char* sheet, const char* pattern, int first, int last, double delay) {
  // The sheet must be loaded first, because the animation is put together from frame names.
  // Callers also rely on this to create a sprite from the same sheet right after.
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(std::string("res/anim/") + sheet);
  return engine::Animation::createWithFrameNames(engine::Animation::frameNames(pattern, first, last), delay);
}

engine::Button* makeButton(const char* picture) {
  engine::Button* button = engine::Button::create();
  button->loadTextures(picture, picture);
  return button;
}

}  // namespace

// ---- Background ----

Background* Background::create() { return engine::createAutoreleased<Background>(); }

// The leftmost x of the picture. The layer itself sits at -80, so a window 640 wide gives 640 -
// 936 + 80 = -216, which puts the point 936 along the picture at -80 - 216 + 936 = 640, the
// window's right edge.
float Background::minX() { return engine::Director::getInstance()->getWinSize().width - 936 + 80; }

bool Background::init() {
  if (!engine::UILayer::init()) return false;
  setTouchEnabled(true);
  setPosition(-80, -240);
  m_near = engine::Sprite::create("ZJM154.png");
  if (m_near) {
    m_near->setAnchorPoint(engine::Point(0, 0));
    m_near->setPosition(0, 505);
    // Both strips lie behind the city picture's layer content, the far one (-10) behind the near
    // one (-5).
    addChild(m_near, -5);
  }
  m_far = engine::Sprite::create("ZJM155.png");
  if (m_far) {
    m_far->setAnchorPoint(engine::Point(0, 0));
    m_far->setPosition(0, 601);
    addChild(m_far, -10);
  }
  return true;
}

// Joins the background to the city whose lists it closes and to the picture it scrolls. The other
// methods test both pointers before using them.
void Background::SetScene(SC_Main* scene, engine::ImageView* picture) {
  m_scene = scene;
  m_picture = picture;
}

// Clamps the wanted x, then places the strips at 0.7 and 0.4 of it, so that they seem farther
// away. At x = -100 the near strip stands at -70 and the far one at -40.
void Background::SetPosition(const engine::Point& p) {
  float x = std::max(minX(), std::min(maxX(), p.x));
  if (m_picture) m_picture->setPositionX(x);
  if (m_near) m_near->setPositionX(0.7f * x);
  if (m_far) m_far->setPositionX(0.4f * x);
}

bool Background::onTouchBegan(engine::Touch* touch) {
  bool taken = engine::UILayer::onTouchBegan(touch);
  // 5 is past the last list index, so sethide opens nothing and closes the list that is open. A
  // touch taken by a widget is left to that widget.
  if (m_scene && !taken) m_scene->sethide(5);
  _BEGIN_POS = touch->getLocation();
  // Claims the touch even when no widget took it, so that the moves of a drag on bare ground
  // arrive here.
  return true;
}

void Background::onTouchMoved(engine::Touch* touch) {
  engine::UILayer::onTouchMoved(touch);
  engine::Point location = touch->getLocation();
  engine::Point delta = location - _BEGIN_POS;
  // Stored before the range test, so a move that is refused below is not added to the next one.
  _BEGIN_POS = location;
  if (!m_picture) return;
  float x = m_picture->getPositionX() + delta.x;
  // A step that would cross a limit is dropped whole, not clamped: with a minimum of -216, a drag
  // of -10 from -210 leaves the picture at -210. The strips must stay put as well, or they would
  // lose their ratio to the picture.
  if (x > maxX() || x < minX()) return;
  m_picture->setPositionX(x);
  // The strips move by the same factors as in SetPosition, so dragging and jumping agree on where
  // they stand.
  if (m_near) m_near->setPositionX(m_near->getPositionX() + 0.7f * delta.x);
  if (m_far) m_far->setPositionX(m_far->getPositionX() + 0.4f * delta.x);
}

// ---- SC_Main ----

SC_Main* SC_Main::create() { return engine::createAutoreleased<SC_Main>(); }

SC_Main::SC_Main() = default;

// Re-arms the notice board, the tutorial set-up and the notify request, and forgets pending mail,
// so that one player's state does not carry over to the next login.
void SC_Main::Reset() {
  has_recv_alert = false;
  has_set_guide_data = false;
  has_recv_notify = false;
  has_Xiaoxi_Tishi = false;
}

void SC_Main::onEnter() {
  // The city is built on the first entry only: entering again (a covering screen popped) keeps it.
  const bool firstEntry = m_background == nullptr;
  // AddBackImg must run before SetScene, which needs the finished picture. The tag given to the
  // background is how SetPosition finds it later.
  if (firstEntry) {
    m_background = Background::create();
    addChild(m_background, 0, Background::kTag);
    m_picture = AddBackImg();
    m_background->addWidget(m_picture);
    m_background->SetScene(this, m_picture);
  }

  SceneBase::onEnter();

  if (firstEntry) GonggaoAndRankAdd();
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  // Outside the first-entry test because onExit calls RemoveChild for this screen; the shared
  // overlays have to be added again at each entry.
  shared->AddLayer(this, ShareLayerManager::kSelfInfoBoard, engine::Point(0, 0), 0);

  if (firstEntry) {
    if (HeroListMainLayer* strip = HeroListMainLayer::create()) {
      strip->setTouchPriority(kOverCityPriority);
      strip->setPosition(0, 562);
      addChild(strip);
      ViewHelper::attachTo(strip, ViewHelper::kAttachToTop);
    }
  }

  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
  DataContainer::getInstance()->setParentScene(SS_Main);
  ViewHelper::attachTo(shared->GetLayer(ShareLayerManager::kSelfInfoBoard), ViewHelper::kAttachToTop);

  MessageCenter* hub = MessageCenter::getInstance();
  // Registered at each entry, since onExit removes all of this screen's observers.
  hub->observe(this, msgkey::kHintMail, &SC_Main::onRecvTishi_XiaoXi);

  PlayerRecord* record = PlayerRecord::peekInstance();
  // Opens the board by itself once per login, and only from newbie stage 17 on: stage 16 is
  // already past the tutorial range of setGuideData but does not get it.
  if (m_allow_show_notice && !has_recv_alert && record && record->getNewbie() > 16) {
    has_recv_alert = true;
    openNoticeBoard();
    checkRechargeOrders();
  }

  if (!has_recv_notify) {
    has_recv_notify = true;
    // The observer goes in before the request is sent, so that the reply finds a receiver.
    hub->observe(this, msgkey::kUserNotify, &SC_Main::onRecvNotify);
    Client::getInstance()->request_notify();
  } else if (has_Xiaoxi_Tishi) {
    // Later entries send no new request. The remembered flag puts the mail marks back, and the tag
    // tests in the handler prevent a second mark on the same widget.
    onRecvTishi_XiaoXi();
  }

  // These files must be registered before addShouChong below, which creates the shouchong_glow and
  // shouchong_star armatures by name.
  engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
  for (const char* file : {"res/anim/fh.ExportJson", "res/anim/stars.ExportJson", "res/anim/shouchong_glow.ExportJson",
                           "res/anim/shouchong_star.ExportJson"})
    armatures->addArmatureFileInfo(file);

  if (firstEntry) addShouChong();

  // Comes before the offers below, so that the tutorial's current step is in place when they are
  // made. setGuideData returns true on both of its paths, so it runs once per login.
  if (!has_set_guide_data) has_set_guide_data = setGuideData();

  offerGuideSteps();
}

void SC_Main::offerGuideSteps() {
  // Many of these steps end in handlers of this screen: 22, 27 and 47 at the warehouse, 67 and 76
  // at the rear hall, 53 at the military office, 59 at the barracks, 73 at the arena button and 83
  // at the activity button.
  for (int n : {5, 8, 12, 17, 22, 27, 33, 47, 67, 73, 76, 53, 59, 83}) guide()->startGuide(n);
}

void SC_Main::onExit() {
  // At teardown the hub may already be gone: do not build a new one for a dying screen.
  if (MessageCenter* hub = MessageCenter::peekInstance()) hub->removeAllObservers(this);
  // At teardown the overlay manager may already be gone: do not build a new one for a dying screen.
  if (ShareLayerManager::peekInstance()) ShareLayerManager::GetSingletonPtr()->RemoveChild(this, -1);
  SceneBase::onExit();
}

// Does nothing when the background has not been built yet.
void SC_Main::SetPosition(const engine::Point& p) {
  if (auto* background = dynamic_cast<Background*>(getChildByTag(Background::kTag))) background->SetPosition(p);
}

// Takes a list index in the order of kListNames, not a building tag; an index outside the range
// gives null.
engine::Widget* SC_Main::getList(int i) const { return (i >= 0 && i < kBuildingCount) ? m_lists[i] : nullptr; }

// ---- the city picture and its buildings ----

engine::ImageView* SC_Main::AddBackImg() {
  // Stored in the member before the Add calls, because addBuilding hangs each house and plate on
  // m_picture.
  m_picture = engine::ImageView::create("ZJM153.png");
  m_picture->setAnchorPoint(engine::Point(0, 0));
  AddCangku();
  AddHouqing();
  AddZhangchang();
  AddJunji();
  AddBingying();
  const struct {
    const char* picture;
    engine::Point pos;
  } decorations[] = {{"ZJM146.png", {375, 458}}, {"ZJM145.png", {836, 683}}, {"ZJM147.png", {651, 677}}};
  for (const auto& d : decorations) {
    engine::ImageView* image = engine::ImageView::create(d.picture);
    image->setPosition(d.pos);
    m_picture->addChild(image);
  }
  return m_picture;
}

// House and plate share one tag and the same two listeners, so pressing either bounces the house
// and releasing either toggles the list. The list is a child of the plate at z -1, so listPos is
// relative to the plate and the list is drawn behind it. That position is the parked one, 1000 too
// far right until sethide opens the list.
engine::Widget* SC_Main::addBuilding(int tag, const char* house, const char* houseName, const engine::Point& housePos,
                                     const engine::Point& platePos, const char* key, const char* plateName,
                                     int plateZ, const char* listName, const engine::Point& listPos) {
  engine::Button* houseButton = makeButton(house);
  houseButton->setName(houseName);
  houseButton->setTag(tag);
  houseButton->setPosition(housePos);
  m_picture->addChild(houseButton);
  // Houses are stored by tag - 1, unlike the lists, which are stored by their place in kListNames.
  // The tag must be from 1 to kBuildingCount.
  m_house[tag - 1] = houseButton;

  engine::Button* plate = makeButton("ZJM128.png");
  if (plateName) plate->setName(plateName);
  plate->setTag(tag);
  plate->setPosition(platePos);
  m_picture->addChild(plate, plateZ);

  engine::LabelWidget* label = engine::LabelWidget::create();
  label->setTextAreaSize(engine::Size(25, 100));
  label->setFontName("res/hkktl_W9.ttf");
  label->setFontSize(24);
  label->setText(Helper::replaceChangeLine(text(key)));
  label->setPosition(0, -12);
  plate->addChild(label);
  ViewHelper::addTextBorder(label);

  for (engine::Button* b : {houseButton, plate}) {
    b->setPhaseListener(engine::TouchEventType::Began, [this, tag](engine::Widget*) { bounce(tag); }, this);
    b->setPhaseListener(engine::TouchEventType::Ended, [this, tag](engine::Widget*) { onBuildingReleased(tag); },
                        this);
  }

  engine::ImageView* list = engine::ImageView::create("ZJM120.png");
  list->setName(listName);
  list->setPosition(listPos);
  list->setVisible(false);
  plate->addChild(list, -1);
  // Finds the list's slot by name. A name that is not in kListNames gets no slot, and sethide
  // could then never open that list.
  for (int i = 0; i < kBuildingCount; ++i)
    if (std::string(kListNames[i]) == listName) m_lists[i] = list;
  return list;
}

engine::Button* SC_Main::addListButton(engine::Widget* list, const char* picture, const char* name,
                                       const engine::Point& pos) {
  engine::Button* button = makeButton(picture);
  button->setName(name);
  button->setPosition(pos);
  button->setScale(0.7f);
  list->addChild(button);
  return button;
}

namespace {
// Binds a release: click, then the action.
void onRelease(engine::Button* button, engine::Ref* owner, std::function<void()> fn) {
  // The action is copied into the listener, so it may outlive the call that passed it in. The
  // sound comes first, before an action that may change the scene.
  button->setPhaseListener(engine::TouchEventType::Ended,
                           [fn](engine::Widget*) {
                             click();
                             fn();
                           },
                           owner);
}
}  // namespace

void SC_Main::switchTo(sceneState_t state) { SceneMgr::GetSingletonPtr()->changeSceneTo(state, false); }

void SC_Main::showLevelMessage(int level) { MessageLayer::show(TextFormat::format(text("A866"), {level}), 0); }

// The five buildings, one row each: the house, its plate and label, its hidden list and the list's
// buttons with what each opens.
struct SC_Main::BuildingRow {
  struct Entry {
    const char* picture;
    const char* name;
    engine::Point pos;
    // A plain function pointer, so the table's lambdas capture nothing and reach the screen
    // through the argument. The static table can therefore serve each new city.
    void (*open)(SC_Main& city);
  };
  int tag;
  const char* house;
  const char* houseName;
  engine::Point housePos;
  engine::Point platePos;
  const char* key;
  const char* plateName;
  int plateZ;
  const char* listName;
  engine::Point listPos;
  // Rows with two buttons leave the last entry empty; its null picture tells addBuildingRow to
  // skip it.
  Entry entries[3];
};

// Rows are found by position, so row n must carry tag n, and the caller must pass a tag from 1 to
// 5. Stored list x values include the 1000 of parking: the warehouse list at 1048 opens at 48, the
// battlefield list at 970 opens at -30.
const SC_Main::BuildingRow& SC_Main::buildingRow(int tag) {
  static const BuildingRow kRows[kBuildingCount] = {
      {1,
       "ZJM151.png",
       "cangku_house",
       {196, 539},
       {135, 514},
       "A909",
       "cangku_btn",
       21,
       "Cangku_btlist",
       {1048, 0},
       {{"ZJM144.png",
         "zhuangbei_btn",
         {15, 81},
         [](SC_Main& city) {
           // Each tutorial step closed in this table is one that onBuildingReleased started when
           // the building was tapped, here 28.
           city.switchTo(SS_Zhuangbei);
           guide()->close(28);
         }},
        {"ZJM142.png",
         "baoguo_btn",
         {83, 0},
         [](SC_Main& city) {
           guide()->close(23);
           city.switchTo(SS_BaoGuo);
         }},
        {"ZJM143.png",
         "wugong_btn",
         {24, -86},
         [](SC_Main& city) {
           city.switchTo(SS_WuGong);
           guide()->close(48);
         }}}},
      {2,
       "ZJM152.png",
       "houqing_house",
       {250, 683},
       {275, 661},
       "A910",
       "houqin_btn",
       21,
       "houqin_btlist",
       {1048, 0},
       {{"ZJM136.png",
         "koujue_btn",
         {17, 82},
         [](SC_Main& city) {
           guide()->close(68);
           city.switchTo(SS_KouJue);
         }},
        {"ZJM135.png",
         "tujian_btn",
         {83, -4},
         [](SC_Main& city) {
           city.switchTo(SS_Handbook);
           guide()->close(77);
         }},
        {"ZJM134.png", "shezhi_btn", {16, -89}, [](SC_Main& city) { city.switchTo(SS_SheZhi); }}}},
      {3,
       "ZJM149.png",
       "zhanchang_house",
       {723, 471},
       {720, 457},
       "A913",
       "zhanchang_btn",
       22,
       "zhanchang_btlist",
       {970, 0},
       {{"ZJM133.png", "experience_btn", {-42, 63}, [](SC_Main& city) { city.switchTo(SS_Experience); }},
        // Left of the house, clear of the arena's side button at the window's right edge (which
        // covered it at the city's start position).
        {"ZJM132.png",
         "weijiao_btn",
         {-160, 0},
         [](SC_Main& city) {
           GameEnable* gates = GameEnable::Instance();
           // Without the gate table the needed level is 11: a player at level 10 sees the level
           // message, one at level 11 enters.
           int needed = gates ? gates->WeiJiao5Lv() : 11;
           if (playerLevel() >= needed)
             city.switchTo(SS_Weijiao);
           else
             city.showLevelMessage(needed);
         }},
        {}}},
      {4,
       "ZJM150.png",
       "junji_house",
       {451, 655},
       {516, 640},
       "A911",
       "junji_btn",
       21,
       "junji_btlist",
       {994, 35},
       {{"ZJM137.png", "chat_btn", {-74, -41}, [](SC_Main& city) { city.switchTo(SS_Chat); }},
        {"ZJM138.png", "enchou_btn", {80, 0}, [](SC_Main& city) { city.switchTo(SS_EnChou); }},
        {"ZJM139.png",
         "xiaoxi_btn",
         {-50, 70},
         [](SC_Main& city) {
           city.switchTo(SS_XiaoXi);
           // Opening the mail screen settles the hint, so the next entry to the city does not put
           // the marks back.
           has_Xiaoxi_Tishi = false;
           guide()->close(54);
         }}}},
      {5,
       "ZJM148.png",
       "bingying_house",
       {653, 576},
       {619, 562},
       "A912",
       "bingying_btn",
       21,
       "bingying_btlist",
       {1000, 0},
       {{"ZJM141.png",
         "wujiang_btn",
         {-81, 0},
         [](SC_Main& city) {
           city.switchTo(SS_Wujiang);
           guide()->close(60);
         }},
        {"ZJM140.png", "lineup_btn", {81, 1}, [](SC_Main& city) { city.switchTo(SS_LineUp); }},
        {}}},
  };
  return kRows[tag - 1];
}

// Builds one building from its table row, then binds each button of its list.
void SC_Main::addBuildingRow(int tag) {
  const BuildingRow& row = buildingRow(tag);
  engine::Widget* list = addBuilding(row.tag, row.house, row.houseName, row.housePos, row.platePos, row.key,
                                     row.plateName, row.plateZ, row.listName, row.listPos);
  for (const BuildingRow::Entry& entry : row.entries) {
    if (!entry.picture) continue;
    // Copies the function pointer, so the listener keeps no reference to the loop's entry.
    auto open = entry.open;
    onRelease(addListButton(list, entry.picture, entry.name, entry.pos), this, [this, open] { open(*this); });
  }
}

void SC_Main::AddCangku() { addBuildingRow(1); }
void SC_Main::AddHouqing() { addBuildingRow(2); }
void SC_Main::AddZhangchang() { addBuildingRow(3); }
void SC_Main::AddJunji() { addBuildingRow(4); }
void SC_Main::AddBingying() { addBuildingRow(5); }

// Hops the house up 20 and back while it swells to 1.1 and returns to 1.0, all within 0.15 s. The
// two moves cancel out, so the house ends where it began. A tag out of range is ignored.
void SC_Main::bounce(int tag) {
  engine::Button* house = (tag >= 1 && tag <= kBuildingCount) ? m_house[tag - 1] : nullptr;
  if (!house) return;
  house->runAction(engine::Spawn::create(
      engine::Sequence::create(engine::MoveBy::create(0.1, engine::Point(0, 20)),
                               engine::MoveBy::create(0.05, engine::Point(0, -20))),
      engine::Sequence::create(engine::ScaleTo::create(0.1, 1.1f), engine::ScaleTo::create(0.05, 1.0f))));
}

// Translates the tag into a list index (1 to 0, 2 to 4, 3 to 2, 4 to 3, 5 to 1) and toggles that
// list. It then closes the tutorial steps that waited for this building and offers the following
// ones, which the list's own buttons close: 23 by the bag button, 54 by the mail button, 60 by
// wujiang_btn.
void SC_Main::onBuildingReleased(int tag) {
  click();
  switch (tag) {
    case 1:  // warehouse
      sethide(0);
      guide()->close(22);
      guide()->startGuide(23);
      guide()->close(27);
      guide()->startGuide(28);
      guide()->close(47);
      guide()->startGuide(48);
      break;
    case 2:  // rear hall
      sethide(4);
      guide()->close(67);
      guide()->startGuide(68);
      guide()->close(76);
      guide()->startGuide(77);
      break;
    case 3:  // battlefield
      sethide(2);
      break;
    case 4:  // military office
      sethide(3);
      guide()->close(53);
      guide()->startGuide(54);
      break;
    case 5:  // barracks
      sethide(1);
      guide()->close(59);
      guide()->startGuide(60);
      break;
    default:
      break;
  }
}

// Opens list i if it is closed and closes all the others; called for a list that is already open,
// it closes that one too. An index with no list, such as 5, closes everything.
void SC_Main::sethide(int i) {
  for (int j = 0; j < kBuildingCount; ++j) {
    engine::Widget* list = m_lists[j];
    if (!list) continue;
    if (j == i && !list->isVisible()) {
      // Takes off the parking offset: the warehouse list goes from 1048 to 48. The matching flag
      // must change with it, as it records whether the 1000 is currently added.
      list->setPositionX(list->getPositionX() - 1000);
      m_hidden[j] = false;
      list->setVisible(true);
      list->setScale(0.1f);
      list->runAction(engine::ScaleTo::create(0.2, 1.0f));
    } else {
      // Without this test each call would push a closed list another 1000 to the right, and a
      // single step back on opening would no longer bring it into view.
      if (!m_hidden[j]) {
        list->setPositionX(list->getPositionX() + 1000);
        m_hidden[j] = true;
      }
      list->setVisible(false);
    }
  }
}

// ---- side buttons ----

void SC_Main::GonggaoAndRankAdd() {
  engine::UILayer* layer = engine::UILayer::create();
  layer->setName("side_buttons");
  // Priority -1 puts these buttons ahead of the background, which would otherwise claim the touch
  // first.
  layer->setTouchPriority(kOverCityPriority);
  addChild(layer);
  engine::Size win = engine::Director::getInstance()->getWinSize();

  engine::ImageView* bar = engine::ImageView::create("ZJM53.png");
  bar->setAnchorPoint(engine::Point(0, 0));
  layer->addWidget(bar);

  engine::Button* arena = makeButton("ZJM121.png");
  arena->setName("paiwei_btn");
  arena->setAnchorPoint(engine::Point(1, 0.5f));
  // Anchored by its right edge to the window's width, so it touches the border at any window size.
  arena->setPosition(win.width, 150);
  onRelease(arena, this, [this] {
    guide()->close(73);
    GameEnable* gates = GameEnable::Instance();
    // Uses level 5 when the gate table is absent. Step 73 is closed before this test, so a tap
    // ends it even if the level is too low.
    int needed = gates ? gates->PaiMingLv() : 5;
    if (playerLevel() >= needed)
      switchTo(SS_PaiWei);
    else
      showLevelMessage(needed);
  });
  layer->addWidget(arena);

  engine::Button* activity = makeButton("ZJM118.png");
  activity->setName("huodong_btn");
  activity->setAnchorPoint(engine::Point(0, 0.5f));
  activity->setPosition(0, 150);
  onRelease(activity, this, [this] {
    if (DailyActivity* dialog = DailyActivity::create()) addChild(dialog, kActivityZ);
    tarckEvent(text("A477"));
    guide()->close(83);
    // Step 84 is offered after the dialog has been added and step 83 closed.
    guide()->startGuide(84);
  });
  layer->addWidget(activity);
  engine::Sprite* hint = engine::Sprite::create();
  hint->setPosition(55, 0);
  hint->setTag(kHintTag);
  hint->setScale(1.1f, 0.6f);
  // Added as a renderer of the button, so the frame moves with it. Its 11 pictures at 0.17 s each
  // make a loop of about 1.9 s.
  activity->addRenderer(hint, 0, kHintTag);
  hint->runAction(engine::RepeatForever::create(
      engine::Animate::create(frames("ui_fang.plist", "ui_fang00%02d.png", 1, 11, 0.17))));

  engine::Button* notice = makeButton("ZJM118_1.png");
  notice->setName("gonggao_btn");
  notice->setAnchorPoint(engine::Point(0, 0.5f));
  // Measured down from the top, so the button keeps its distance to the top edge on taller
  // windows.
  notice->setPosition(0, win.height - 445);
  onRelease(notice, this, [this] {
    // While the tutorial holds the board back, a tap gives the click sound and nothing else.
    if (m_allow_show_notice) openNoticeBoard();
  });
  layer->addWidget(notice);
}

void SC_Main::openNoticeBoard() {
  if (GongGaoLayer* board = GongGaoLayer::create()) board->show();
}

// ---- first recharge ----

void SC_Main::addShouChong() {
  engine::UILayer* layer = engine::UILayer::create();
  layer->setName("shouchong_layer");
  layer->setTouchPriority(kOverCityPriority);
  addChild(layer);

  engine::ImageView* glow = engine::ImageView::create("SJ11.png");
  // The glow has the same picture and place as the button made below; the button's z of 100 keeps
  // it in front.
  glow->setPosition(555, 515);
  ViewHelper::attachTo(glow, ViewHelper::kAttachToTop);
  layer->addWidget(glow);
  if (engine::Armature* armature = AnimationHelper::createArmature("shouchong_glow", true)) glow->addRenderer(armature);

  m_shouchong = makeButton("SJ11.png");
  m_shouchong->setName("shouchong_btn");
  m_shouchong->setPosition(555, 515);
  m_shouchong->setZOrder(100);
  m_shouchong->setPressedActionEnabled(true);
  ViewHelper::attachTo(m_shouchong, ViewHelper::kAttachToTop);
  onRelease(m_shouchong, this, [this] {
    tarckEvent(text("A474"));
    ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
    // The shop overlay is added on the first tap and reused afterwards. It is raised to z 99 when
    // added, and ReVisiable shows it in both cases.
    if (!getChildByTag(ShareLayerManager::kRecharge)) {
      shared->AddLayer(this, ShareLayerManager::kRecharge, engine::Point(0, 0), 0);
      if (engine::Node* shop = getChildByTag(ShareLayerManager::kRecharge)) reorderChild(shop, kRechargeLayerZ);
    }
    if (auto* shop = dynamic_cast<CRechargeLayer*>(shared->GetLayer(ShareLayerManager::kRecharge)))
      shop->ReVisiable(true);
  });
  layer->addWidget(m_shouchong);

  // This call loads the sheet, so it must stay ahead of the sprite created from one of its frames.
  engine::Animation* shineFrames = frames("shaoguang.plist", "cs_shaoguang00%02d.png", 1, 21, 0.2);
  engine::Sprite* shine = engine::Sprite::createWithSpriteFrameName("cs_shaoguang0001.png");
  // An empty sprite stands in when the frame is not found, so the animation still has a node to
  // run on.
  if (!shine) shine = engine::Sprite::create();
  m_shouchong->addRenderer(shine);
  shine->runAction(engine::RepeatForever::create(engine::Animate::create(shineFrames)));

  m_star = AnimationHelper::createArmature("shouchong_star", false);
  if (m_star) {
    m_star->setPosition(kStarPositions[0]);
    m_shouchong->addRenderer(m_star);
  }
  m_star_index = 0;
  // Both effects are run once by hand, so they show at once instead of after the first 3.0 s and
  // 0.9 s of their timers.
  onShine(0);
  onStar(0);
  schedule("shouchong_shine", [this](float dt) { onShine(dt); }, 3.0);
  schedule("shouchong_star", [this](float dt) { onStar(dt); }, 0.9);
}

void SC_Main::onShine(float) {
  if (!m_shouchong) return;
  engine::Animation* sparkle = frames("shaoguang2.plist", "sc_sg00%02d.png", 2, 17, 0.1);
  // Removes the previous sparkle first, so that the button does not gather one more sprite every 3
  // s. A run of 16 frames at 0.1 s takes 1.6 s and is over before the next one.
  m_shouchong->getRenderer()->removeChildByTag(kSparkleTag);
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("sc_sg0002.png");
  if (!sprite) sprite = engine::Sprite::create();
  m_shouchong->addRenderer(sprite, 0, kSparkleTag);
  sprite->runAction(engine::Animate::create(sparkle));
}

void SC_Main::onStar(float) {
  if (!m_star) return;
  // Places the star, then steps the index 0, 1, 2 and back to 0. The call in addShouChong uses
  // place 0, so the first timer tick shows it at (62, 27).
  m_star->setPosition(kStarPositions[m_star_index]);
  m_star_index = (m_star_index + 1) % 3;
  m_star->getAnimation()->playWithIndex(0, -1, 0);
}

// ---- notices ----

void SC_Main::onRecvNotify(const game::m_users_notify* payload) {
  auto* reply = payload;
  if (!reply) return;
  MessageCenter* hub = MessageCenter::getInstance();
  // The timed hints live on the menu bar, which outlives this screen.
  auto* bar = dynamic_cast<MainLabelLayer*>(ShareLayerManager::GetSingletonPtr()->GetLayer(ShareLayerManager::kMainLabel));
  // Starts a hint on the menu bar with the server's number of seconds as the interval. Without a
  // menu bar the timed hints are dropped.
  auto later = [bar](void (MainLabelLayer::*hint)(float), int seconds) {
    if (bar) bar->schedule(hint, seconds);
  };
  for (const game::Notify& notify : reply->notifies()) {
    switch (notify.notify_type()) {
      case 1: {
        // The hub is given the address of a local copy, which ends with this block, so a receiver
        // must not keep the pointer. This screen's own onRecvTishi_XiaoXi is among the observers
        // of the key.
        game::Notify copy(notify);
        hub->publish(msgkey::kHintMail, &copy);
        break;
      }
      case 2: later(&MainLabelLayer::onTimeNotifyDrink, notify.seconds()); break;
      case 3: hub->pushMessage(msgkey::kHintLineUp); break;
      case 4: later(&MainLabelLayer::onTimeNotifyShijing, notify.seconds()); break;
      case 5: hub->pushMessage(msgkey::kHintReward1); break;
      case 6: hub->pushMessage(msgkey::kHintReward2); break;
      case 7: hub->pushMessage(msgkey::kHintReward3); break;
      case 8: later(&MainLabelLayer::onTimeNotifyTaofa, notify.seconds()); break;
      case 9: hub->pushMessage(msgkey::kHintCampaign); break;
      // Types outside 1 to 9 are ignored, and the rest of the reply is still handled.
      default: break;
    }
  }
}

void SC_Main::onRecvTishi_XiaoXi(const game::Notify*) {
  // Set before the widgets are looked up, so the hint is remembered for later entries even when no
  // picture exists yet.
  has_Xiaoxi_Tishi = true;
  engine::Widget* mail = m_picture ? m_picture->getWidgetByName("xiaoxi_btn") : nullptr;
  // The tag test keeps a repeated notice from stacking a second mark.
  if (mail && !mail->getRenderer()->getChildByTag(kHintTag)) AnimationHelper::getInstance()->addAnimationForTishi(mail);
  // The office plate is marked as well, because the mail button sits in a list that is hidden
  // until the plate or house is tapped.
  engine::Widget* office = m_picture ? m_picture->getWidgetByName("junji_btn") : nullptr;
  if (office && !office->getRenderer()->getChildByTag(kHintTag))
    AnimationHelper::getInstance()->addAnimationForJunji(office);
}

// ---- tutorial start ----

bool setGuideData() {
  // Places the tutorial from the stage kept in the player record; a missing record counts as stage
  // 0.
  PlayerRecord* record = PlayerRecord::peekInstance();
  int stage = record ? record->getNewbie() : 0;
  // Indexed by stage - 2, so the 14 entries match 14 stages: stage 2 gives step 0, stage 7 gives
  // 22 and stage 15 gives 59.
  static const int kStepOfStage[] = {0, 5, 8, 12, 17, 22, 27, 33, 39, 39, 44, 47, 53, 59};  // stages 2-15
  // Stages outside the table, including the 0 of a missing record, end the tutorial. This test
  // also keeps the index below within the table.
  if (stage < 2 || stage > 15) {
    GuideLayer::m_current_index = GuideLayer::kTutorialOver;
    return true;
  }
  GuideLayer::m_current_index = kStepOfStage[stage - 2];
  if (stage == 2) {
    // The opening story's last dialogue; its end offers tutorial step 0.
    StoryLayer* story = StoryLayer::getInstance();
    // Holds a reference across the removal, since the parent's may be the last one and the story
    // is added to the running scene afterwards.
    engine::RefGuard keep(story);
    if (story->getParent()) story->removeFromParent();
    story->setStoryProgress(12);
    if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) running->addChild(story);
  }
  // The table gives these stages 39, 39 and 44, yet they are sent to step 33. The call comes after
  // m_current_index has been set, so the assignment above does not overwrite what it does.
  if (stage >= 10 && stage <= 12) GuideLayer::getInstance()->forceStartGuide(33);
  return true;
}
