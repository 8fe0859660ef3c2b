/*
 * Builds the settings screen from its layout, flips the music, sound and chat-tip switches, and
 * sends gift and invite codes to the server. Widgets are told apart by the tags set here: one
 * handler serves the rows, another the switches and the code box's buttons. The code box opens in
 * one of two modes, and the mode decides how its text is sent. Replies arrive through the message
 * centre and end in a reward list, which also credits the gifts to the player's record.
 */
#include "game/Scene/SC_SheZhi.h"
#include "game/Common/ScreenBasics.h"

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
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/GongGaoLayer.h"
#include "game/Layer/HelpLayer.h"
#include "game/Layer/KeFuLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"

namespace {

// Height of one settings row: when a row is hidden, those below it rise by this much. The music
// row, below both rows that can be hidden, ends up to 180 higher.
constexpr float kRowStep = 90.0f;

std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }
using screen::click;
// The title key follows the state passed in, so a switch has to be titled again after each flip.
const char* switchTitle(bool on) { return on ? "A304" : "A305"; }

}  // namespace

SC_SheZhi* SC_SheZhi::create() { return engine::createAutoreleased<SC_SheZhi>(); }

// Both reply handlers are registered at construction, before the code box can be opened, so a
// reply to a sent code finds its handler in place.
SC_SheZhi::SC_SheZhi() {
  MessageCenter::getInstance()->observe(this, msgkey::kGiftCode, &SC_SheZhi::onRecDuiHuan);
  MessageCenter::getInstance()->observe(this, msgkey::kInvite, &SC_SheZhi::onRecYaoQing);
}

void SC_SheZhi::onEnter() {
  if (engine::Sprite* bg = engine::Sprite::create("BG2.png")) {
    bg->setAnchorPoint(engine::Point(0, 0));
    addChild(bg, -1);
  }
  if (engine::Sprite* top = engine::Sprite::create("Gy120.png")) {
    top->setAnchorPoint(engine::Point(0, 0.5f));
    top->setPosition(engine::Point(0, 808));
    addChild(top);
    ViewHelper::attachTo(top, ViewHelper::kAttachToTop);
  }
  ShareLayerManager* share = ShareLayerManager::GetSingletonPtr();
  share->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 2);
  share->AddLayer(this, ShareLayerManager::kPlayerInfo, engine::Point(0, 0), 2);

  // Built once for the object. The row moves in changePosition add to the present positions, so a
  // second run on the same layout would shift the rows again.
  if (!m_layout) {
    m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("SheZhi.json"));
    addChild(m_layout);
    if (auto* drag = dynamic_cast<engine::ScrollView*>(m_layout->GetUIWidget("SheZhi_Drag"))) {
      drag->setDirection(engine::ScrollDirection::Vertical);
      // The list takes up what the window has beyond a height of 960: at a window height of 1136
      // it grows by 176.
      const engine::Size win = engine::Director::getInstance()->getWinSize();
      drag->setSize(engine::Size(drag->getSize().width, drag->getSize().height + (win.height - 960)));
      // The content height is fixed, so rows that move up leave room at the bottom and do not
      // shorten the scroll.
      drag->setInnerContainerSize(engine::Size(586, 1185));
    }
    SetBoardTouch();
    changePosition();
    InitFrame();
  }
  // Looked up by tag, so this has to come after the shared layers were added above; a missing
  // panel is skipped.
  if (engine::Node* info = getChildByTag(ShareLayerManager::kPlayerInfo))
    ViewHelper::attachTo(info, ViewHelper::kAttachToTop);
  SceneBase::onEnter();
}

// The scene base's exit runs too, so that a screen off the stage no longer answers the shared keys.
void SC_SheZhi::onExit() { SceneBase::onExit(); }

// Makes the five rows touchable. The index in the array becomes the row's tag, which OnTouchBoard
// compares with the Rows values, so the names must stay in the order of that enum: HuoDong at
// index 2 arrives as kNoticeRow. A row the layout lacks is skipped without shifting the tags of
// the others.
void SC_SheZhi::SetBoardTouch() {
  const char* rows[] = {"DuiHuanMa", "YaoQingMa", "HuoDong", "BangZhu", "YongHu"};
  for (int tag = 0; tag < 5; ++tag) {
    engine::Widget* row = m_layout->GetUIWidget(rows[tag]);
    if (!row) continue;
    row->setTouchEnabled(true);
    row->setTag(tag);
    row->addReleaseEvent(this, widget_selector(SC_SheZhi::OnTouchBoard));
  }
}

// Closes the gaps left by hidden rows. The two steps add up, because each moves a row from where
// it stands; a row placed below both hidden ones therefore belongs in both name lists.
void SC_SheZhi::changePosition() {
  auto moveUp = [this](std::initializer_list<const char*> names) {
    for (const char* name : names)
      if (engine::Widget* w = m_layout->GetUIWidget(name)) w->setPositionY(w->getPositionY() + kRowStep);
  };
  // A non-empty code means the player has already been invited, so the row for entering one goes
  // away. onRecYaoQing fills this value in, and it is judged here when the layout is built.
  if (!PlayerRecord::GetSingletonPtr()->getBe_invited_code().empty()) {
    if (engine::Widget* invite = m_layout->GetUIWidget("YaoQingMa")) {
      invite->setVisible(false);
      invite->setTouchEnabled(false);
    }
    moveUp({"WeiBo", "YinYue", "YinXiao", "TiShi", "HuoDong", "BangZhu", "Xinxi", "SelfMa", "YongHu"});
  }
  engine::Widget* weibo = m_layout->GetUIWidget("WeiBo");
  // A layout that already hides the share row has no gap to close, so nothing moves then.
  // Otherwise the YongHu row is hidden together with the share row.
  if (weibo && weibo->isVisible()) {
    if (engine::Widget* b = m_layout->GetUIWidget("btn_Weibo")) b->setTouchEnabled(false);
    weibo->setTouchEnabled(false);
    weibo->setVisible(false);
    moveUp({"YinYue", "YinXiao", "TiShi", "HuoDong", "BangZhu", "Xinxi", "SelfMa", "YongHu"});
    if (engine::Widget* user = m_layout->GetUIWidget("YongHu")) {
      user->setVisible(false);
      user->setTouchEnabled(false);
    }
  }
}

// Changes the button's look alone; callers store the setting themselves. A widget that is missing
// or not a button is left as it is.
void SC_SheZhi::titleSwitch(const char* name, bool on) {
  if (auto* button = dynamic_cast<engine::Button*>(m_layout->GetUIWidget(name))) {
    button->setTitleFontName("res/hkktl_W9.ttf");
    button->setTitleText(text(switchTitle(on)));
  }
}

// Sets texts, fonts and tags on the loaded layout. Widgets are found by name and checked by cast,
// so one that is missing or of another type is passed over. OnTouchButton depends on the tags
// given here.
void SC_SheZhi::InitFrame() {
  if (auto* title = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("SheZhi_Title"))) {
    title->setTitleText(text("A299"));
    title->setTitleFontName("res/hkktl_W9.ttf");
    title->setTitleFontSize(30);
    title->setPosition(title->getPosition() + engine::Point(-30, -15));
    ViewHelper::attachTo(title, ViewHelper::kAttachToTop);
  }
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  // The account name comes from the settings store, while the invite code below comes from the
  // player's record.
  const std::string account = engine::SettingsStore::instance().getStringForKey("account");
  const std::pair<const char*, std::string> labels[] = {
      {"text_weibo", text("A301")},   {"text_yinyue", text("A303")},  {"text_yinxiao", text("A306")},
      {"text_tishi", text("A307")},   {"text_huodong", text("A308")}, {"text_bangzhu", text("A309")},
      {"text_xinxi", TextFormat::format("%s %s", {text("A310"), account})},
      {"text_self_ma", TextFormat::format("%s: %s", {text("A52"), record->getInvite_code()})},
      {"text_yonghu", text("A848")},
  };
  for (const auto& l : labels) {
    if (auto* label = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(l.first))) {
      label->setFontName("res/minijian.ttf");
      label->setFontSize(25);
      label->setText(l.second);
    }
  }
  // These three keep the text the layout gives them and take just the font.
  for (const char* name : {"text_yaoqing", "text_duihuanma", "text_kefu"})
    if (auto* label = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name))) label->setFontName("res/minijian.ttf");
  if (auto* weibo = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("btn_Weibo"))) {
    weibo->setTitleFontName("res/hkktl_W9.ttf");
    weibo->setTag(kWeibo);
  }
  DataContainer* data = DataContainer::getInstance();
  const std::pair<const char*, int> switches[] = {{"btn_YinYue", kMusic}, {"btn_YinXiao", kSound}, {"btn_TiShi", kChatTip}};
  // In the order of the switches above: the loop pairs both arrays by index, so a new switch needs
  // an entry in each and a higher loop bound.
  const bool values[] = {data->getIsMusicBg(), data->getIsEffect(), data->getisMessEffect()};
  for (int i = 0; i < 3; ++i) {
    if (engine::Widget* w = m_layout->GetUIWidget(switches[i].first)) w->setTag(switches[i].second);
    titleSwitch(switches[i].first, values[i]);
  }
  if (auto* feedback = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("kefuBtn"))) {
    feedback->setPressedActionEnabled(true);
    feedback->addReleaseEvent(this, widget_selector(SC_SheZhi::onFeedback));
  }
}

// Binds the switches and the share button to one handler, which tells them apart by the tags from
// InitFrame. Without a layout there is nothing to bind.
void SC_SheZhi::MapTouchKey() {
  if (!m_layout) return;
  for (const char* name : {"btn_TiShi", "btn_YinXiao", "btn_YinYue", "btn_Weibo"})
    m_layout->MapRelease(name, widget_selector(SC_SheZhi::OnTouchButton), this);
}

void SC_SheZhi::onFeedback(engine::Ref*) { addChild(KeFuLayer::create(), 50); }

// Serves the layout's switches and the code box's two buttons. The Buttons enum gives both groups
// distinct values, so the tag alone tells them apart.
void SC_SheZhi::OnTouchButton(engine::Ref* sender) {
  auto* widget = dynamic_cast<engine::Widget*>(sender);
  if (!widget) return;
  DataContainer* data = DataContainer::getInstance();
  switch (widget->getTag()) {
    case kMusic:
      click();
      data->setIsMusicBg(!data->getIsMusicBg());
      // Read back from the container, so the title shows what was stored.
      titleSwitch("btn_YinYue", data->getIsMusicBg());
      break;
    case kSound: {
      click();
      // Worked out before it is stored, because the music manager is told to resume or stop first.
      // With no living manager the setting alone changes.
      const bool on = !data->getIsEffect();
      if (PlayMusicMgr::peekInstance()) {
        if (on) PlayMusicMgr::GetSingletonPtr()->ReplayEffect(0);
        else PlayMusicMgr::GetSingletonPtr()->StopEffect(0);
      }
      data->setIsEffect(on);
      titleSwitch("btn_YinXiao", on);
      break;
    }
    case kChatTip:
      click();
      data->SetisMessEffect(!data->getisMessEffect());
      titleSwitch("btn_TiShi", data->getisMessEffect());
      break;
    case kBoxExit:
      closeBox();
      break;
    case kBoxSure: {
      // Copied before closeBox below drops the field. A missing field counts as an empty text,
      // which in gift mode brings up a message and sends no request.
      const std::string code = m_field ? m_field->getStringValue() : std::string();
      PlayerRecord* record = PlayerRecord::GetSingletonPtr();
      if (m_mode == kGiftCode) {
        if (code.empty()) MessageLayer::show(text("AA_9240"), MessageLayer::kMessageNormal);
        else Client::getInstance()->request_message_duihuan(code);
      } else if (code == record->getInvite_code()) {
        // The player's own code is refused here, without asking the server.
        MessageLayer::show(text("A61"), MessageLayer::kMessageNormal);
      } else {
        // Kept only once the server has accepted it (its reply below).
        m_sentInvite = code;
        Client::getInstance()->request_message_YaoQin(code);
      }
      // Reached from each branch above, also after a refused input, so another try starts from a
      // newly opened box.
      closeBox();
      break;
    }
    default:
      break;  // the share button does nothing
  }
}

// Opens what a row stands for, by the tag SetBoardTouch gave it. A tag without a case, such as
// kUserRow, does nothing.
void SC_SheZhi::OnTouchBoard(engine::Ref* sender) {
  auto* widget = dynamic_cast<engine::Widget*>(sender);
  if (!widget) return;
  switch (widget->getTag()) {
    case kGiftCodeRow:
      MessageBoard(kGiftCode, true);
      break;
    case kInviteRow:
      MessageBoard(kInviteCode, true);
      break;
    case kNoticeRow:
      if (GongGaoLayer* board = GongGaoLayer::create()) board->show();
      break;
    case kHelpRow:
      HelpLayer::create()->show();
      break;
    default:
      break;
  }
}

// Safe to call with no box open. m_field points into the box, so it is cleared together with it
// and cannot be read after the widget is gone.
void SC_SheZhi::closeBox() {
  if (!m_box) return;
  m_box->removeFromParentAndCleanup(true);
  m_box.resetLater();  // its own button may be the caller
  m_field = nullptr;
}

// Opens the code box for a mode, or closes it: a call while a box is open just removes that box,
// whatever mode was asked for, and the next call opens a new one.
void SC_SheZhi::MessageBoard(int mode, bool show) {
  if (m_box) {
    closeBox();
    return;
  }
  m_box = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("duihuanma.json"));
  // Inside the settings layout, so its widgets take the touches before the layout under them.
  if (m_layout) m_layout->addChild(m_box, 20);
  else addChild(m_box, 20);
  if (engine::Widget* board = m_box->GetUIWidget("MessageBoard")) {
    board->setVisible(show);
    board->setTouchEnabled(show);
  }
  const std::pair<const char*, std::pair<const char*, int>> buttons[] = {{"btn_Exit", {"A563", kBoxExit}},
                                                                          {"btn_Sure", {"A732", kBoxSure}}};
  for (const auto& b : buttons) {
    if (auto* button = dynamic_cast<engine::Button*>(m_box->GetUIWidget(b.first))) {
      button->setTitleText(text(b.second.first));
      button->setTitleFontName("res/hkktl_W9.ttf");
      button->setTitleFontSize(25);
      button->setTag(b.second.second);
    }
  }
  m_box->MapRelease("btn_Exit", widget_selector(SC_SheZhi::OnTouchButton), this);
  m_box->MapRelease("btn_Sure", widget_selector(SC_SheZhi::OnTouchButton), this);
  m_field = dynamic_cast<engine::TextField*>(m_box->GetUIWidget("FieldLable"));
  // Kept for the confirm button, whose handler gets the sender and not the mode.
  m_mode = mode;
  // Used twice: as the field's placeholder and as the box's caption.
  const std::string hint = text(mode == kGiftCode ? "A300" : "A620");
  if (m_field) {
    m_field->setEnabled(true);
    m_field->setPlaceHolder(hint);
  }
  if (auto* label = dynamic_cast<engine::LabelWidget*>(m_box->GetUIWidget("duihuan_text"))) label->setText(hint);
}

void SC_SheZhi::onRecDuiHuan(const game::m_codes_destroy* payload) {
  if (payload) showRewards(&payload->gifts());
}

void SC_SheZhi::onRecYaoQing(const game::m_users_invite* payload) {
  if (!payload) return;
  // The code kept at sending is written to the record now that it has been accepted. It is then
  // cleared, so a further reply with no code waiting leaves the record's value alone; the gifts
  // are shown either way.
  if (!m_sentInvite.empty()) {
    PlayerRecord::GetSingletonPtr()->setBe_invited_code(m_sentInvite);
    m_sentInvite.clear();
  }
  showRewards(&payload->gifts());
}

// Credits the gifts to the record and lists them, one list at a time: an older one is closed
// first. The pointer is read at once, so callers must pass a real list; an empty one gives a list
// without rows.
void SC_SheZhi::showRewards(const google::protobuf::RepeatedPtrField<game::Gift>* list) {
  const auto& gifts = *list;
  if (m_rewards) onCloseRewards(nullptr);
  m_rewards = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("ItemList.json"));
  // Inside the settings layout, as the code box is, so that its buttons take their touches before
  // the layout under it; its full-screen root takes every other touch, so nothing beneath is pressed
  // through the list.
  if (m_layout) m_layout->addChild(m_rewards, 30);
  else addChild(m_rewards, 30);
  if (engine::Panel* root = m_rewards->get_base_layout()) root->setTouchEnabled(true);
  m_rewards->MapRelease("btClose", widget_selector(SC_SheZhi::onCloseRewards), this);
  m_rewards->MapRelease("bt_sure", widget_selector(SC_SheZhi::onCloseRewards), this);
  auto* drag = dynamic_cast<engine::ScrollView*>(m_rewards->GetUIWidget("DragItems"));
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  CDataManager* data = CDataManager::Instance();
  // The content gets 135 per gift, while the rows are laid 130 apart from the top. For three gifts
  // that is 405, and if the view keeps that height the frames sit at 344, 214 and 84.
  if (drag) drag->setInnerContainerSize(engine::Size(570, 135.0f * static_cast<float>(gifts.size())));
  const float inner = drag ? drag->getInnerContainerSize().height : 0;
  for (int i = 0; i < gifts.size(); ++i) {
    const game::Gift& gift = gifts.Get(i);
    // Done before the check for the scroll view, so a gift is credited even when its row cannot be
    // drawn.
    record->addToRecord(gift);
    if (!drag) continue;
    const int id = gift.gift_type();
    // Stars 2 to 6 pick the frames S_wk7.png to S_wk11.png, so star 4 gives S_wk9.png. Another
    // value, or no data manager, falls back to star 2.
    int star = data ? data->GetStartById(id) : 2;
    if (star < 2 || star > 6) star = 2;
    engine::ImageView* frame = engine::ImageView::create(TextFormat::format("S_wk%d.png", {star + 5}));
    frame->setPosition(engine::Point(60, inner - 61 - 130.0f * static_cast<float>(i)));
    engine::ImageView* picture = engine::ImageView::create(data ? data->GetImageSById(id) : "");
    picture->setScale(0.9f);
    frame->addChild(picture);
    drag->addChild(frame);
    engine::LabelWidget* name = engine::LabelWidget::create();
    name->setName("reward_name");
    name->setFontName("res/minijian.ttf");
    name->setFontSize(28);
    name->setAnchorPoint(engine::Point(0, 0.5f));
    name->setText(data ? data->GetNameByID(id) : "");
    name->setPosition(engine::Point(150, inner - 25 - 130.0f * static_cast<float>(i)));
    drag->addChild(name);
    // Taken after the name's font, text and position are set, because it is worked out from the
    // label's height and place. The caption and the count share this line.
    const float lineY = name->getPositionY() - 1.8f * name->getSize().height;
    engine::LabelWidget* key = engine::LabelWidget::create();
    key->setFontName("res/minijian.ttf");
    key->setAnchorPoint(engine::Point(0, 0.5f));
    key->setText(text("A117"));
    key->setPosition(engine::Point(150, lineY));
    drag->addChild(key);
    engine::LabelWidget* count = engine::LabelWidget::create();
    count->setFontName("res/minijian.ttf");
    count->setAnchorPoint(engine::Point(0, 0.5f));
    count->setText(TextFormat::format("%d", {gift.num()}));
    count->setPosition(engine::Point(250, lineY));
    drag->addChild(count);
  }
  // Sent once after the loop, so that listeners find the whole list of gifts already in the
  // record.
  MessageCenter::getInstance()->pushMessage(msgkey::kPlayerChanged);
}

// Bound to both of the list's buttons and also called with null by showRewards, so the sender is
// not read.
void SC_SheZhi::onCloseRewards(engine::Ref*) {
  if (!m_rewards) return;
  m_rewards->removeFromParentAndCleanup(true);
  m_rewards.resetLater();  // its own button may be the caller
}
