/*
 * Runs one scroll list that shows either friends or search results, both read from DataContainer.
 * onEnter asks the server for the friends; replies reach showFried and onRecvSearch through
 * MessageCenter, and these size the list with setListHeight before adding rows with addItemDital.
 * Row buttons carry their row number as a tag, which the touch handlers use as an index into the
 * same stored list, so the rows have to be redrawn when that list changes. setMode switches the
 * controls between the two views.
 */
#include "game/Scene/SC_EnChou.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/Sendchat.h"
#include "game/SLayer/MessageLayer.h"
#include "game/SLayer/ShareLayerManager.h"

namespace {

constexpr int kClickSound = 3;
const char* const kTitleFont = "res/hkktl_W9.ttf";

// Peeks first, so a press without a music manager is simply silent.
void click() {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(kClickSound);
}

using screen::text;

// A null button is ignored, so callers can pass the result of a failed widget cast straight in.
void title(engine::Button* b, const char* key, const char* font = kTitleFont) {
  if (!b) return;
  b->setTitleFontName(font);
  b->setTitleFontSize(25);
  b->setTitleText(text(key));
  if (b->getTitleRenderer()) ViewHelper::addTextBorder(b->getTitleRenderer());
}

engine::Button* makeButton(const char* normal, const char* pressed, const engine::Size& size) {
  engine::Button* b = engine::Button::create();
  b->loadTextures(normal, pressed);
  b->setScale9Enabled(true);
  b->setSize(size);
  return b;
}

// A sender that is null or no node gives -1, which the handlers' row < 0 test turns away before
// indexing.
int tagOf(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  return node ? node->getTag() : -1;
}

// Twice the helper's value: if getExtraHeight() returns 40, the list grows from 520 to 600 and the
// title bar moves from 776 to 856.
float extraHeight() { return ViewHelper::getExtraHeight() * 2; }

}  // namespace

SC_EnChou* SC_EnChou::create() { return engine::createAutoreleased<SC_EnChou>(); }

// These registrations last until the first onExit, which removes all observers of this screen;
// onEnter makes them again.
SC_EnChou::SC_EnChou() {
  MessageCenter* hub = MessageCenter::getInstance();
  hub->observe(this, msgkey::kRelationList, &SC_EnChou::showFried);
  hub->observe(this, msgkey::kRelationSearch, &SC_EnChou::onRecvSearch);
}

// The frame and the layout are built on the first entry only and kept for later ones, while the
// shared layers are added on every entry because onExit takes them off.
void SC_EnChou::onEnter() {
  const float extra = extraHeight();
  if (!m_layout) {
    engine::UILayer* frame = engine::UILayer::create();
    engine::ImageView* background = engine::ImageView::create("BG2.png");
    background->setAnchorPoint(engine::Point(0, 0));
    frame->addWidget(background);
    engine::ImageView* bar = engine::ImageView::create("Gy120.png");
    bar->setAnchorPoint(engine::Point(0, 0.5f));
    bar->setPosition(engine::Point(0, 776 + extra));
    frame->addWidget(bar);
    addChild(frame, 0);
  }
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  shared->AddLayer(this, ShareLayerManager::kSelfInfoBoard, engine::Point(0, extra), 2);
  // Still the first-entry test: m_layout stays null through the block above and is set here, so
  // moving this block ahead of that one would lose the background.
  if (!m_layout) {
    m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("XiaoXi.json"));
    m_list = dynamic_cast<engine::ScrollView*>(m_layout->GetUIWidget("XiaoXi_Drag"));
    if (m_list) m_list->setDirection(engine::ScrollDirection::Vertical);
    addChild(m_layout, 1);
  }
  // Sent on every entry, so coming back to this screen refreshes the friends; the rows appear when
  // showFried handles the reply.
  Client::getInstance()->request_relations();
  InitFrame();
  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 2);
  SceneBase::onEnter();
  // The base's entry and a return from another screen leave the constructor's keys in place.
  MessageCenter* hub = MessageCenter::getInstance();
  // Needed on a second entry, since onExit has dropped both observers by then.
  hub->observe(this, msgkey::kRelationList, &SC_EnChou::showFried);
  hub->observe(this, msgkey::kRelationSearch, &SC_EnChou::onRecvSearch);
}

// Both managers are peeked, so leaving the screen works even when one of them no longer exists.
void SC_EnChou::onExit() {
  if (MessageCenter* hub = MessageCenter::peekInstance()) hub->removeAllObservers(this);
  if (ShareLayerManager* shared = ShareLayerManager::peekInstance()) shared->RemoveChild(this, -1);
  SceneBase::onExit();
}

// The list is emptied and resized on every entry, but the controls are set up once. m_framed
// guards that part because it shifts btn_XiTong relative to its current position and adds new
// children; a second run would move the tab again and double the buttons.
void SC_EnChou::InitFrame() {
  const float extra = extraHeight();
  if (m_list) {
    m_list->removeAllChildrenWithCleanup(true);
    m_list->setSize(engine::Size(620, 520 + extra));
  }
  if (m_framed) return;
  m_framed = true;
  auto* friends = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("btn_XiTong"));
  if (friends) {
    // This tab serves as a caption for the current view, so it takes no touches.
    friends->setTouchEnabled(false);
    title(friends, "A278");
    friends->loadTextures("Gy125.png", "Gy125.png");
    friends->setScale9Enabled(true);
    friends->setSize(engine::Size(128, 55));
    friends->setPositionY(friends->getPositionY() + 23 + extra);
  }
  auto* second = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("btn_LingJiang"));
  auto* third = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("btn_LiuYan"));
  title(second, "A279", "res/minijian.ttf");
  title(third, "A280", "res/minijian.ttf");
  for (engine::Button* b : {second, third})
    if (b) b->setVisible(false);

  // m_mode and m_find join the parent of the hidden third tab, so that tab's y can be used
  // directly. With y = 740, also the fallback, and extra = 0, m_mode sits at 715.
  engine::Node* parent = third ? third->getParent() : m_layout->get_base_layout();
  const float tabY = third ? third->getPositionY() : 740;
  m_mode = makeButton("Gy124.png", "Gy128.png", engine::Size(116, 50));
  m_mode->setName("btn_mode");
  title(m_mode, "A281");
  m_mode->setPosition(engine::Point(230, tabY - 25 + extra));
  m_mode->addReleaseEvent(this, widget_selector(SC_EnChou::OnTouchAdd));
  if (parent) parent->addChild(m_mode);

  engine::Size boxSize(300, 45);
  // The layout's own input field is hidden and only lends its size to the edit box, 5 taller: 280
  // x 40 becomes 280 x 45. Without that widget the box stays 300 x 45.
  if (engine::Widget* write = m_layout->GetUIWidget("XiaoXi_Write")) {
    write->setVisible(false);
    boxSize = engine::Size(write->getSize().width, write->getSize().height + 5);
  }
  m_search = engine::EditBox::create(boxSize, ResManager::GetSingletonPtr()->GetImagePath("Gy62.png"));
  if (m_search) {
    m_search->setName("edit_search");
    m_search->setFontColor(engine::Color3B(253, 252, 223));
    m_search->setReturnType(engine::KeyboardReturnType::Done);
    m_search->setTouchPriority(-1);
    m_search->setPlaceHolder(" " + text("A492"));
    m_search->setPlaceholderHiddenWhileEditing(true);
    m_search->setFont("res/minijian.ttf", 24);
    m_search->setTextOffset(engine::Point(10, 0));
    m_search->setMaxLength(7);
    m_search->setPosition(159, 684 + extra);
    // Starts hidden and disabled, like m_find below, because the screen opens on the friends;
    // setMode(true) brings both up.
    m_search->setVisible(false);
    m_search->setEnabled(false);
    // Added to the scene itself at order 3, above the layout at 1 and the shared layers at 2.
    addChild(m_search, 3);
  }
  m_find = makeButton("Gy124.png", "Gy128.png", engine::Size(116, 55));
  m_find->setName("btn_find");
  title(m_find, "A732");
  m_find->setPosition(engine::Point(230, 236 + extra));
  m_find->addReleaseEvent(this, widget_selector(SC_EnChou::OnTouchFind));
  m_find->setVisible(false);
  m_find->setTouchEnabled(false);
  if (parent) parent->addChild(m_find);
}

// Clears the old rows and fixes m_innerHeight, from which addItemDital measures downwards, so it
// has to run before any row is added.
void SC_EnChou::setListHeight(int rows) {
  if (!m_list) return;
  m_list->removeAllChildrenWithCleanup(true);
  // The content is at least 5 taller than the view. With a view of 520, 3 rows need 400 and get
  // 525, while 5 rows get 5 * 130 + 10 = 660.
  m_innerHeight = std::max(kRowHeight * static_cast<float>(rows) + 10, m_list->getSize().height + 5);
  m_list->setInnerContainerSize(engine::Size(m_list->getSize().width, m_innerHeight));
}

// The payload is not read: rows come from the stored friends, which is why onTouchAbandon and
// OnTouchBack can call this without a server reply.
void SC_EnChou::showFried(const game::m_relations_index*) {
  const std::vector<relationsUses> friends = DataContainer::getInstance()->getRelationsUser().users;
  setListHeight(static_cast<int>(friends.size()));
  for (size_t i = 0; i < friends.size(); ++i)
    addItemDital(friends[i].name.c_str(), friends[i].level, static_cast<int>(i), 0);
  if (m_list) m_list->jumpToTop();
}

// Same drawing as showFried, but from the stored search results and with mode 1, which gives each
// row an invite button.
void SC_EnChou::onRecvSearch(const game::m_relations_search*) {
  const std::vector<relationsUses> found = DataContainer::getInstance()->getAllFriead();
  setListHeight(static_cast<int>(found.size()));
  for (size_t i = 0; i < found.size(); ++i)
    addItemDital(found[i].name.c_str(), found[i].level, static_cast<int>(i), 1);
  if (m_list) m_list->jumpToTop();
}

// Mode 0 builds a friend row with note and removal buttons; any other mode builds a search row
// with one invite button. The row number must match the player's index in the stored list, because
// the handlers look the player up by it.
void SC_EnChou::addItemDital(const char* name, int level, int row, int mode) {
  if (!m_list) return;
  engine::ImageView* item = engine::ImageView::create("Cg008.png");
  item->setName(TextFormat::format(mode == 0 ? "friend_row_%d" : "found_row_%d", {row}));
  // Row 0 is at the top and y falls by 130 a row: with m_innerHeight 660, row 0 is at 590 and row
  // 4 at 70.
  item->setPosition(engine::Point(310, m_innerHeight - 70 - kRowHeight * static_cast<float>(row)));
  engine::LabelWidget* who = engine::LabelWidget::create();
  who->setTextAreaSize(engine::Size(300, 120));
  who->setTextVerticalAlignment(engine::text_renderer::VAlign::Center);
  who->setTextHorizontalAlignment(engine::text_renderer::HAlign::Left);
  who->setColor(engine::Color3B(0, 0, 0));
  who->setFontName("res/minijian.ttf");
  who->setFontSize(20);
  who->setText(name ? name : "");
  who->setPosition(engine::Point(-100, 0));
  item->addChild(who);
  engine::LabelWidget* lv = engine::LabelWidget::create();
  lv->setColor(engine::Color3B(0, 0, 0));
  lv->setFontName("res/minijian.ttf");
  lv->setFontSize(25);
  lv->setText(TextFormat::format("%d", {level}));
  lv->setPosition(engine::Point(-200, 0));
  item->addChild(lv);
  engine::ImageView* mark = engine::ImageView::create("Cg0012.png");
  // Places the mark against the right edge of the level text, so the text must be set before its
  // width is read. Widths of 40 and 30 give -200 + 20 + 15 = -165.
  mark->setPosition(engine::Point(-200 + lv->getSize().width / 2 + mark->getSize().width / 2, 0));
  item->addChild(mark);
  // Returns the button so that each caller can attach its own handler; the tag is what leads that
  // handler back to the player.
  auto addButton = [item, row](const char* widgetName, const char* pressed, const engine::Point& at, const char* key) {
    engine::Button* b = makeButton("Gy124.png", pressed, engine::Size(116, 50));
    b->setName(widgetName);
    b->setTag(row);
    b->setPosition(at);
    title(b, key);
    item->addChild(b);
    return b;
  };
  if (mode == 0) {
    addButton("btn_note", "Gy124.png", {220, 27}, "A624")
        ->addReleaseEvent(this, widget_selector(SC_EnChou::onTouchLiuYan));
    addButton("btn_remove", "Gy124.png", {220, -27}, "A593")
        ->addReleaseEvent(this, widget_selector(SC_EnChou::onTouchAbandon));
  } else {
    addButton("btn_invite", "Gy125.png", {220, 0}, "A288")
        ->addReleaseEvent(this, widget_selector(SC_EnChou::OnTouchYaoQing));
  }
  m_list->addChild(item);
}

void SC_EnChou::onTouchLiuYan(engine::Ref* sender) {
  click();
  const std::vector<relationsUses> friends = DataContainer::getInstance()->getRelationsUser().users;
  const int row = tagOf(sender);
  // The list may have become shorter since the rows were drawn, so the tag is checked against its
  // present size.
  if (row < 0 || static_cast<size_t>(row) >= friends.size()) return;
  Sendchat* note = Sendchat::create();
  note->SetPlayerID(friends[static_cast<size_t>(row)].id.c_str(), friends[static_cast<size_t>(row)].name.c_str());
  m_layout->addChild(note, 10);
}

// Drops the friend from the stored list at once, without waiting for the server's answer.
void SC_EnChou::onTouchAbandon(engine::Ref* sender) {
  click();
  DataContainer* session = DataContainer::getInstance();
  const std::vector<relationsUses> friends = session->getRelationsUser().users;
  const int row = tagOf(sender);
  if (row < 0 || static_cast<size_t>(row) >= friends.size()) return;
  Client::getInstance()->request_relations_abandon(friends[static_cast<size_t>(row)].id);
  MessageLayer::show(text("A397"), MessageLayer::kMessageNormal);
  session->RemoverelationsDatabyindex(row);
  // Redrawing renumbers the tags. After row 1 of 4 goes, the old rows 2 and 3 become 1 and 2; with
  // the old tags their buttons would pick the wrong player.
  showFried();
}

// Changes the controls only; the callers set the caption tab and fill or clear the list
// themselves.
void SC_EnChou::setMode(bool searching) {
  m_searching = searching;
  if (m_find) {
    m_find->setVisible(searching);
    m_find->setTouchEnabled(searching);
  }
  if (m_search) {
    m_search->setVisible(searching);
    m_search->setEnabled(searching);
    // Clears the name left from an earlier search, but only on opening the search view.
    if (searching) m_search->setText("");
  }
  for (const char* name : {"btn_LingJiang", "btn_LiuYan"})
    if (engine::Widget* w = m_layout->GetUIWidget(name)) {
      w->setVisible(false);
      w->setTouchEnabled(false);
    }
  if (m_mode) {
    title(m_mode, searching ? "A57" : "A281");
    // One button leads both ways, so its title and its handler have to change together.
    m_mode->addReleaseEvent(this, searching ? widget_selector(SC_EnChou::OnTouchBack)
                                            : widget_selector(SC_EnChou::OnTouchAdd));
  }
}

void SC_EnChou::OnTouchAdd(engine::Ref*) {
  click();
  // Friend rows are removed before the reply comes, so their note and removal buttons can't be
  // pressed in the search view.
  if (m_list) m_list->removeAllChildrenWithCleanup(true);
  if (auto* friends = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("btn_XiTong"))) {
    title(friends, "A288");
    friends->loadTextures("Gy125.png", "Gy125.png");
  }
  setMode(true);
  Client::getInstance()->request_relations_search("");
}

void SC_EnChou::OnTouchFind(engine::Ref*) {
  click();
  Client::getInstance()->request_relations_search(m_search ? m_search->getText() : std::string());
}

void SC_EnChou::OnTouchYaoQing(engine::Ref* sender) {
  click();
  DataContainer* session = DataContainer::getInstance();
  // The limit is tested on the stored friends before anything is sent: with 49 an invitation goes
  // out, with 50 only the message appears.
  if (session->getRelationsUser().users.size() >= static_cast<size_t>(kMaxFriends)) {
    MessageLayer::show(text("A486"), MessageLayer::kMessageNormal);
    return;
  }
  // Search rows index the search results, not the friends, so the tag must be looked up in this
  // list.
  const std::vector<relationsUses> found = session->getAllFriead();
  const int row = tagOf(sender);
  if (row < 0 || static_cast<size_t>(row) >= found.size()) return;
  Client::getInstance()->request_relations_add(found[static_cast<size_t>(row)].id);
  MessageLayer::show(text("A397"), MessageLayer::kMessageNormal);
}

void SC_EnChou::OnTouchBack(engine::Ref*) {
  click();
  if (auto* friends = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("btn_XiTong"))) {
    title(friends, "A278");  // the friends' tab again, not the search's
    friends->loadTextures("Gy125.png", "Gy125.png");
  }
  setMode(false);
  // Draws from the stored friends, so returning needs no new request.
  showFried();
}
