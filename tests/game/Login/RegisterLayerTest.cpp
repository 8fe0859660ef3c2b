// The login screen: the account label, the input checks, the server list and choice, and the three
// account-host flows with what each puts on the wire and stores.
#include "LoginFixture.h"
#include "core/Common/MD5.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using login_test::LoginFixture;

namespace {

// The limit counts bytes: twelve stay as they are, while thirteen are cut to twelve and followed
// by three dots.
TEST(RegisterLayerRules, AccountLabelIsCutAfterTwelveBytesOnACharacterBoundary) {
  EXPECT_EQ(RegisterLayer::accountLabel("abcdefghijkl"), "abcdefghijkl");
  EXPECT_EQ(RegisterLayer::accountLabel("abcdefghijklm"), "abcdefghijkl...");
  // Four three-byte characters fill twelve bytes; a fifth is cut whole, never in the middle.
  EXPECT_EQ(RegisterLayer::accountLabel("一二三四五"), "一二三四...");
  // "ab" and three characters make 2 + 9 = 11 bytes. A fourth character would reach 14, so the cut
  // falls back to 11 instead of splitting it at 12.
  EXPECT_EQ(RegisterLayer::accountLabel("ab一二三四"), "ab一二三...");
}

// Both checks report the first rule that is broken, so a row may break several and still expect
// one code. The two differ on the long account: registration answers A403 for 33 bytes before it
// compares the confirmation, while the password change goes on to the mismatch, A421.
TEST(RegisterLayerRules, RegistrationAndPasswordChangeChecksRunInOrder) {
  const std::string p6 = "abcdef", p5 = "abcde", p16(16, 'x'), p17(17, 'x'), a33(33, 'a');
  struct Case {
    std::string account, password, confirmation;
    const char* registration;
    const char* change;  // the same texts as account, new password and confirmation (old "old")
  };
  // The rows at the end pin the password length: 5 is too short, 6 and 16 pass, 17 is too long.
  // Those rows repeat the password as confirmation, since a mismatch would give another code. A
  // null entry means that no rule is broken.
  const Case cases[] = {
      {"", "", "", "A398", "A398"},
      {"a", "", "", "A399", "A416"},
      {"a", p6, "", "A400", "A417"},
      {a33, p6, "x", "A403", "A421"},
      {"a", p6, "abcdeg", "A405", "A421"},
      {"a", p5, p5, "A406", "A422"},
      {"a", p6, p6, nullptr, nullptr},
      {"a", p16, p16, nullptr, nullptr},
      {"a", p17, p17, "A407", "A423"},
  };
  for (const Case& c : cases) {
    // The trace names the three texts, because a failure inside the loop would otherwise not tell
    // which row caused it.
    SCOPED_TRACE(c.account + "/" + c.password + "/" + c.confirmation);
    const char* reg = RegisterLayer::checkRegistration(c.account, c.password, c.confirmation);
    const char* chg = RegisterLayer::checkPasswordChange(c.account, "old", c.password, c.confirmation);
    // A null result means that the input passed. Both sides turn null into an empty string before
    // they are compared.
    EXPECT_STREQ(reg ? reg : "", c.registration ? c.registration : "");
    EXPECT_STREQ(chg ? chg : "", c.change ? c.change : "");
  }
  // The rest of the input is valid here, so the empty old password alone causes A415. The table's
  // "old" passes with three characters, so the minimum length of the new password does not apply
  // to the old one.
  EXPECT_STREQ(RegisterLayer::checkPasswordChange("a", "", p6, p6), "A415");
}

class RegisterLayerTest : public LoginFixture {
 protected:
  // The account layer and the two behind it, reached by taps from the login screen's main layer.
  // This build disables the main layer's account button, so that a player never reaches them; the
  // test turns it on to reach them as a build with the button would.
  void toAccount() {
    engine::Widget* button = widget(RegisterLayer::kMain, "btn_registerAccount");
    ASSERT_FALSE(driver.tap(button)) << "the account button takes no tap";
    button->setEnabled(true);
    ASSERT_TRUE(driver.tap(button));
    ASSERT_TRUE(screen->getSubLayer(RegisterLayer::kAccount)->isVisible());
  }
  void toNewAccount() {
    // A fatal assertion returns only from the function it stands in. Without this wrapper a
    // failure in toAccount() would let the helper go on tapping widgets of a layer that is not
    // shown, and the tests wrap their calls to these helpers for the same reason.
    ASSERT_NO_FATAL_FAILURE(toAccount());
    ASSERT_TRUE(driver.tap(widget(RegisterLayer::kAccount, "bnt_createAccount")));
    ASSERT_TRUE(screen->getSubLayer(RegisterLayer::kNewAccount)->isVisible());
  }
  void toPasswordChange() {
    ASSERT_NO_FATAL_FAILURE(toAccount());
    ASSERT_TRUE(driver.tap(widget(RegisterLayer::kAccount, "ModifyPW")));
    ASSERT_TRUE(screen->getSubLayer(RegisterLayer::kModifyPassword)->isVisible());
  }
  // Replaces a box's text as a player does: the old text erased key by key, the new one typed.
  void type(const char* name, const std::string& text) {
    engine::EditBox* box = screen->getEditBox(name);
    ASSERT_NE(box, nullptr) << name;
    // The byte count taken at the start bounds the loop, so a box that refuses to shrink cannot
    // hang the test. Text with multi-byte characters needs fewer deletions than bytes, and the
    // emptiness test ends the loop early for it.
    for (size_t n = box->getText().size(); n > 0 && !box->getText().empty(); --n) box->deleteBackward();
    ASSERT_TRUE(driver.typeInto(box, text));
  }
};

TEST_F(RegisterLayerTest, ServerListPicksTheLastServerOnlyWithoutARecentOne) {
  open();
  ASSERT_NE(lastTo("/servers"), nullptr);
  // The overlay stays up while the list is awaited and goes with the answer, so this test has no
  // need to wait for the time-out.
  EXPECT_TRUE(LoadingLayer::isShowing());
  ASSERT_TRUE(answer("/servers", 101, servers(3)));
  EXPECT_FALSE(LoadingLayer::isShowing());
  ASSERT_NE(screen->getChosenServer(), nullptr);
  EXPECT_EQ(screen->getChosenServer()->name(), "S3");
  // Screen and client must point at the same server object, not at two equal ones.
  EXPECT_EQ(client->getSelectedServer(), screen->getChosenServer());
  EXPECT_EQ(dynamic_cast<engine::Button*>(widget(RegisterLayer::kMain, "bnt_SelectZone"))->getTitleText(), "S3");
}

TEST_F(RegisterLayerTest, StoredRecentServerStaysChosenWhenTheListArrives) {
  game::m_servers stored = servers(2);
  client->setRecentLoginServer(&stored.servers(0));
  // This has to come before open(), because S1 is expected as the choice while the list request is
  // still unanswered. Without a recent server the list of three would have led to S3.
  client->loadRecentLoginServerData();  // as stored by an earlier run
  open();
  ASSERT_NE(screen->getChosenServer(), nullptr);
  EXPECT_EQ(screen->getChosenServer()->name(), "S1");
  ASSERT_TRUE(answer("/servers", 101, servers(3)));
  EXPECT_EQ(screen->getChosenServer()->name(), "S1");
}

// Two recent servers and five listed ones give seven buttons; S1 and S2 appear in both groups.
TEST_F(RegisterLayerTest, ServerChoiceLaysOutRecentServersThenTheListFromTheLast) {
  game::m_servers stored = servers(2);
  client->setRecentLoginServer(&stored.servers(1));
  client->setRecentLoginServer(&stored.servers(0));  // most recent first: S1, then S2
  client->loadRecentLoginServerData();
  open();
  ASSERT_TRUE(answer("/servers", 101, servers(5)));
  ASSERT_TRUE(driver.tap(widget(RegisterLayer::kMain, "bnt_SelectZone")));
  EXPECT_TRUE(screen->getSubLayer(RegisterLayer::kChooseServer)->isVisible());
  EXPECT_FALSE(screen->getSubLayer(RegisterLayer::kMain)->isVisible());
  auto* drag = dynamic_cast<engine::ScrollView*>(widget(RegisterLayer::kChooseServer, "dragView"));
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(drag->getInnerContainerSize().height, 400);

  struct Place {
    int tag;
    float x, y;
    const char* name;
  };
  // Recent servers carry the tags -1 and -2, listed ones their index in the list. Two columns
  // start at x 12 and 272, and listed rows lie 80 apart. Five servers counted from the last fill
  // the rows at 200 and 120 with S5, S4, S3 and S2, which leaves S1 alone at 40.
  const Place places[] = {{-1, 12, 330, "S1"}, {-2, 272, 330, "S2"}, {4, 12, 200, "S5"}, {3, 272, 200, "S4"},
                          {2, 12, 120, "S3"},  {1, 272, 120, "S2"},  {0, 12, 40, "S1"}};
  std::vector<engine::Widget*> buttons = drag->getInnerContainer()->getWidgetChildren();
  ASSERT_EQ(buttons.size(), 7u);
  for (const Place& p : places) {
    SCOPED_TRACE(p.tag);
    engine::Widget* found = nullptr;
    // The lookup goes by tag, so the order in which the container holds its buttons does not
    // matter.
    for (engine::Widget* b : buttons)
      if (b->getTag() == p.tag) found = b;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getPosition().x, p.x);
    EXPECT_EQ(found->getPosition().y, p.y);
    EXPECT_EQ(dynamic_cast<engine::Button*>(found)->getTitleText(), p.name);
  }
  // The first listed server (power 100) carries a badge that the others lack.
  auto nodesOn = [&](int tag) {
    for (engine::Widget* b : buttons)
      if (b->getTag() == tag) return b->getRenderer()->getChildren().size();
    return size_t(0);
  };
  EXPECT_EQ(nodesOn(0), nodesOn(1) + 1);

  // Choosing the fourth listed server makes it the chosen and selected one and shows the main layer.
  engine::Widget* s4 = nullptr;
  // Tag 3 is the index of S4, the same index used on getServers() below.
  for (engine::Widget* b : buttons)
    if (b->getTag() == 3) s4 = b;
  ASSERT_TRUE(driver.tap(s4));
  EXPECT_EQ(screen->getChosenServer(), client->getServers()[3]);
  EXPECT_EQ(client->getSelectedServer(), client->getServers()[3]);
  EXPECT_TRUE(screen->getSubLayer(RegisterLayer::kMain)->isVisible());

  // Opened again, the list is built afresh rather than stacked on the old one.
  ASSERT_TRUE(driver.tap(widget(RegisterLayer::kMain, "btn_change")));
  // Seven again; buttons left from the first opening would make it fourteen.
  EXPECT_EQ(drag->getInnerContainer()->getWidgetChildren().size(), 7u);
}

TEST_F(RegisterLayerTest, RegistrationSendsTheTypedPasswordAndStoresItsDigest) {
  open();
  // The server list is left unanswered in this test, so the overlay can go only by its time-out.
  waitOutBusyOverlay();
  ASSERT_NO_FATAL_FAILURE(toNewAccount());
  ASSERT_TRUE(driver.typeInto(screen->getEditBox("new_account"), "player1"));
  ASSERT_TRUE(driver.typeInto(screen->getEditBox("new_password"), "secret1"));
  ASSERT_TRUE(driver.typeInto(screen->getEditBox("new_confirm"), "secret2"));
  ASSERT_TRUE(driver.tap(widget(RegisterLayer::kNewAccount, "btn_register")));
  EXPECT_EQ(shownMessage(), "A405");
  // The mismatch is caught on the screen itself. Because lastTo() matches loosely, null here rules
  // out a request to any path below "/accounts" too.
  EXPECT_EQ(lastTo("/accounts"), nullptr);

  ASSERT_TRUE(driver.tap("btn_confirm"));  // the player closes the message
  // The box still holds "secret2", which has to be erased before the right text goes in.
  type("new_confirm", "secret1");
  ASSERT_TRUE(driver.tap(widget(RegisterLayer::kNewAccount, "btn_register")));
  const auto* sent = lastTo("/accounts");
  ASSERT_NE(sent, nullptr);
  EXPECT_NE(sent->body.find("password=secret1&password_confirmation=secret1"), std::string::npos) << sent->body;

  // Refused (the name is taken): the failure shows and nothing is saved.
  game::m_accounts refused;
  refused.set_ok(0);
  ASSERT_TRUE(answer("/accounts", 102, refused));
  EXPECT_EQ(shownMessage(), "A381");
  // Either an empty list or an empty first entry counts as no account. The size is tested first so
  // that index 0 is not read from an empty list.
  EXPECT_TRUE(client->getAccountData().empty() || client->getAccountData()[0].empty());
  EXPECT_EQ(engine::SettingsStore::instance().getStringForKey("bin"), "");
  ASSERT_TRUE(driver.tap("btn_confirm"));
  EXPECT_TRUE(screen->getSubLayer(RegisterLayer::kNewAccount)->isVisible());

  // The boxes keep their text after a refusal, so a second tap sends the registration again
  // without typing. The refused request is no longer pending, and the next answer reaches the new
  // one.
  ASSERT_TRUE(driver.tap(widget(RegisterLayer::kNewAccount, "btn_register")));
  game::m_accounts ok;
  ok.set_ok(1);
  ASSERT_TRUE(answer("/accounts", 102, ok));
  EXPECT_EQ(shownMessage(), "A409");
  EXPECT_EQ(engine::SettingsStore::instance().getStringForKey("bin"), "player1");
  // The wire carried the typed password, but what the client keeps is the name followed by the MD5
  // digest.
  EXPECT_EQ(client->getAccountData(), (std::vector<std::string>{"player1", MD5::hex("secret1")}));
  EXPECT_EQ(screen->getAccountButton()->getTitleText(), "player1");
  EXPECT_EQ(screen->getEditBox("acc_account")->getText(), "player1");
  EXPECT_TRUE(screen->getSubLayer(RegisterLayer::kMain)->isVisible());
}

TEST_F(RegisterLayerTest, ANewAccountStartsItsOwnCollectionBookAndThePreviousOneKeepsHis) {
  // The previous account has seen a skill.
  engine::SettingsStore::instance().setStringForKey("bin", "veteran");
  handbook_record::instance()->check_by_id(1025, HB_OWNED);
  // The book is fetched anew on each call, because the test destroys the instance further down and
  // a kept pointer would dangle.
  auto seen = [] {
    handbook_record* book = handbook_record::instance();
    return handbook_record::find_item_in_vec(book->m_skills, 1025) != nullptr;
  };
  ASSERT_TRUE(seen());

  open();
  waitOutBusyOverlay();
  // Shows the layer directly, without the way through the disabled account button.
  screen->HideOtherLayer(screen->getSubLayer(RegisterLayer::kNewAccount));
  ASSERT_TRUE(driver.typeInto(screen->getEditBox("new_account"), "newcomer"));
  ASSERT_TRUE(driver.typeInto(screen->getEditBox("new_password"), "secret1"));
  ASSERT_TRUE(driver.typeInto(screen->getEditBox("new_confirm"), "secret1"));
  ASSERT_TRUE(driver.tap(widget(RegisterLayer::kNewAccount, "btn_register")));
  EXPECT_TRUE(seen()) << "nothing changes before the account host answers";
  game::m_accounts ok;
  ok.set_ok(1);
  ASSERT_TRUE(answer("/accounts", 102, ok));
  EXPECT_EQ(engine::SettingsStore::instance().getStringForKey("bin"), "newcomer");
  EXPECT_FALSE(seen()) << "the new account's book is its own";

  // Saved, each book lies under its own account's name.
  handbook_record::destory();
  EXPECT_FALSE(seen());
  // The instance goes before "bin" changes, so that the next call to instance() builds the book
  // for "veteran". The call before it was made under "newcomer" and therefore found no skill.
  handbook_record::destory();
  engine::SettingsStore::instance().setStringForKey("bin", "veteran");
  EXPECT_TRUE(seen());
}

TEST_F(RegisterLayerTest, VerificationSendsTheDigestAndARefusalStoresNothing) {
  open();
  waitOutBusyOverlay();
  ASSERT_NO_FATAL_FAILURE(toAccount());
  // Nothing has been typed and no account is stored, so the check of the input answers first.
  ASSERT_TRUE(driver.tap(widget(RegisterLayer::kAccount, "bnt_denglu")));
  EXPECT_EQ(shownMessage(), "A410");
  ASSERT_TRUE(driver.tap("btn_confirm"));

  type("acc_account", "averyverylongname");
  type("acc_password", "secret1");
  ASSERT_TRUE(driver.tap(widget(RegisterLayer::kAccount, "bnt_denglu")));
  const auto* sent = lastTo("/accounts/verify");
  ASSERT_NE(sent, nullptr);
  EXPECT_NE(sent->body.find("password=" + MD5::hex("secret1")), std::string::npos);
  // Looks for the typed password anywhere in the body, so that it cannot slip through under
  // another field name beside the digest.
  EXPECT_EQ(sent->body.find("secret1"), std::string::npos);

  game::m_account_verify refused;
  refused.set_ok(0);
  ASSERT_TRUE(answer("/accounts/verify", 100, refused));
  EXPECT_EQ(shownMessage(), "A381");
  EXPECT_TRUE(client->getAccountData().empty() || client->getAccountData()[0].empty());

  // The confirm button of the box closes it.
  ASSERT_TRUE(driver.tap(MessageBoxLayer::peekInstance()->GetUIWidget("btn_confirm")));
  EXPECT_EQ(shownMessage(), "");

  // Name and password are still in their boxes after the refusal, so this tap sends the same
  // request again.
  ASSERT_TRUE(driver.tap(widget(RegisterLayer::kAccount, "bnt_denglu")));
  game::m_account_verify ok;
  ok.set_ok(1);
  ASSERT_TRUE(answer("/accounts/verify", 100, ok));
  EXPECT_EQ(client->getAccountData(), (std::vector<std::string>{"averyverylongname", MD5::hex("secret1")}));
  // The name has 17 bytes and the button shows the first 12 with dots. The account data above
  // keeps it in full, so the cut concerns the display alone.
  EXPECT_EQ(screen->getAccountButton()->getTitleText(), "averyverylon...");
}

TEST_F(RegisterLayerTest, PasswordChangeSendsOldAsDigestNewAsTypedAndEmptiesTheBoxes) {
  open();
  waitOutBusyOverlay();
  ASSERT_NO_FATAL_FAILURE(toPasswordChange());
  type("mod_account", "player1");
  type("mod_old", "oldpass");
  type("mod_new", "newpass1");
  type("mod_confirm", "newpass1");
  ASSERT_TRUE(driver.tap(widget(RegisterLayer::kModifyPassword, "commit_textbtn")));
  const auto* sent = lastTo("/accounts/change_password");
  ASSERT_NE(sent, nullptr);
  EXPECT_NE(sent->body.find("old_password=" + MD5::hex("oldpass")), std::string::npos);
  // The old_password field ends in the same "password=", but a digest follows it there, so this
  // search can match only the new password as typed.
  EXPECT_NE(sent->body.find("password=newpass1"), std::string::npos);
  // The boxes are emptied when the request goes out, before any answer. The digest stored on
  // success must therefore come from values kept since the tap, not from the boxes.
  for (const char* name : {"mod_account", "mod_old", "mod_new", "mod_confirm"})
    EXPECT_EQ(screen->getEditBox(name)->getText(), "") << name;

  game::m_change_password ok;
  ok.set_ok(1);
  ASSERT_TRUE(answer("/accounts/change_password", 103, ok));
  EXPECT_EQ(shownMessage(), "A425");
  EXPECT_EQ(client->getAccountData(), (std::vector<std::string>{"player1", MD5::hex("newpass1")}));
  // A password change returns to the account layer, while a registration ends on the main one.
  EXPECT_TRUE(screen->getSubLayer(RegisterLayer::kAccount)->isVisible());
}

}  // namespace
