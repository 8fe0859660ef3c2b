/*
 * Feeds text to EditBox and TextField, partly through the widget driver as a player would and
 * partly by direct calls, then compares the stored text, the shown text and the order of events.
 * The edit boxes of a test report to one shared recorder, so a test that checks a second editing
 * session has to empty it first. Length limits count characters, not bytes, which is why the
 * inputs mix CJK text with ASCII.
 */
#include "UiFixture.h"
#include "engine/ui/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// One vector takes all four callbacks, so a single comparison checks their order, their number and
// the text passed along.
struct Recorder : EditBoxDelegate {
  void editBoxEditingDidBegin(EditBox*) override { events.push_back("began"); }
  void editBoxEditingDidEnd(EditBox*) override { events.push_back("ended"); }
  void editBoxTextChanged(EditBox*, const std::string& text) override { events.push_back("changed:" + text); }
  void editBoxReturn(EditBox*) override { events.push_back("return"); }
  Events events;
};

class TextInputTest : public UiFixture {
 protected:
  // Lower priorities get a touch first: -1 comes after the -5 that one test gives the UI layer, so
  // a button there can cover the box. A maxLength of 0 sets no limit.
  EditBox* box(const std::string& name, int maxLength) {
    EditBox* b = EditBox::create(Size(300, 50), "btn.png");
    b->setName(name);
    b->setPosition(Point(320, 300));
    b->setMaxLength(maxLength);
    b->setTouchPriority(-1);
    b->setDelegate(&rec);
    scene->addChild(b);
    return b;
  }
  Recorder rec;
};

TEST_F(TextInputTest, TypingCountsCharactersAndFiresTheDelegateInOrder) {
  EditBox* name = box("role_name", 7);
  const std::string han = "\xE5\x90\x8D";  // one CJK character, three bytes
  EXPECT_TRUE(driver.typeInto("role_name", han + han + han + han + han + "ab" + "cd"));
  // Five CJK characters and "ab" make 7 characters in 17 bytes; "cd" is over the limit and is
  // dropped.
  EXPECT_EQ(name->getText(), han + han + han + han + han + "ab");
  EXPECT_EQ(rec.events, (Events{"began", "changed:" + name->getText(), "return", "ended"}));

  rec.events.clear();
  name->beginEditing();
  EXPECT_FALSE(name->insertText("x")) << "full: nothing added, no event";
  name->deleteBackward();
  EXPECT_EQ(name->getText(), han + han + han + han + han + "a");
  // Ending by a direct call gives no "return", unlike typing through the driver.
  name->endEditing();
  EXPECT_EQ(rec.events, (Events{"began", "changed:" + name->getText(), "ended"}));

  name->setText(std::string(20, 'z'));
  EXPECT_EQ(name->getText(), std::string(7, 'z'));
}

TEST_F(TextInputTest, ModesFlagsAndPlaceholder) {
  EditBox* b = box("code", 0);
  b->setPlaceHolder("A493");
  EXPECT_EQ(b->getDisplayedText(), "A493");
  b->setInputMode(EditBoxInputMode::Numeric);
  // Numeric mode drops the letter and the line break, so 1, 2 and 3 remain.
  b->insertText("1a2\n3");
  EXPECT_EQ(b->getText(), "123");
  b->setInputMode(EditBoxInputMode::SingleLine);
  b->setInputFlag(EditBoxInputFlag::Password);
  b->insertText("x\ny");
  EXPECT_EQ(b->getText(), "123xy");
  // The mask has one star for each of the five characters, while getText() still gives the plain
  // text.
  EXPECT_EQ(b->getDisplayedText(), "*****");
  EXPECT_EQ(b->getTextLabel()->getString(), "*****");

  // The label shows the placeholder in its colour; with the hiding option it goes while editing.
  EditBox* chat = box("chat", 20);
  chat->setPlaceHolder("A493");
  chat->setPlaceholderFontColor(Color3B(200, 200, 200));
  chat->setFontColor(Color3B(253, 252, 223));
  chat->setTextOffset(Point(10, 0));
  chat->setPlaceholderHiddenWhileEditing(true);
  Label* label = chat->getTextLabel();
  EXPECT_EQ(label->getString(), "A493");
  EXPECT_EQ(label->getColor(), Color3B(200, 200, 200));
  EXPECT_EQ(label->getPosition(), Point(10, 0));
  chat->beginEditing();
  EXPECT_EQ(label->getString(), "");
  chat->insertText("hi");
  EXPECT_EQ(label->getString(), "hi");
  EXPECT_EQ(label->getColor(), Color3B(253, 252, 223));
  // The placeholder comes back for an empty box, so "hi" is cleared before editing ends.
  chat->setText("");
  chat->endEditing();
  EXPECT_EQ(label->getString(), "A493");
  EXPECT_EQ(driver.visibleTexts(), (std::vector<std::string>{"*****", "A493"}));
}

TEST_F(TextInputTest, TappingACoveredOrHiddenBoxFails) {
  EditBox* b = box("mail", 10);
  Button* cover = button("cover", Point(320, 300));
  // Button and box share the point (320, 300); at -5 the layer is asked before the box at -1.
  layer->setTouchPriority(-5);
  auto typed = driver.typeInto("mail", "hi");
  EXPECT_FALSE(typed);
  EXPECT_NE(std::string(typed.message()).find("covered"), std::string::npos) << typed.message();
  cover->setVisible(false);
  EXPECT_TRUE(driver.typeInto("mail", "hi"));
  b->setVisible(false);
  EXPECT_FALSE(driver.typeInto("mail", "again"));
  EXPECT_EQ(b->getText(), "hi");
}

TEST_F(TextInputTest, TextFieldAttachesOnTapAndKeepsItsLimit) {
  TextField* field = TextField::create();
  field->setName("fieldTxt");
  field->setSize(Size(300, 40));
  field->setPosition(Point(320, 600));
  field->setMaxLengthEnabled(true);
  field->setMaxLength(3);
  Events seen;
  field->setTextFieldListener([&](TextField*, TextFieldEventType t) { seen.push_back(std::to_string(static_cast<int>(t))); });
  layer->addWidget(field);

  EXPECT_TRUE(driver.tap("fieldTxt"));
  EXPECT_TRUE(field->isAttachedWithIME());
  // Two CJK characters and "!" reach the limit of 3, so "?" is dropped.
  EXPECT_TRUE(driver.typeInto("fieldTxt", "\xE4\xBD\xA0\xE5\xA5\xBD!?"));
  EXPECT_EQ(field->getStringValue(), "\xE4\xBD\xA0\xE5\xA5\xBD!");
  EXPECT_FALSE(field->isAttachedWithIME());
  // The field is already attached by the tap, and typing into it adds no second 0.
  EXPECT_EQ(seen, (Events{"0", "2", "1"}));
  field->setPasswordEnabled(true);
  EXPECT_EQ(field->getDisplayedText(), "***");
}

}  // namespace
}  // namespace engine
