// layout-check: fight_pskill.json
#include "game/Scene/sc_fight_pskill.h"

#include "game/Common/ScreenBasics.h"

#include <initializer_list>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/CDataManager.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/handbook_record.h"
#include "core/Record/pskill_data.h"
#include "engine/base/Log.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/ToastLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/BuyTiZhanlayer.h"
#include "game/Layer/GuideLayer.h"
#include "game/SLayer/ShareLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/FightScene.h"
#include "game/Scene/SceneMgr.h"
#include "game/Scene/sc_experience.h"

namespace {

using screen::click;

// The key is looked up in the string table at each call. Callers pass either a fixed key such as
// A498 or one built from a fragment type.
const char* text(const std::string& key) { return StringManager::GetSingletonPtr()->GetString(key); }

GuideLayer* guide() { return GuideLayer::getInstance(); }

// Like the tables below, this is indexed by opponent slot 0 to 2, the same number that
// update_with_data loops over and fight receives. Each needs kOpponents entries in the same slot
// order.
const char* const kNames[] = {"player_name_0", "player_name_1", "player_name_2"};
const char* const kLevels[] = {"level_0", "level_1", "level_2"};
// The first slot's widget carries no number, unlike the other two, so the names are listed here
// and not built from the index.
const char* const kFragments[] = {"pskill_name", "pskill_name_1", "pskill_name_2"};
// Per opponent (first index) and hero slot (second).
const char* const kHeads[3][3] = {{"avatar_00", "avatar_01", "avatar_02"},
                                  {"avatar_10", "avatar_11", "avatar_12"},
                                  {"avatar_20", "avatar_21", "avatar_22"}};
const char* const kFrames[3][3] = {{"hero_frame_00", "hero_frame_01", "hero_frame_02"},
                                   {"hero_frame_10", "hero_frame_11", "hero_frame_12"},
                                   {"hero_frame_20", "hero_frame_21", "hero_frame_22"}};
// MapTouchKey spells out the same three names to bind the handlers. Renaming a button in the
// layout means changing both places, or it is shown but not bound, or the reverse.
const char* const kFights[] = {"fight_0_btn", "fight_1_btn", "fight_2_btn"};

}  // namespace

// The layout has to exist before update_with_data, which finds its widgets through m_layout. Null
// data is accepted and gives three blank slots. A failed init is only logged and construction goes
// on.
sc_fight_pskill::sc_fight_pskill(const fight_pskill_data* data) {
  if (!engine::Scene::init()) engine::log("the robbery screen's scene did not initialise");
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("fight_pskill.json"));
  // Half the extra height centres the layout: with 100 extra units it moves up by 50.
  m_layout->setPositionY(ViewHelper::getExtraHeight() / 2);
  addChild(m_layout.get());
  update_with_data(data);
  subscribe();
}

// Connects the three replies to their handlers: a new list of targets, the result of a fight, and
// the offer of more combat points that fight asks for when the player has none.
void sc_fight_pskill::subscribe() {
  MessageCenter* hub = MessageCenter::getInstance();
  hub->observe(this, msgkey::kFragmentTargets, &sc_fight_pskill::on_recv_get_pskill_figher_list);
  hub->observe(this, msgkey::kFragmentFight, &sc_fight_pskill::on_recv_to_fight);
  hub->observe(this, msgkey::kCombatNeed, &sc_fight_pskill::onRecvNeedGold);
}

void sc_fight_pskill::MapTouchKey() {
  // A second pass would add every release handler again and push the title up once more, so the
  // work is done once per screen.
  if (m_mapped) return;
  m_mapped = true;
  // The last member selects the pressed effect, which the back button alone goes without.
  struct Binding {
    const char* name;
    engine::SEL_WidgetEvent selector;
    bool pressed;
  } bindings[] = {{"back_btn", widget_selector(sc_fight_pskill::on_touch_back), false},
                  {"fight_0_btn", widget_selector(sc_fight_pskill::on_touch_fight_0), true},
                  {"fight_1_btn", widget_selector(sc_fight_pskill::on_touch_fight_1), true},
                  {"fight_2_btn", widget_selector(sc_fight_pskill::on_touch_fight_2), true},
                  {"changing_btn", widget_selector(sc_fight_pskill::on_touch_fight_new), true}};
  // A name that is missing from the layout, or that is not a Button, is skipped without a message.
  for (const Binding& b : bindings)
    if (auto* button = dynamic_cast<engine::Button*>(m_layout->GetUIWidget(b.name))) {
      button->setTouchEnabled(true);
      button->addReleaseEvent(this, b.selector);
      button->setTitleFontName("res/hkktl_W9.ttf");
      ViewHelper::addTextBorder(button);
      if (b.pressed) button->setPressedActionEnabled(true);
    }
  // This one is a Button used as a caption: it gets the title font and border but no handler.
  if (auto* label = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("label_"))) {
    label->setTitleFontName("res/hkktl_W9.ttf");
    ViewHelper::addTextBorder(label);
  }
  // The layout is already raised by half the extra height, so the other half puts the title at the
  // full offset. With 100 extra units, 50 comes from the layout and 50 from here. The shift is
  // relative, which is one reason for the m_mapped guard.
  if (engine::Widget* title = m_layout->GetUIWidget("img_title"))
    title->setPositionY(title->getPositionY() + ViewHelper::getExtraHeight() / 2);
}

// The shared layers are added before the base class enters, and the info board is pinned to the
// top only afterwards.
void sc_fight_pskill::onEnter() {
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  shared->AddLayer(this, ShareLayerManager::kSelfInfoBoard, engine::Point(0, 0), 0);
  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
  SceneBase::onEnter();
  ViewHelper::attachTo(shared->GetLayer(ShareLayerManager::kSelfInfoBoard), ViewHelper::kAttachToTop);
  // Steps 35 and 40 end in different places: 40 when the player asks for other opponents, 35 when
  // a fight reply arrives. The new list then starts 41, which the fight reply also closes.
  guide()->startGuide(35);
  guide()->startGuide(40);
}

void sc_fight_pskill::onExit() {
  // The peeks avoid creating a manager again just to detach from it when it is already gone, as
  // can happen at shutdown.
  if (ShareLayerManager::peekInstance()) ShareLayerManager::GetSingletonPtr()->RemoveChild(this, -1);
  if (MessageCenter::peekInstance()) MessageCenter::getInstance()->removeAllObservers(this);
  SceneBase::onExit();
}

// Redraws all three slots from data. Null data, or a list with fewer than three entries, blanks
// the remaining slots, so nothing of the previous list stays on screen.
void sc_fight_pskill::update_with_data(const fight_pskill_data* data) {
  LayerBase* l = m_layout.get();
  CDataManager* tables = CDataManager::Instance();
  for (int i = 0; i < kOpponents; ++i) {
    const fight_pskill_item* opponent = data ? data->get_data(i) : nullptr;
    m_ids[i] = opponent ? opponent->user_id : std::string();
    m_fragments[i] = opponent ? opponent->frag_type : 0;
    // Finds a text widget by name, sets its text in white and, when outlined is set, gives it the
    // font and border as well.
    auto label = [&](const char* name, const std::string& value, bool outlined) {
      auto* widget = dynamic_cast<engine::LabelWidget*>(l->GetUIWidget(name));
      ENGINE_FOUND(widget, "widget", name);
      widget->setText(value);
      widget->setColor(engine::Color3B(255, 255, 255));
      if (outlined) {
        widget->setFontName("res/minijian.ttf");
        ViewHelper::addTextBorder(widget);
      }
    };
    label(kNames[i], opponent ? opponent->name : "", true);
    // The level is drawn by an AtlasLabel and not a LabelWidget, so it cannot go through the
    // helper above.
    if (auto* level = dynamic_cast<engine::AtlasLabel*>(l->GetUIWidget(kLevels[i])))
      level->setStringValue(opponent ? TextFormat::format("%d", {opponent->level}) : "");
    // The name comes from the string table under a key built from the type: type 12 reads CS_12.
    label(kFragments[i], opponent ? text("CS_" + std::to_string(opponent->frag_type)) : "", true);
    for (int h = 0; h < 3; ++h) {
      auto* head = dynamic_cast<engine::ImageView*>(l->GetUIWidget(kHeads[i][h]));
      auto* frame = dynamic_cast<engine::ImageView*>(l->GetUIWidget(kFrames[i][h]));
      const int hero = opponent ? opponent->heroes[h] : 0;
      // A hero identifier of 0 marks an unused place. Its head and frame are hidden, as are all of
      // them when the data tables are not available.
      const bool shown = hero != 0 && tables;
      if (shown) {
        if (head) (void)head->loadTexture(tables->GetImageSById(hero));  // a missing picture keeps the layout's
        // The frame picture is numbered five above the table's value: 3 loads S_wk8.png.
        if (frame) (void)frame->loadTexture(TextFormat::format("S_wk%d.png", {tables->GetStartById(hero) + 5}));
      }
      if (head) head->setVisible(shown);
      if (frame) frame->setVisible(shown);
    }
    // An empty slot loses its button, so a tap cannot start a fight against nobody.
    if (engine::Widget* button = l->GetUIWidget(kFights[i])) {
      button->setVisible(opponent != nullptr);
      button->setTouchEnabled(opponent != nullptr);
    }
  }
}

// Index is the slot, 0 to 2, and is used unchecked on kNames; the three touch handlers below pass
// constants. Without a combat point no fight is requested and m_chosen keeps its value; the reply
// to the request made instead ends in onRecvNeedGold.
void sc_fight_pskill::fight(int index) {
  click();
  if (PlayerRecord::GetSingletonPtr()->getPowerNUm() < 1) {
    Client::getInstance()->request_need_combats();
    return;
  }
  // Kept until the reply arrives, because on_recv_to_fight passes it on with the result.
  m_chosen = index;
  Client::getInstance()->request_pskill_fight(index);
  DataContainer::getInstance()->setFightId(index);
  LoadingLayer::show(LoadingLayer::kLoadingGirl);
  // The name is read back from the label, as the screen keeps no copy of it. A new list of
  // opponents clears it again.
  if (auto* name = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(kNames[index])))
    sc_experience::setDuoBaoName(name->getStringValue());
}

void sc_fight_pskill::on_touch_fight_0(engine::Ref*) { fight(0); }
void sc_fight_pskill::on_touch_fight_1(engine::Ref*) { fight(1); }
void sc_fight_pskill::on_touch_fight_2(engine::Ref*) { fight(2); }

void sc_fight_pskill::on_touch_fight_new(engine::Ref*) {
  click();
  LoadingLayer::show(LoadingLayer::kLoadingGirl);
  // Sends the list given through set_need_vec, which is empty if that was not called.
  Client::getInstance()->request_get_fight_pskill_list(m_needed);
  guide()->close(40);
}

void sc_fight_pskill::on_touch_back(engine::Ref*) {
  click();
  SceneMgr::GetSingletonPtr()->PopState(true);
}

void sc_fight_pskill::on_recv_get_pskill_figher_list(const game::m_fragments_list* payload) {
  if (!payload) return;
  const auto& reply = *payload;
  LoadingLayer::close();
  sc_experience::setDuoBaoName("");
  // A temporary is enough: update_with_data copies the identifiers and fragment types and puts the
  // rest into widgets.
  fight_pskill_data fresh;
  fresh.set_from_reply(reply);
  update_with_data(&fresh);
  guide()->startGuide(41);
}

// Hands the result to the skill-fragment screen, replaces this screen with the battle, then stores
// the report and marks the enemy's cards as seen.
void sc_fight_pskill::on_recv_to_fight(const game::m_fragments_create* payload) {
  if (!payload) return;
  const auto& reply = *payload;
  guide()->close(35);
  guide()->close(41);
  MessageCenter* hub = MessageCenter::getInstance();
  // Both keys are dropped before the screens change, so a further reply does not start this
  // sequence again.
  for (int key : std::initializer_list<int>{msgkey::kFragmentFight, msgkey::kFragmentTargets}) hub->removeAllObservers(key);
  const int rank = reply.battle().rank();
  DataContainer::getInstance()->setResutlData(rank, 0);
  // Keep this screen alive to the end of the handler: popping it releases it.
  engine::RefPtr<sc_fight_pskill> self(this);
  // This has to happen while m_chosen can still be read and before the pop uncovers the screen
  // that shows the outcome.
  sc_experience::getInstance()->set_state_by_fight_back(&reply, m_chosen);
  SceneMgr* scenes = SceneMgr::GetSingletonPtr();
  // Popping first puts the battle in this screen's place: the fragment screen with the robbery on
  // top becomes the fragment screen with the battle on top, so leaving the battle does not lead
  // back here.
  scenes->PopState(true);
  FightScene* battle = FightScene::create();
  battle->setFightData(&reply.battle(), false, true, false);
  scenes->PushState(battle);
  // The report is copied to the heap because it has to outlast the payload.
  DataContainer::getInstance()->setBattleReport(new game::BattleReport(reply.battle().report()), rank);
  // The book is peeked at, so without one the marking is skipped. Each defending soldier marks its
  // skills and its own card type.
  if (handbook_record* seen = handbook_record::peek())
    for (const game::BattleSoldier& soldier : reply.battle().report().defense().soldiers()) {
      for (int skill : soldier.skills()) seen->check_by_id(skill, HB_SEEN);
      seen->check_by_id(soldier.card_type(), HB_SEEN);
    }
}

void sc_fight_pskill::onRecvNeedGold(const game::m_combats_need* payload) {
  if (!payload) return;
  const auto& offer = *payload;
  // When the count has reached its maximum there is nothing left to offer: 5 of 5 shows the
  // message, 3 of 5 opens the dialog.
  if (offer.count() == offer.max_count()) {
    ToastLayer::show(text("A498"), false);
    return;
  }
  BuyTiZhanlayer* dialog = BuyTiZhanlayer::create();
  dialog->setDataZhanLi(payload);
  addChild(dialog, kBuyCombatZOrder);
}
