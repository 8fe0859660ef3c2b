/*
 * Runs a mail list that is fed by server replies and rebuilt from a local copy. Entering sends the
 * mail request, builds the frame and layout if they do not exist yet, and subscribes the reply
 * handlers. The list reply refills m_messages, and showTab turns the part of it that belongs to
 * one tab into rows. Row buttons carry their message's index as tag, which messageOf turns back
 * into a message for the handlers that need one. A reward claim is tracked in m_claimId from the
 * touch until a reply or a matching error, and a counter-attack reply leaves a result layer here
 * before the battle scene is pushed.
 */
#include "game/Scene/SC_XiaoXi.h"

#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/ResultLayer.h"
#include "game/Layer/Sendchat.h"
#include "game/Layer/XiaoXiFanJiResultLayer.h"
#include "core/Record/CDataManager.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/XmlTables.h"
#include "game/Scene/FightScene.h"
#include "game/Scene/SceneMgr.h"
#include "game/SLayer/ShareLayerManager.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"

// Set by onTouchFanJi from the message's content when the counter-attack is requested, so it
// already holds the name when the reply builds the result layer.
std::string canpian_palyer_name;

namespace {

constexpr int kClickSound = 3;
// Lower than kRewardZOrder, so a reward popup that arrives with a counter-attack lies above the
// result layer.
constexpr int kResultZOrder = 5;
constexpr int kRewardZOrder = 10;
constexpr int kNoteZOrder = 10;
const char* const kTitleFont = "res/hkktl_W9.ttf";
// The order of both arrays follows the Tab values 0 to 2: onEnter fills m_tabs by this index and
// showTab compares the same index with the tab to show.
const char* const kTabNames[3] = {"btn_XiTong", "btn_LingJiang", "btn_LiuYan"};
const char* const kTabTitles[3] = {"A265", "B34", "B35"};

// Plays nothing when peekInstance finds no music manager.
void click() {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(kClickSound);
}

// A key without a string gives an empty text, because building a std::string from a null pointer
// is undefined.
std::string text(const std::string& key) {
  const char* t = StringManager::GetSingletonPtr()->GetString(key.c_str());
  return t ? t : "";
}

// Accepts a null button, since a layout may lack one. The text is set before the border, which
// goes on the title renderer and is left out if there is none.
void title(engine::Button* b, const char* key) {
  if (!b) return;
  b->setTitleFontName(kTitleFont);
  b->setTitleFontSize(25);
  b->setTitleText(text(key));
  if (b->getTitleRenderer()) ViewHelper::addTextBorder(b->getTitleRenderer());
}

std::string nameOf(int id) {
  CDataManager* data = CDataManager::Instance();
  return data ? data->GetNameByID(id) : std::string();
}

// "<name> x<count>, <name> x<count>..." of a gift pack's contents.
std::string packContents(int packType) {
  // A pack type the table does not know gives an empty string, so the message then shows its own
  // text alone.
  const st_libao* pack = XmlLibao::getInstance()->getLibaoByType(packType);
  std::string out;
  if (!pack) return out;
  // The first item has no separator: two items with counts 2 and 5 read "<name> x2, <name> x5".
  for (size_t i = 0; i < pack->items.size(); ++i)
    out += TextFormat::format(i == 0 ? "%s x%d" : ", %s x%d", {nameOf(pack->items[i].type), pack->items[i].num});
  return out;
}

}  // namespace

SC_XiaoXi* SC_XiaoXi::create() { return engine::createAutoreleased<SC_XiaoXi>(); }

SC_XiaoXi::SC_XiaoXi() = default;

void SC_XiaoXi::subscribe() {
  // On every entry. A second subscription of the same key is ignored; these bring back any that
  // another screen removed for every observer. They stay while the battle covers the screen and
  // go with it.
  MessageCenter* hub = MessageCenter::getInstance();
  hub->observe(this, msgkey::kMailList, &SC_XiaoXi::onRecvMessages);
  hub->observe(this, msgkey::kRelationAccepted, &SC_XiaoXi::onRecvFriendAnswer);
  hub->observe(this, msgkey::kMailUpdated, &SC_XiaoXi::onRecvGift);
  hub->observe(this, msgkey::kFragmentGift, &SC_XiaoXi::onRecvFanJiGift);
  hub->observe(this, msgkey::kFragmentFight, &SC_XiaoXi::onRecvFanJi);
}

// Decides both which rows a tab counts and which it builds in showTab. A type added to addRow
// needs a case here too: with -1 it matches no tab and its row is never built.
int SC_XiaoXi::tabOf(int messageType) {
  switch (messageType) {
    case 0: case 3: case 4: case 11: return kTabSystem;
    case 2: case 5: case 6: case 7: return kTabRewards;
    case 1: case 10: return kTabPlayer;
    default: return -1;
  }
}

// The message type picks the pattern "AC_<type>", with one exception: type 6 with content "0"
// reads AC_8. Type 7 puts the content behind the pattern, the others fill it into the pattern.
// Afterwards gift_type is read in two ways: as an item id whose name is appended for type 4, and
// as a pack type whose contents are listed for 2, 5 and 7.
std::string SC_XiaoXi::textOf(const MessagesData& m) {
  int key = m.message_type;
  if (m.message_type == 6 && m.content == "0") key = 8;
  const std::string pattern = text(TextFormat::format("AC_%d", {key}));
  std::string out = m.message_type == 7 ? TextFormat::format("%s%s", {pattern, m.content})
                                        : TextFormat::format(pattern, {m.content});
  if (m.message_type == 4) out += nameOf(m.gift_type);
  if (m.message_type == 2 || m.message_type == 5 || m.message_type == 7) out += packContents(m.gift_type);
  return out;
}

void SC_XiaoXi::MapTouchKey() {
  // The buttons live in the layout that onEnter loads, so before that there is nothing to map.
  if (!m_layout) return;
  m_layout->MapRelease("btn_XiTong", widget_selector(SC_XiaoXi::OnTouchXiTong), this);
  m_layout->MapRelease("btn_LingJiang", widget_selector(SC_XiaoXi::OnTouchLingJiang), this);
  m_layout->MapRelease("btn_LiuYan", widget_selector(SC_XiaoXi::OnTouchLiuYan), this);
}

void SC_XiaoXi::onEnter() {
  const float extra = ViewHelper::getExtraHeight();
  Client::getInstance()->request_messages();
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  // The background and the bar are built on the first entry only; m_framed keeps later entries
  // from stacking another pair on the scene.
  if (!m_framed) {
    m_framed = true;
    engine::UILayer* frame = engine::UILayer::create();
    engine::ImageView* background = engine::ImageView::create("BG2.png");
    background->setAnchorPoint(engine::Point(0, 0));
    background->setPosition(engine::Point(0, 0));
    frame->addWidget(background);
    engine::ImageView* bar = engine::ImageView::create("Gy120.png");
    bar->setAnchorPoint(engine::Point(0, 0.5f));
    bar->setPosition(engine::Point(0, 776 + extra));
    frame->addWidget(bar);
    addChild(frame, 0);
  }
  shared->AddLayer(this, ShareLayerManager::kSelfInfoBoard, engine::Point(0, 0), 2);
  // The layout is also kept between entries. The size and position changes below add to the
  // current values, so running them again would grow the list and shift the tabs further each
  // time.
  if (!m_layout) {
    m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("XiaoXi.json"));
    addChild(m_layout, 1);
    m_list = dynamic_cast<engine::ScrollView*>(m_layout->GetUIWidget("XiaoXi_Drag"));
    if (m_list) {
      m_list->setDirection(engine::ScrollDirection::Vertical);
      // The list takes up the extra screen height, while the tabs and the bar are moved up by the
      // same amount.
      m_list->setSize(engine::Size(m_list->getSize().width, m_list->getSize().height + extra));
    }
    if (engine::Widget* write = m_layout->GetUIWidget("XiaoXi_Write")) write->setVisible(false);
    for (int i = 0; i < 3; ++i) {
      auto* tab = dynamic_cast<engine::Button*>(m_layout->GetUIWidget(kTabNames[i]));
      m_tabs[i] = tab;
      if (!tab) continue;
      title(tab, kTabTitles[i]);
      // Each tab is moved 28 further left than the one before it: the shifts are -30, -58 and -86.
      tab->setPosition(engine::Point(tab->getPosition().x - 30 - 28.0f * static_cast<float>(i),
                                     tab->getPosition().y + 20 + extra));
      tab->setScale9Enabled(true);
      tab->setSize(engine::Size(120, 55));
    }
  }
  subscribe();
  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 2);
  SceneBase::onEnter();
  // The shared board was added at height 0, so it is raised here by the same extra height as the
  // bar and the tabs.
  if (engine::Node* board = getChildByTag(ShareLayerManager::kSelfInfoBoard))
    board->setPositionY(board->getPositionY() + extra);
  // Starts a chain of guide steps: opening the rewards tab closes 55 and starts 56, and a reward
  // reply closes 56 and starts 57.
  GuideLayer::getInstance()->startGuide(55);
}

void SC_XiaoXi::onExit() {
  // Only the engine's exit: the observers stay while the battle scene covers the screen.
  engine::Scene::onExit();
}

// The payload is not read; the messages come from the data container. Assigning the vector
// replaces the elements, so pointers from messageOf must not be kept across this call. The view
// returns to the system tab whichever tab was open, and showTab rebuilds the rows so that their
// tags fit the new vector.
void SC_XiaoXi::onRecvMessages(const game::m_messages_index*) {
  m_messages = DataContainer::getInstance()->getMessageData();
  showTab(kTabSystem);
}

// Nothing waits for this reply: answerFriend has already hidden the buttons and marked the message
// when the request was sent.
void SC_XiaoXi::onRecvFriendAnswer(const game::m_relations_accept*) {}

void SC_XiaoXi::OnTouchXiTong(engine::Ref*) {
  click();
  showTab(kTabSystem);
}

void SC_XiaoXi::OnTouchLingJiang(engine::Ref*) {
  click();
  showTab(kTabRewards);
  GuideLayer::getInstance()->close(55);
  GuideLayer::getInstance()->startGuide(56);
}

void SC_XiaoXi::OnTouchLiuYan(engine::Ref*) {
  click();
  showTab(kTabPlayer);
}

// Rebuilds the list for one tab from m_messages without asking the server. The chosen tab gets the
// same picture for normal and pressed, and so do the other two, so a press does not change their
// look.
void SC_XiaoXi::showTab(int tab) {
  for (int i = 0; i < 3; ++i)
    if (m_tabs[i]) m_tabs[i]->loadTextures(i == tab ? "Gy125.png" : "Gy124.png", i == tab ? "Gy125.png" : "Gy124.png");
  m_tab = tab;
  // The old rows are about to be destroyed, so their button pointers are dropped first. Both
  // vectors get one slot per message, not per row, because slots are computed from the message
  // index.
  m_acceptButtons.assign(m_messages.size(), nullptr);
  m_refuseButtons.assign(m_messages.size(), nullptr);
  if (!m_list) return;
  m_list->removeAllChildrenWithCleanup(true);
  int rows = 0;
  // Rows are counted before any is built, since their positions are measured down from the final
  // inner height.
  for (const MessagesData& m : m_messages)
    if (tabOf(m.message_type) == tab) ++rows;
  m_list->setInnerContainerSize(engine::Size(m_list->getSize().width, kRowHeight * static_cast<float>(rows)));
  // Rows are placed from the top of the inner container, which is at least as tall as the list.
  const float innerHeight = m_list->getInnerContainerSize().height;
  int row = 0;
  // Walks backwards, so the last message in the vector is at the top: if messages 1 and 4 belong
  // to the tab, 4 becomes row 0 and 1 becomes row 1. Testing before decrementing keeps the
  // unsigned index from wrapping when there are no messages.
  for (size_t i = m_messages.size(); i-- > 0;)
    if (tabOf(m_messages[i].message_type) == tab) addRow(static_cast<int>(i), row++, innerHeight);
  m_list->jumpToTop();
}

// index is the message's place in m_messages and goes into the button tags; row is its place on
// screen and sets only the name and the height. The two differ as soon as another tab's message is
// skipped.
void SC_XiaoXi::addRow(int index, int row, float innerHeight) {
  const MessagesData& m = m_messages[static_cast<size_t>(index)];
  engine::ImageView* item = engine::ImageView::create("Gy8.png");
  item->setName(TextFormat::format("mail_row_%d", {row}));
  // With an inner height of 860, row 0 sits at 770, row 1 at 598 and row 2 at 426.
  item->setPosition(engine::Point(310, innerHeight - 90 - kRowHeight * static_cast<float>(row)));
  engine::LabelWidget* words = engine::LabelWidget::create();
  words->setName("txt_mail");
  words->setTextAreaSize(engine::Size(500, 120));
  words->setTextVerticalAlignment(engine::text_renderer::VAlign::Center);
  words->setColor(engine::Color3B(0, 0, 0));
  words->setFontName("res/minijian.ttf");
  words->setFontSize(20);
  words->setText(textOf(m));
  item->addChild(words);
  // Builds a button in this row, tags it with the message index and returns it, so that the caller
  // can still move or remember it.
  auto addButton = [this, item, index](const char* name, const char* key, const engine::Point& at,
                                       engine::SEL_WidgetEvent handler) {
    engine::Button* b = engine::Button::create();
    b->loadTextures("Gy124.png", "Gy125.png");
    b->setScale9Enabled(true);
    b->setSize(engine::Size(116, 50));
    b->setName(name);
    b->setTag(index);
    b->setPosition(at);
    title(b, key);
    b->addReleaseEvent(this, handler);
    item->addChild(b);
    return b;
  };
  const engine::Point at(220, -40);
  // Gates the buttons that can be used up: rewards, replies and friend requests lose theirs once
  // the message is marked open. The arena and counter-attack buttons ignore it and are shown each
  // time.
  const bool unopened = m.open == 0;
  switch (m.message_type) {
    case 3: case 11:
      addButton("btn_arena", "A182", at, widget_selector(SC_XiaoXi::onTouchLunJian));
      break;
    case 4:
      addButton("btn_fanji", "A533", at, widget_selector(SC_XiaoXi::onTouchFanJi));
      break;
    case 2: case 5: case 6: case 7:
      if (unopened) addButton("btn_gift", "A40", at, widget_selector(SC_XiaoXi::onTouchGetGift));
      break;
    case 1:
      if (unopened) addButton("btn_reply", "A624", at, widget_selector(SC_XiaoXi::onLiuYuan));
      break;
    case 10:
      if (unopened) {
        engine::Button* ok = addButton("btn_accept", "A573", at, widget_selector(SC_XiaoXi::onAddFrieadOK));
        engine::Button* no = addButton("btn_refuse", "A574", at, widget_selector(SC_XiaoXi::onAddFrieadNO));
        // The refuse button goes to the left of the accept button by its own width: 220 - 116 puts
        // it at x 104.
        no->setPosition(engine::Point(at.x - no->getSize().width, at.y));
        // Slots run against the message order: with 5 messages, index 4 uses slot 0 and index 0
        // uses slot 4. answerFriend computes the slot in the same way, so the two formulas must
        // change together.
        const size_t slot = m_messages.size() - static_cast<size_t>(index) - 1;
        m_acceptButtons[slot] = ok;
        m_refuseButtons[slot] = no;
      }
      break;
    default: break;
  }
  m_list->addChild(item);
}

// The pointer leads into m_messages, so changes made through it are seen the next time a tab is
// built. A sender that is no node, or a tag outside the vector, gives null.
MessagesData* SC_XiaoXi::messageOf(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  const int index = node ? node->getTag() : -1;
  if (index < 0 || static_cast<size_t>(index) >= m_messages.size()) return nullptr;
  return &m_messages[static_cast<size_t>(index)];
}

void SC_XiaoXi::onTouchGetGift(engine::Ref* sender) {
  click();
  MessagesData* m = messageOf(sender);
  // One claim at a time: the answer names no message, so it must be matched with the one asked.
  if (!m || m_claimId >= 0) return;
  // The button is switched off while the claim is pending. Showing the tab again builds a fresh,
  // enabled one, which is why the check of m_claimId above is needed as well.
  if (auto* b = dynamic_cast<engine::Button*>(sender)) {
    b->setEnabled(false);
    b->setTouchEnabled(false);
  }
  m_claimId = m->id;
  Client::getInstance()->request_messages_Put(m->id, m->message_type);
}

// Clears the claim first, even without a list, so that another reward can be taken. The button is
// then looked up by message id among the present rows and not through a stored pointer, because a
// tab change may have destroyed the one that was touched.
void SC_XiaoXi::releaseClaim() {
  const int id = m_claimId;
  m_claimId = -1;
  if (!m_list) return;
  for (engine::Node* row : m_list->getInnerContainer()->getChildren())
    for (engine::Node* child : row->getChildren()) {
      auto* b = dynamic_cast<engine::Button*>(child);
      if (!b || b->getName() != "btn_gift" || b->getTag() < 0 ||
          static_cast<size_t>(b->getTag()) >= m_messages.size() ||
          m_messages[static_cast<size_t>(b->getTag())].id != id)
        continue;
      b->setEnabled(true);
      b->setTouchEnabled(true);
    }
}

void SC_XiaoXi::onRecvErrorMsg(const game::m_error* payload) {
  SceneBase::onRecvErrorMsg(payload);
  constexpr int kClaimReplyId = 1202;
  // The error must carry the claim's reply id; an error for some other request leaves the claim
  // pending and its button off.
  if (payload && m_claimId >= 0 && payload->id() == kClaimReplyId) releaseClaim();
}

void SC_XiaoXi::onRecvNetError(void* payload) {
  SceneBase::onRecvNetError(payload);
  if (m_claimId < 0) return;
  const std::string claim = "/messages/" + std::to_string(m_claimId);
  const std::string& url = Client::getInstance()->getFailedRequestPath();
  const size_t at = url.find(claim);
  // The id must end the path or be followed by a query. For claim 12, "/messages/12" and
  // "/messages/12?..." match, but "/messages/123" does not, so another message's failed request
  // does not release this claim.
  if (at != std::string::npos && (at + claim.size() == url.size() || url[at + claim.size()] == '?')) releaseClaim();
}

void SC_XiaoXi::onRecvGift(const game::m_messages_update* payload) {
  if (!payload) return;
  const auto& reply = *payload;
  // Taken: the server said so.
  if (m_claimId >= 0) {
    for (MessagesData& m : m_messages)
      if (m.id == m_claimId) m.open = 1;
    // The data container is marked along with the local copy, because onRecvMessages refills
    // m_messages from there.
    DataContainer::getInstance()->changeMessOpen(m_claimId, 1);
    m_claimId = -1;
  }
  // The popup is shown even when no claim was pending; only the marking above depends on
  // m_claimId.
  ResultLayer* popup = new ResultLayer(false);
  for (const game::Gift& g : reply.gifts()) popup->setData(g.gift_type(), g.id(), g.num(), g.level());
  addChild(popup, kRewardZOrder);
  GuideLayer::getInstance()->close(56);
  GuideLayer::getInstance()->startGuide(57);
}

void SC_XiaoXi::answerFriend(engine::Ref* sender, int answer) {
  click();
  MessagesData* m = messageOf(sender);
  if (!m) return;
  // Subtracting the start of the vector recovers the message index, from which the slot follows as
  // in addRow.
  const size_t slot = m_messages.size() - static_cast<size_t>(m - m_messages.data()) - 1;
  // Both buttons go before the request is sent, whichever was pressed, so one request cannot be
  // accepted and then refused. A slot is null when its message has no such buttons in the tab
  // shown.
  for (engine::Button* b : {m_acceptButtons[slot], m_refuseButtons[slot]}) {
    if (!b) continue;
    b->setVisible(false);
    b->setEnabled(false);
    b->setTouchEnabled(false);
  }
  Client::getInstance()->request_relations_accep(m->id, answer);
  // The local copy follows the session's, so a tab shown again offers no second answer.
  m->open = 1;
  DataContainer::getInstance()->changeMessOpen(m->id, 1);
}

// The answer code sent to the server is 0 for accepting and 1 for refusing.
void SC_XiaoXi::onAddFrieadOK(engine::Ref* sender) { answerFriend(sender, 0); }
void SC_XiaoXi::onAddFrieadNO(engine::Ref* sender) { answerFriend(sender, 1); }

void SC_XiaoXi::onLiuYuan(engine::Ref* sender) {
  click();
  MessagesData* m = messageOf(sender);
  if (!m) return;
  Sendchat* note = Sendchat::create();
  note->SetPlayerID(m->sender_id.c_str(), "");
  m_layout->addChild(note, kNoteZOrder);
}

void SC_XiaoXi::onTouchLunJian(engine::Ref*) {
  click();
  SceneMgr::GetSingletonPtr()->changeSceneTo(SS_PaiWei, false);
}

void SC_XiaoXi::onTouchFanJi(engine::Ref* sender) {
  click();
  MessagesData* m = messageOf(sender);
  if (!m) return;
  Client::getInstance()->request_fragment_get(m->sender_id, m->gift_type);
  canpian_palyer_name = m->content;
  m_fragmentType = m->gift_type;
  // The loading layer stays up while the server fights the battle; onRecvFanJi closes it.
  LoadingLayer::show(LoadingLayer::kLoadingGirl);
}

void SC_XiaoXi::onRecvFanJi(const game::m_fragments_create* payload) {
  if (!payload) return;
  const auto& reply = *payload;
  // A reply without a battle, or one whose rank is 0, counts as lost.
  const bool won = reply.has_battle() && reply.battle().rank() > 0;
  // The result of an earlier counter-attack is taken off first, so that at most one result layer
  // hangs on the screen.
  if (m_result) m_result->removeFromParent();
  m_result = XiaoXiFanJiResultLayer::create();
  m_result->setResult(reply, won);
  m_result->setData(reply, won);
  m_result->setPosition(engine::Point(0, 0));
  addChild(m_result, kResultZOrder);
  LoadingLayer::close();
  const game::Battle& battle = reply.battle();
  // The report is copied to the heap, so the data container's report does not depend on the reply
  // message.
  DataContainer::getInstance()->setBattleReport(new game::BattleReport(battle.report()), battle.rank());
  FightScene* fight = FightScene::create();
  fight->setFightData(&battle, false, true, false);
  // Pushing comes last: the result layer is already in place underneath when the battle scene
  // leaves.
  SceneMgr::GetSingletonPtr()->PushState(fight);
}

void SC_XiaoXi::onRecvFanJiGift(const game::m_fragments_create* payload) {
  if (!payload) return;
  const auto& reply = *payload;
  // A reply may come without a gift, and then there is neither a popup nor a change to the player
  // record.
  if (!reply.has_gift()) return;
  const game::Gift& g = reply.gift();
  ResultLayer* popup = new ResultLayer(false);
  popup->setData(g.gift_type(), g.id(), g.num(), g.level());
  PlayerRecord::GetSingletonPtr()->addToRecord(g);
  addChild(popup, kRewardZOrder);
}
