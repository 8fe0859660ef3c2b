/*
 * Leads the player from account and server choice to the first game scene. build() makes five
 * boards, of which HideOtherLayer() shows one; button handlers check input, send requests through
 * Client and keep the typed account and password as pending until the reply handler needs them.
 * Entering runs from the SDK login to the session request, then sessionStarted() asks for the
 * player's lists and enterNextScene() counts the replies before it changes scene. A server must be
 * chosen first, as it gives the session its address. Hub messages arrive only between onEnter()
 * and onExit().
 */
#include "game/Layer/RegisterLayer.h"

#include "game/Common/LoadingLayer.h"
#include "core/Common/MD5.h"
#include "core/Common/PlatformBridge.h"
#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "game/Common/ViewHelper.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/handbook_record.h"
#include "game/Layer/StoryLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/SceneMgr.h"
#include "core/Net/Client.h"
#include "core/Net/ListenerImpl.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "device/sdk/GameProxy.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "protobuf/game.pb.h"
#include "protobuf/login.pb.h"

namespace {

// The channel SDK's results reach the layer of the moment through its listener.
const bool kListenerHooks =
    (ListenerImpl::setLayerHooks(
         [](RegisterLayer* layer, const XMUser& user) { layer->onSdkLoginSuccess(user); },
         [](RegisterLayer* layer) { layer->onSdkLoginFailed(); }),
     true);

// One star's place and pulse: scale is its size at rest, seconds the length of a whole pulse, and
// angle the degrees it turns during that pulse.
struct StarLook {
  float x, y, scale, seconds, angle;
};
// Row i describes m_stars[i], so the order matters: rows 0 to 3 pulse together, and rows 4 to 7
// follow as the second group.
const StarLook kStars[8] = {{157, 687, 0.4f, 2, 360}, {179, 650, 0.3f, 2, 360}, {166, 414, 0.4f, 4, 680},
                            {193, 780, 0.2f, 2, 360}, {537, 730, 0.4f, 2, 360}, {556, 663, 0.3f, 2, 360},
                            {617, 277, 0.4f, 2, 360}, {422, 806, 0.2f, 2, 360}};

// The order must match the layer constants: build() pushes the boards in this order, and the rest
// of the class picks them with m_layers[kMain], m_layers[kChooseServer] and so on.
const char* const kLayouts[5] = {"LoginMain.json", "LoginChooseSever.json", "LoginAccount.json",
                                 "LoginCreateNewAccount.json", "LoginModifyPassword.json"};

const char* text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

// Gives a button's title the login font and an outline.
void outlineTitle(engine::Button* button, const std::string& title, float size = 0) {
  // Callers pass the result of a dynamic_cast straight in, so a widget that is missing or is no
  // button arrives here as null and is skipped.
  if (!button) return;
  button->setTitleFontName(RegisterLayer::kFont);
  // A size of 0 keeps the title size the button already has.
  if (size > 0) button->setTitleFontSize(size);
  button->setTitleText(title);
  ViewHelper::addTextBorder(button->getTitleRenderer());
}

// The server whose name a button shows on the main layer.
void showServerOn(engine::Button* button, const game::m_server* server) {
  // With no server the button keeps its present title.
  if (button && server) outlineTitle(button, server->name());
}

}  // namespace

// Registers the layer with the listener, through which the channel SDK's login results come back
// to onSdkLoginSuccess() and onSdkLoginFailed(). The cast gives the null a type, so that it
// selects the base constructor taking a const char*.
RegisterLayer::RegisterLayer() : LayerBase(static_cast<const char*>(nullptr)) { ListenerImpl::getInstence(this); }

// The listener and the message box were both handed this layer's pointer, by the constructor and
// by popup(). Both must drop it here, or a late SDK result or a tap on the box would call into a
// destroyed object.
RegisterLayer::~RegisterLayer() {
  ListenerImpl::forgetLayer(this);
  MessageBoxLayer::forgetObserver(this);
}

// The limit is counted in bytes, not characters, and the dots come on top of it. If the limit
// falls on the last byte of the three-byte character E4 BD A0, the loop steps back over A0 and BD
// and stops at E4, so the whole character is dropped. A name of exactly the limit is returned
// unchanged.
std::string RegisterLayer::accountLabel(const std::string& account) {
  if (account.size() <= kAccountLabelBytes) return account;
  size_t cut = kAccountLabelBytes;
  // Never end inside a character: step back over continuation bytes.
  while (cut > 0 && (static_cast<unsigned char>(account[cut]) & 0xC0) == 0x80) --cut;
  return account.substr(0, cut) + "...";
}

// Returns the text key of the first rule that fails, or null when the input may be sent, so the
// order of the tests decides which message the player sees. "abc" confirmed as "abd" gives A405
// for the mismatch, while "abc" confirmed as "abc" gets as far as A406 for its length. Sizes are
// bytes: an account may have 32 and a password 6 to 16, so eleven three-byte characters, 33 bytes,
// are too long for an account.
const char* RegisterLayer::checkRegistration(const std::string& account, const std::string& password,
                                             const std::string& confirmation) {
  if (account.empty()) return "A398";
  if (password.empty()) return "A399";
  if (confirmation.empty()) return "A400";
  if (account.size() > 32) return "A403";
  if (password != confirmation) return "A405";
  if (password.size() <= 5) return "A406";
  if (password.size() > 16) return "A407";
  return nullptr;
}

// Works like checkRegistration(), with its own message keys. The old password is only tested for
// being there, since the account host decides whether it is right; the 6 to 16 byte range applies
// to the new one. A new password of 5 bytes gives A422 and one of 17 bytes gives A423.
const char* RegisterLayer::checkPasswordChange(const std::string& account, const std::string& oldPassword,
                                               const std::string& newPassword, const std::string& confirmation) {
  if (account.empty()) return "A398";
  if (oldPassword.empty()) return "A415";
  if (newPassword.empty()) return "A416";
  if (confirmation.empty()) return "A417";
  if (newPassword != confirmation) return "A421";
  if (newPassword.size() <= 5) return "A422";
  if (newPassword.size() > 16) return "A423";
  return nullptr;
}

// ---- entering and leaving the stage ------------------------------------------------------------

void RegisterLayer::onEnter() {
  LayerBase::onEnter();
  // m_built is not set until further down, after the observers are registered, so that the same
  // flag can also tell there whether this is the first entry.
  if (!m_built) build();
  MessageCenter* hub = MessageCenter::getInstance();
  // Registered on each entry, because onExit() removes them all. They have to be in place before
  // the first request goes out below, or its reply would find no handler.
  hub->addObserver(this, msgkey::kServerList, &RegisterLayer::onRecvServers);
  hub->observe(this, msgkey::kAccountVerified, &RegisterLayer::onRecvVerify);
  hub->observe(this, msgkey::kAccountCreated, &RegisterLayer::onRecvRegisterAccount);
  hub->addObserver(this, msgkey::kPasswordChanged, &RegisterLayer::onRecvChangePwd);
  hub->observe(this, msgkey::kSessionCreated, &RegisterLayer::onRecvLogin);
  hub->observe(this, msgkey::kTrialCreated, &RegisterLayer::onRecvTrials);
  hub->addObserver(this, msgkey::kCardList, &RegisterLayer::onRecvCards);
  hub->addObserver(this, msgkey::kGhostList, &RegisterLayer::onRecvGhosts);
  hub->addObserver(this, msgkey::kSkillList, &RegisterLayer::onRecvSkills);
  hub->addObserver(this, msgkey::kEquipList, &RegisterLayer::onRecvEquips);
  hub->observe(this, msgkey::kPropList, &RegisterLayer::onRecvProps);
  hub->observe(this, msgkey::kFragmentList, &RegisterLayer::on_recv_get_pskill_list);
  hub->observe(this, msgkey::kPackageList, &RegisterLayer::on_recv_get_gift_package_list);
  hub->observe(this, msgkey::kStoreList, &RegisterLayer::on_recv_get_item_to_buy_list);
  // Coming back to the stage needs only the observers again; the server request, the saved
  // account, the music and the stars belong to the first entry.
  if (m_built) return;
  m_built = true;

  Client* client = Client::getInstance();
  client->request_server_list();

  std::vector<std::string> account = client->loadAccountData();
  // Only the account name is put back on screen. The password box stays empty, so a new login on
  // the account board needs it typed again.
  if (!account.empty() && !account[0].empty()) showAccount(account[0]);

  PlayMusicMgr::GetSingletonPtr()->PlayMusicByType(0);
  // Stays up until onRecvServers() closes it.
  LoadingLayer::show(LoadingLayer::kLoadingGirl);

  // Choosing the last used server now sets m_server, which keeps onRecvServers() from replacing it
  // with its default.
  if (game::m_server* recent = client->getRecentLoginServer(0)) chooseServer(recent);

  buildDecoration();
}

void RegisterLayer::onExit() {
  // Pairs with the registrations in onEnter(). Without it a second entry would register the
  // handlers again, and messages would still reach a layer that has left the stage.
  MessageCenter::getInstance()->removeAllObservers(this);
  LayerBase::onExit();
}

// Creates the boards, ties their buttons to this layer's handlers and lays edit boxes over the
// layout's slots. It must run once only, as it appends to m_layers and adds children without
// clearing earlier ones. The boards are wired before they are added to the layer, and at the end
// only the main one is visible.
void RegisterLayer::build() {
  ResManager* paths = ResManager::GetSingletonPtr();
  for (const char* name : kLayouts) m_layers.push_back(new LayerBase(paths->GetJsonPath(name)));
  LayerBase* main = m_layers[kMain];
  LayerBase* servers = m_layers[kChooseServer];
  LayerBase* account = m_layers[kAccount];
  LayerBase* newAccount = m_layers[kNewAccount];
  LayerBase* modify = m_layers[kModifyPassword];

  // Tapping a server's own button makes the choice, so this button gets no handler and is hidden.
  if (engine::Widget* w = servers->GetUIWidget("btn_denglu")) w->setVisible(false);

  m_accountButton = dynamic_cast<engine::Button*>(main->GetUIWidget("btn_registerAccount"));
  if (m_accountButton) {
    m_accountButton->setTitleFontName(kFont);
    ViewHelper::addTextBorder(m_accountButton->getTitleRenderer());
    m_accountButton->setEnabled(false);
  }
  main->MapRelease("btn_registerAccount", widget_selector(RegisterLayer::OnTouch_LoginMain_Account), this);
  main->MapRelease("btn_enterGame", widget_selector(RegisterLayer::OnTouch_LoginMain_EnterGame), this);
  if (auto* enter = dynamic_cast<engine::Button*>(main->GetUIWidget("btn_enterGame")))
    enter->setPressedActionEnabled(true);
  // Both this button and btn_change open the server list.
  main->MapRelease("bnt_SelectZone", widget_selector(RegisterLayer::OnTouch_LoginMain_SelectZone), this);
  main->MapRelease("btn_change", widget_selector(RegisterLayer::OnTouch_LoginMain_SelectZone), this);

  // The running figure of the main layer.
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(paths->GetAnimationPath("DengLu.plist"));
  if (engine::Sprite* figure = engine::Sprite::createWithSpriteFrameName("10001.png")) {
    figure->setPosition(engine::Point(320, 164));
    // The high z-order keeps the figure in front of the board's other children. As a child of the
    // main board it disappears together with it.
    main->addChild(figure, 1000);
    // Uses the frames 10001.png to 10020.png, which must already be in the frame cache from the
    // plist loaded above.
    if (engine::Animation* frames =
            engine::Animation::createWithFrameNames(engine::Animation::frameNames("100%02d.png", 1, 20), 0.1))
      figure->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
  }

  servers->MapRelease("btn_quxiao", widget_selector(RegisterLayer::OnTouch_ChooseServer_Back), this);

  account->MapRelease("bnt_denglu", widget_selector(RegisterLayer::OnTouch_Account_Login), this);
  account->MapRelease("bnt_createAccount", widget_selector(RegisterLayer::OnTouch_Account_Register), this);
  // ModifyPW and bnt_wang lead to the same password board.
  account->MapRelease("ModifyPW", widget_selector(RegisterLayer::OnTouch_Account_ModifyPW), this);
  account->MapRelease("bnt_wang", widget_selector(RegisterLayer::OnTouch_Account_ModifyPW), this);
  account->MapRelease("bnt_quxiao", widget_selector(RegisterLayer::OnTouch_Account_Back), this);
  outlineTitle(dynamic_cast<engine::Button*>(account->GetUIWidget("bnt_createAccount")), text("A352"), 24);
  outlineTitle(dynamic_cast<engine::Button*>(account->GetUIWidget("ModifyPW")), text("A358"), 24);
  // The last arguments are the text's left offset, which leaves room for the caption, and whether
  // the input is masked. A missing slot gives a null box, so the handlers test each box before
  // they read it.
  m_account = CreateEditBox(account, "acc_account", "A336", 60, false);
  m_password = CreateEditBox(account, "acc_password", "A337", 60, true);

  newAccount->MapRelease("btn_register", widget_selector(RegisterLayer::OnTouch_Register), this);
  newAccount->MapRelease("btn_quxiao", widget_selector(RegisterLayer::OnTouch_Register_Back), this);
  m_newAccount = CreateEditBox(newAccount, "new_account", "A336", 120, false);
  m_newPassword = CreateEditBox(newAccount, "new_password", "A337", 120, true);
  m_newConfirm = CreateEditBox(newAccount, "new_confirm", "A338", 120, true);

  modify->MapRelease("commit_textbtn", widget_selector(RegisterLayer::OnTouch_ModifyPWCommit), this);
  modify->MapRelease("btn_quxiao", widget_selector(RegisterLayer::OnTouch_ModifyPW_Back), this);
  m_modAccount = CreateEditBox(modify, "mod_account", "A336", 60, false);
  m_modOld = CreateEditBox(modify, "mod_old", "A339", 115, true);
  m_modNew = CreateEditBox(modify, "mod_new", "A340", 115, true);
  m_modConfirm = CreateEditBox(modify, "mod_confirm", "A338", 115, true);

  engine::Director* director = engine::Director::getInstance();
  const engine::Size visible = director->getVisibleSize();
  const engine::Point origin = director->getVisibleOrigin();
  // Background and title are added before the boards, so the boards are drawn over them.
  m_background = engine::Sprite::create("DL16.png");
  if (m_background) {
    m_background->setPosition(engine::Point(origin.x + visible.width / 2, origin.y + visible.height / 2));
    addChild(m_background);
  }
  m_title = engine::Sprite::create("DL26.png");
  if (m_title) {
    // Half the title's height is taken off because the position is that of its centre. With a
    // visible height of 960 and a title 200 high, the centre lies 860 above the origin and the top
    // edge meets the top of the view.
    m_title->setPosition(engine::Point(origin.x + visible.width / 2,
                                       origin.y + visible.height - m_title->getContentSize().height / 2));
    addChild(m_title);
  }
  // Children added later are drawn above earlier ones, so the main board goes in last and lies on
  // top.
  for (int order : {kModifyPassword, kNewAccount, kChooseServer, kAccount, kMain}) addChild(m_layers[static_cast<size_t>(order)]);
  HideOtherLayer(main);
}

// Adds what lies over the finished boards: the stars, the title's glow and the version label. The
// stars start fully transparent and appear only while animateStars() pulses them. The label's
// centre is set half its own size from the visible origin, which puts it exactly in the lower left
// corner.
void RegisterLayer::buildDecoration() {
  for (const StarLook& look : kStars) {
    engine::Sprite* star = engine::Sprite::create("res/xing.png");
    if (!star) continue;
    star->setPosition(engine::Point(look.x, look.y));
    star->setScale(look.scale);
    star->setOpacity(0);
    addChild(star);
    m_stars.push_back(star);
  }
  addAnimation();

  engine::Label* version = engine::Label::create("1.0.3", "Microsoft YaHei", 30);
  if (version) {
    const engine::Point origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size size = version->getContentSize();
    version->setPosition(engine::Point(origin.x + size.width / 2, origin.y + size.height / 2));
    addChild(version);
    ViewHelper::addTextBorder(version);
  }
}

// Places the glow on the title and starts the endless star cycle. It needs the main board and the
// title from build(), and m_stars already filled by buildDecoration().
void RegisterLayer::addAnimation() {
  LayerBase* main = m_layers[kMain];
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(ResManager::GetSingletonPtr()->GetAnimationPath("login0.plist"));
  // If the title picture did not load, a fixed point stands in for its place.
  const engine::Point titleAt = m_title ? m_title->getPosition() : engine::Point(320, 800);
  if (engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("UI20001.png")) {
    glow->setPosition(titleAt);
    main->addChild(glow, 1000);
    if (engine::Animation* frames =
            engine::Animation::createWithFrameNames(engine::Animation::frameNames("UI200%02d.png", 1, 18), 0.081))
      glow->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
  }
  m_title2 = engine::Sprite::create("DL26.png");
  if (m_title2) {
    m_title2->setPosition(engine::Point(titleAt.x, titleAt.y - 5));
    m_title2->setVisible(false);
    addChild(m_title2);
  }
  const double firstWait = m_animStep * 4 * 9 + 1;   // 2.8 s
  const double secondWait = m_animStep * 3 * 9 + 1;  // 2.35 s
  // One round waits 2.8 s, pulses stars 0 to 3, waits 2.35 s and pulses stars 4 to 7. A group's
  // turn therefore comes back after 5.15 s. The slowest star needs 4 s, so its pulse is over
  // before the next begins; a longer pulse in kStars must stay below that round, or two would run
  // on one star.
  runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(firstWait), engine::CallFunc::create([this] { animateStars(0); }, this),
      engine::DelayTime::create(secondWait), engine::CallFunc::create([this] { animateStars(4); }, this))));
}

// Pulses up to four stars starting at first; the second bound covers a list with fewer stars.
// Turning, scaling and fading run side by side, and the last two have two halves. Star 0 with 2 s
// grows from 0.4 to 0.6 and becomes opaque in the first second, then shrinks to 0.4 and fades out
// in the next. Ending at the resting size and at opacity 0 lets the next pulse start from the same
// state.
void RegisterLayer::animateStars(int first) {
  for (int i = first; i < first + 4 && i < static_cast<int>(m_stars.size()); ++i) {
    const StarLook& look = kStars[i];
    const double half = look.seconds / 2;
    m_stars[static_cast<size_t>(i)]->runAction(engine::Spawn::create(
        engine::RotateBy::create(look.seconds, look.angle),
        engine::Sequence::create(engine::ScaleTo::create(half, 0.6f), engine::ScaleTo::create(half, look.scale)),
        engine::Sequence::create(engine::FadeTo::create(half, 255), engine::FadeTo::create(half, 0))));
  }
}

// Puts a native edit box in place of a layout widget, which serves only as a slot for size, anchor
// and position. Returns null when the board, the slot or the box is missing, so the members set
// from it may be null.
engine::EditBox* RegisterLayer::CreateEditBox(LayerBase* board, const std::string& placeholder, const char* labelKey,
                                              float textOffset, bool password) {
  engine::Widget* slot = board ? board->GetUIWidget(placeholder) : nullptr;
  if (!slot) {
    engine::log("RegisterLayer: no widget %s for an edit box", placeholder.c_str());
    return nullptr;
  }
  engine::EditBox* box = engine::EditBox::create(slot->getSize(), "DL19.png");
  if (!box) return nullptr;
  engine::Point at = slot->getPosition();
  // The slot's position is relative to its parent widget, while the box becomes a child of the
  // board, so the parent's offset is added. Only one level is counted: a slot at (20, 10) in a
  // panel at (100, 300) gives (120, 310).
  if (engine::Widget* parent = slot->getWidgetParent()) {
    at.x += parent->getPosition().x;
    at.y += parent->getPosition().y;
  }
  box->setAnchorPoint(slot->getAnchorPoint());
  box->setPosition(at);
  // The slot's name becomes the box's name, by which getEditBox() finds it.
  box->setName(placeholder);
  box->setFont(kFont, 25);
  box->setMaxLength(kEditMaxChars);
  box->setReturnType(engine::KeyboardReturnType::Done);
  box->setTouchPriority(-1);
  if (password) box->setInputFlag(engine::EditBoxInputFlag::Password);
  box->setDelegate(this);
  const float height = slot->getSize().height;
  // Centres a line of the 25-unit font in the box: a slot 45 high gives an offset of (45 - 25) / 2
  // = 10.
  box->setTextOffset(engine::Point(textOffset, (height - 25) / 2));
  if (engine::Label* caption = engine::Label::create(text(labelKey), kFont, 25)) {
    // Anchored at its left middle, the caption starts at the box's left edge; textOffset must be
    // wide enough to keep the typed text clear of it.
    caption->setAnchorPoint(engine::Point(0, 0.5f));
    caption->setPosition(engine::Point(0, height / 2));
    box->addChild(caption);
  }
  // The slot has given its measures; left visible, it would show together with the box.
  slot->setVisible(false);
  board->addChild(box);
  return box;
}

// Searches the nine boxes in turn and skips those that were not created. Returns null for an
// unknown name.
engine::EditBox* RegisterLayer::getEditBox(const std::string& name) const {
  for (engine::EditBox* box : {m_account, m_password, m_newAccount, m_newPassword, m_newConfirm, m_modAccount,
                               m_modOld, m_modNew, m_modConfirm})
    if (box && box->getName() == name) return box;
  return nullptr;
}

// Shows the given board and hides the others in one pass. The argument must be one of m_layers;
// another pointer, or null, would hide them all.
void RegisterLayer::HideOtherLayer(LayerBase* layer) {
  for (LayerBase* each : m_layers) each->SetVisible(each == layer);
}

void RegisterLayer::playClick() { PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3); }

// Shows the text for a key with this layer as the box's observer, which is why the destructor has
// to withdraw it. The font size can be set only once the box exists, so it follows the call; 0 or
// less leaves the size alone.
void RegisterLayer::popup(const char* key, int fontSize) {
  MessageBoxLayer::PopupMessage(this, text(key), this, 1);
  if (fontSize > 0 && MessageBoxLayer::peekInstance()) MessageBoxLayer::peekInstance()->setFontSize(fontSize);
}

void RegisterLayer::HandlerTouchConfirm() { MessageBoxLayer::HideMessageBox(); }

// The button gets the shortened name, but the edit box gets the whole one, because
// OnTouch_Account_Login() reads the account from there.
void RegisterLayer::showAccount(const std::string& account) {
  if (m_accountButton) outlineTitle(m_accountButton, accountLabel(account));
  if (m_account) m_account->setText(account);
}

// Keeps the pointer, not a copy, and passes the same server on to Client, so the two agree. The
// client's address is not changed yet: EnterGame() does that just before the session request.
void RegisterLayer::chooseServer(game::m_server* server) {
  m_server = server;
  Client::getInstance()->setSelectedServer(server);
  // The boards exist only after build(); before that the choice is stored without a title to
  // update.
  if (!m_layers.empty())
    showServerOn(dynamic_cast<engine::Button*>(m_layers[kMain]->GetUIWidget("bnt_SelectZone")), server);
}

// ---- buttons -----------------------------------------------------------------------------------

void RegisterLayer::OnTouch_LoginMain_Account(engine::Ref*) {
  playClick();
  HideOtherLayer(m_layers[kAccount]);
}

// Opens the server board and fills it anew, with the recently used servers on top and the full
// list below. Each button carries a tag from which onBtnServerClick() finds the server again.
void RegisterLayer::OnTouch_LoginMain_SelectZone(engine::Ref*) {
  playClick();
  LayerBase* layer = m_layers[kChooseServer];
  HideOtherLayer(layer);
  auto* drag = dynamic_cast<engine::ScrollView*>(layer->GetUIWidget("dragView"));
  ENGINE_FOUND(drag, "widget", "dragView");
  // Opened again: the list is built afresh.
  drag->getInnerContainer()->removeAllChildren();
  // Both the container's children and its renderer's are cleared, so that headings and buttons
  // from an earlier opening do not stay under the new ones.
  drag->getInnerContainer()->getRenderer()->removeAllChildren();
  drag->setInnerContainerSize(engine::Size(467, 400));
  engine::Node* inner = drag->getInnerContainer();

  // With fromTop set, y is ignored and the label hangs from the top of the 400-high container: a
  // label 30 high is placed at 370.
  auto heading = [&](const char* key, float x, float y, bool fromTop) {
    engine::Label* label = engine::Label::create(text(key), kFont, 24);
    if (!label) return;
    label->setAnchorPoint(engine::Point(0, 0.5f));
    label->setPosition(engine::Point(x, fromTop ? 400 - label->getContentSize().height : y));
    inner->addChild(label);
    ViewHelper::addTextBorder(label);
  };
  // The tag is the server's index in the full list, or a negative number for a recent one. The
  // name is built from it, so tag 3 gives "server_3".
  auto serverButton = [&](const game::m_server& server, float x, float y, int tag) {
    engine::Button* button = engine::Button::create();
    button->loadTextures("res/DL20.png", "res/DL20.png");
    button->setAnchorPoint(engine::Point(0, 0.5f));
    button->setPosition(engine::Point(x, y));
    button->setTag(tag);
    button->setName("server_" + std::to_string(tag));
    outlineTitle(button, server.name(), 30);
    // A badge appears only for a power of exactly 100 or 99, with a different picture for each.
    if (server.power() == 100 || server.power() == 99)
      if (engine::Sprite* badge = engine::Sprite::create(server.power() == 100 ? "DL11.png" : "DL12.png")) {
        badge->setPosition(engine::Point(200, 15));
        button->addChild(badge);
      }
    button->addReleaseEvent(this, widget_selector(RegisterLayer::onBtnServerClick));
    drag->addChild(button);
  };

  heading("A353", 12, 0, true);
  Client* client = Client::getInstance();
  // Recent servers use -1 and -2, which cannot clash with list indexes, as those start at 0. A
  // player with no recent server gets no button here.
  if (game::m_server* first = client->getRecentLoginServer(0)) serverButton(*first, 12, 330, -1);
  if (game::m_server* second = client->getRecentLoginServer(1)) serverButton(*second, 272, 330, -2);
  heading("A380", 12, 250, false);
  const std::vector<game::m_server*>& list = client->getServers();
  float y = 200;
  // Walks the list from its end, two servers to a row. With five servers, 4 and 3 share the row at
  // y 200, 2 and 1 the row at 120, and 0 stands alone at 40; the inner test keeps the right column
  // from reading index -1.
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; i -= 2, y -= 80) {
    serverButton(*list[static_cast<size_t>(i)], 12, y, i);
    if (i - 1 >= 0) serverButton(*list[static_cast<size_t>(i - 1)], 272, y, i - 1);
  }
}

// Turns a tag back into a server: -1 becomes recent entry 0 and -2 becomes entry 1, while 0 and up
// index the full list. The upper bound is tested because the list is read again at the tap and may
// differ from the one the buttons were made for. When no server is found, the board stays open.
void RegisterLayer::onBtnServerClick(engine::Ref* sender) {
  playClick();
  auto* button = dynamic_cast<engine::Widget*>(sender);
  if (!button) return;
  const int tag = button->getTag();
  Client* client = Client::getInstance();
  game::m_server* server = nullptr;
  if (tag < 0) {
    server = client->getRecentLoginServer(-tag - 1);
  } else if (tag < static_cast<int>(client->getServers().size())) {
    server = client->getServers()[static_cast<size_t>(tag)];
  }
  if (!server) return;
  chooseServer(server);
  HideOtherLayer(m_layers[kMain]);
}

void RegisterLayer::OnTouch_ChooseServer_Back(engine::Ref*) {
  playClick();
  HideOtherLayer(m_layers[kMain]);
}

// Checks that both fields are filled, then asks the account host to verify them; onRecvVerify()
// finishes the login. Unlike registration, "bin" and the collection book change here at once,
// before the host has answered.
void RegisterLayer::OnTouch_Account_Login(engine::Ref*) {
  playClick();
  engine::log("on login button clicked.");
  const std::string account = m_account ? m_account->getText() : std::string();
  const std::string password = m_password ? m_password->getText() : std::string();
  if (account.empty()) return popup("A410");
  if (password.empty()) return popup("A399");
  // The book in memory is saved under the name it was read for before "bin" names this account.
  handbook_record::destory();
  engine::SettingsStore::instance().setStringForKey("bin", account);
  // Must follow the change of "bin", as the book is opened for the account named there.
  handbook_record::create();
  // The reply handler needs the typed pair, because it saves the account only after the host has
  // confirmed it.
  m_pendingAccount = account;
  m_pendingPassword = password;
  Client::getInstance()->request_verify(account, MD5::hex(password));
}

void RegisterLayer::OnTouch_Account_Register(engine::Ref*) {
  playClick();
  engine::log("on register button clicked.");
  HideOtherLayer(m_layers[kNewAccount]);
}

void RegisterLayer::OnTouch_Account_ModifyPW(engine::Ref*) {
  playClick();
  engine::log("on change password button clicked.");
  HideOtherLayer(m_layers[kModifyPassword]);
}

void RegisterLayer::OnTouch_Account_Back(engine::Ref*) {
  playClick();
  HideOtherLayer(m_layers[kMain]);
}

// Sends a registration only when checkRegistration() finds nothing wrong; otherwise it shows that
// message and the board stays open. A missing box reads as an empty string, so it is refused like
// an empty field.
void RegisterLayer::OnTouch_Register(engine::Ref*) {
  playClick();
  const std::string account = m_newAccount ? m_newAccount->getText() : std::string();
  const std::string password = m_newPassword ? m_newPassword->getText() : std::string();
  const std::string confirmation = m_newConfirm ? m_newConfirm->getText() : std::string();
  if (const char* failed = checkRegistration(account, password, confirmation)) return popup(failed);
  // The account name, and the collection book that goes with it, change once the account host has
  // created the account.
  m_pendingAccount = account;
  m_pendingPassword = password;
  // The account host takes the typed password at registration.
  Client::getInstance()->request_register(account, password);
}

void RegisterLayer::OnTouch_Register_Back(engine::Ref*) {
  playClick();
  HideOtherLayer(m_layers[kAccount]);
}

// Sends the change once checkPasswordChange() has passed, and keeps the account with its new
// password for onRecvChangePwd(). A failed check returns early and leaves the typed text in the
// boxes for correction.
void RegisterLayer::OnTouch_ModifyPWCommit(engine::Ref*) {
  playClick();
  const std::string account = m_modAccount ? m_modAccount->getText() : std::string();
  const std::string oldPassword = m_modOld ? m_modOld->getText() : std::string();
  const std::string newPassword = m_modNew ? m_modNew->getText() : std::string();
  const std::string confirmation = m_modConfirm ? m_modConfirm->getText() : std::string();
  if (const char* failed = checkPasswordChange(account, oldPassword, newPassword, confirmation))
    return popup(failed);
  // The old password goes as its digest, the new one as typed.
  Client::getInstance()->request_change_password(account, MD5::hex(oldPassword), newPassword);
  m_pendingAccount = account;
  m_pendingPassword = newPassword;
  // The values are in local strings and pending members by now, so the boxes can be emptied for
  // the next visit.
  for (engine::EditBox* box : {m_modAccount, m_modOld, m_modNew, m_modConfirm})
    if (box) box->setText("");
}

void RegisterLayer::OnTouch_ModifyPW_Back(engine::Ref*) {
  playClick();
  HideOtherLayer(m_layers[kAccount]);
}

// ---- account host replies ----------------------------------------------------------------------

void RegisterLayer::onRecvServers(void*) {
  // The list is read from Client, so the message's argument is not needed. A server chosen earlier
  // stays; otherwise the last one in the list is taken, which is also the first the server board
  // shows. An empty list leaves m_server null, and entering the game is then refused with A354.
  Client* client = Client::getInstance();
  if (!m_server && !client->getServers().empty()) chooseServer(client->getServers().back());
  LoadingLayer::close();
}

// Accepts only a reply whose ok is 1; a null reply counts as a refusal. On success the account is
// saved with the digest of its password, which must happen before the pending password is cleared,
// and the main board returns with the new name on its button.
void RegisterLayer::onRecvVerify(const game::m_account_verify* payload) {
  auto* reply = payload;
  if (!reply || reply->ok() != 1) return popup("A381");
  if (m_accountButton) outlineTitle(m_accountButton, accountLabel(m_pendingAccount));
  Client::getInstance()->saveAccountData(m_pendingAccount, MD5::hex(m_pendingPassword));
  m_pendingPassword.clear();
  HideOtherLayer(m_layers[kMain]);
}

// Completes what OnTouch_Register() began. The pending account becomes the current one in a fixed
// order: close the old book, change "bin", open the new book, save the account, and only then
// clear the password the digest is made from.
void RegisterLayer::onRecvRegisterAccount(const game::m_accounts* payload) {
  // A refusal that carries its reply stores nothing.
  if (auto* reply = payload; reply && reply->ok() != 1) {
    m_pendingPassword.clear();
    return popup("A381");
  }
  popup("A409", 35);
  // The book in memory is the previous account's: it is saved under that account's name before
  // "bin" names the new one, and the new account's book is read (or built) under its own.
  handbook_record::destory();
  engine::SettingsStore::instance().setStringForKey("bin", m_pendingAccount);
  handbook_record::create();
  Client::getInstance()->saveAccountData(m_pendingAccount, MD5::hex(m_pendingPassword));
  m_pendingPassword.clear();
  showAccount(m_pendingAccount);
  HideOtherLayer(m_layers[kMain]);
}

// The saved digest is replaced with that of the new password, so the stored account matches what
// the host now expects. The player returns to the account board.
void RegisterLayer::onRecvChangePwd(void*) {
  Client::getInstance()->saveAccountData(m_pendingAccount, MD5::hex(m_pendingPassword));
  m_pendingPassword.clear();
  popup("A425");
  HideOtherLayer(m_layers[kAccount]);
}

// ---- channel login and entering the game -------------------------------------------------------

void RegisterLayer::OnTouch_LoginMain_EnterGame(engine::Ref*) {
  playClick();
  // Without a chosen server there is no game server to open the session on.
  if (!m_server) return popup("A354");
  // From here the loading figure stays up over several replies. It is closed when the SDK login
  // fails, when no server is set, or in enterNextScene() once the lists are in.
  LoadingLayer::show(LoadingLayer::kLoadingGirl, 999);
  PlayerRecord::GetSingletonPtr()->setBeat(0);
  engine::log("fasong denglu xiaoxi/n");
  // The result does not come back from this call but through the listener hooks, as
  // onSdkLoginSuccess() or onSdkLoginFailed().
  GameProxy::Login(kSdkCustomText);
}

void RegisterLayer::onSdkLoginFailed() { LoadingLayer::close(); }

// Opens the game session with the user data from the channel SDK; the account and password typed
// on the boards are not part of this request. The server is tested again because its address is
// needed now, and the loading figure must be closed before the message is shown.
void RegisterLayer::onSdkLoginSuccess(const XMUser& user) {
  if (!m_server) {
    LoadingLayer::close();
    return popup("A354");
  }
  // Sets the chosen server's address, so it must come before the session request that is sent
  // there.
  EnterGame("");
  Client::getInstance()->request_login(user.getUserId(), user.getChannelId(), user.getToken(),
                                       user.getProductCode());
}

// The string argument is not used; the address comes from m_server.
void RegisterLayer::EnterGame(const std::string&) {
  if (m_server) Client::getInstance()->setServerURL(m_server->url());
}

// Shared by normal and trial logins. Step 0 opens role creation with layer type 2 and step 1 with
// type 3; with another step the layer waits for the lists and moves on by itself. m_toRoleCreation
// is set before the lists are requested, since enterNextScene() reads it when the last one
// arrives. The lists are requested in both cases.
void RegisterLayer::sessionStarted(int newbieStep) {
  Client* client = Client::getInstance();
  if (m_server) client->setRecentLoginServer(m_server);
  m_toRoleCreation = newbieStep == 0 || newbieStep == 1;
  if (m_toRoleCreation) {
    RoleCreation::get()->setLayerType(newbieStep == 0 ? 2 : 3);
    SceneMgr::GetSingletonPtr()->changeSceneTo(SS_CreateRole, false);
  }
  request_server_data();
}

// Handles a normal login: the server is remembered, the lists are requested and the session data
// stored, then the login flag is set and the collection book opened before the socket is
// requested.
void RegisterLayer::onRecvLogin(const game::m_sessions_create* payload) {
  auto* reply = payload;
  if (!reply) return;
  engine::log("shoudao dengluxiaoxistep =  %d/n", reply->newbie_step());
  sessionStarted(reply->newbie_step());
  PlayerRecord::GetSingletonPtr()->setSessionData(*reply);
  Client* client = Client::getInstance();
  client->setIsLogin(true);
  handbook_record::create();
  client->request_wesocket();
}

// Trial counterpart of onRecvLogin(). It hides the main board at once, and neither sets the login
// flag nor opens the collection book.
void RegisterLayer::onRecvTrials(const game::m_trails_create* payload) {
  auto* reply = payload;
  if (!reply) return;
  sessionStarted(reply->newbie_step());
  if (!m_layers.empty()) m_layers[kMain]->SetVisible(false);
  PlayerRecord::GetSingletonPtr()->setSessionData(*reply);
  Client::getInstance()->request_wesocket();
}

// Asks for everything the game scenes read from the player's record and starts the countdown that
// enterNextScene() runs.
void RegisterLayer::request_server_data() {
  Client* client = Client::getInstance();
  for (const std::string& path : Client::ownedListPaths()) client->send(path, kHttpGet, nullptr);
  client->request_props_list();
  client->request_fragment_list();
  client->request_get_package_bag_list();
  client->request_get_item_to_buy_list();
  client->request_renowns();
  // Must equal the number of replies that end in enterNextScene(): too high and the scene never
  // changes, too low and it changes before all lists are in. Setting it last relies on replies
  // being handled after this method returns, because one that finds the count at 0 is dropped.
  m_awaitedReplies = kListRepliesAwaited;
}

// Seven handlers pass their reply on as one tick of the countdown. None reads its payload, so the
// order in which the lists arrive does not matter.
void RegisterLayer::onRecvCards(void*) { enterNextScene(); }
void RegisterLayer::onRecvGhosts(void*) { enterNextScene(); }
void RegisterLayer::onRecvSkills(void*) { enterNextScene(); }
void RegisterLayer::onRecvEquips(void*) { enterNextScene(); }
// The props reply is not counted, so the scene may change before it has come. A call to
// enterNextScene() added here would need kListRepliesAwaited raised by one.
void RegisterLayer::onRecvProps(const game::m_props_index*) {}
void RegisterLayer::on_recv_get_pskill_list(const game::m_fragments_index*) { enterNextScene(); }
void RegisterLayer::on_recv_get_gift_package_list(const game::m_packages_index*) { enterNextScene(); }
void RegisterLayer::on_recv_get_item_to_buy_list(const game::m_stores_index*) { enterNextScene(); }

// Called once for each counted list reply; only the call that brings the count to 0 goes on. With
// two replies open, the first leaves 1 and returns, and the second leaves 0 and changes the scene.
// A further reply finds 0 and cannot start a second change.
void RegisterLayer::enterNextScene() {
  // A list reply that no login asked for (the count is 0) moves nothing.
  if (m_awaitedReplies <= 0) return;
  --m_awaitedReplies;
  engine::log("RegisterLayer::enterNextScene() ...");
  if (m_awaitedReplies != 0) return;
  // A new player is on the way to role creation, which leads to the main city itself: the lists
  // only fill the record. The switch to it may still be pending when the last list comes (a fast
  // server), and nothing here may overtake it.
  if (m_toRoleCreation) return;
  tarckEvent("Login");
  // The lists are in: the shared hero overlays take the player's heroes.
  ShareLayerManager::GetSingletonPtr()->setHeroInfo();
  if (!m_layers.empty()) m_layers[kMain]->SetVisible(false);
  LoadingLayer::close();
  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  // An award value of 1 or more opens the daily reward scene first; 0 goes straight to the main
  // scene.
  SceneMgr::GetSingletonPtr()->changeSceneTo(player->getAward() >= 1 ? SS_DailyReward : SS_Main, false);
  GameProxy::SetExtRoleData(player->GetInfoJson("enterServer").c_str());
}

// ---- edit boxes --------------------------------------------------------------------------------

namespace {
// Gives the log calls below an empty string when the new-account box was not created.
std::string newAccountText(engine::EditBox* box) { return box ? box->getText() : std::string(); }
}  // namespace

// This and the three callbacks below only write the new-account box's text to the log, whichever
// box called them. The button handlers read the boxes themselves at the tap, so no input depends
// on these callbacks.
void RegisterLayer::editBoxEditingDidBegin(engine::EditBox*) {
  engine::log("editBoxDidBegin %s", newAccountText(m_newAccount).c_str());
}
void RegisterLayer::editBoxEditingDidEnd(engine::EditBox*) {
  engine::log("editBoxEditingDidEnd %s", newAccountText(m_newAccount).c_str());
}
void RegisterLayer::editBoxTextChanged(engine::EditBox*, const std::string&) {
  engine::log("editBoxTextChanged %s", newAccountText(m_newAccount).c_str());
}
void RegisterLayer::editBoxReturn(engine::EditBox*) {
  engine::log("editBoxReturn %s", newAccountText(m_newAccount).c_str());
}
