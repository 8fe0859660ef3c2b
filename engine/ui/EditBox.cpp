/*
 * Runs the editing session of a text box. A touch that lifts inside the box, or inserted text,
 * starts it, and pressReturn(), endEditing() or leaving the stage closes it. Setters for what is
 * shown store a value and call refresh(), which pushes everything to the label again. Editing
 * methods change the state, refresh, and then call the delegate, so a handler sees the new state.
 */
#include "engine/ui/EditBox.h"

#include <cstring>

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/UiResources.h"
#include "engine/ui/Utf8.h"

namespace engine {

EditBox* EditBox::create(const Size& size, const std::string& backgroundFile) {
  return createAutoreleased<EditBox>(size, backgroundFile);
}

EditBox::EditBox() { anchor_ = Point(0.5f, 0.5f); }

EditBox::~EditBox() = default;

bool EditBox::init(const Size& size, const std::string& backgroundFile) {
  setContentSize(size);
  Size pictureSize;
  if (ui_resources::pictureSize(backgroundFile, pictureSize)) background_ = backgroundFile;
  label_ = Label::create("", font_, fontSize_);
  if (!label_) return false;
  label_->setAnchorPoint(Point(0, 0));
  addChild(label_);
  refresh();
  return true;
}

void EditBox::refresh() {
  // Setters may run before init() has made the label; their values wait in the fields for the
  // refresh() in init().
  if (!label_) return;
  label_->setString(getDisplayedText());
  label_->setFontName(font_);
  label_->setFontSize(fontSize_);
  label_->setColor(text_.empty() ? placeholderColor_ : fontColor_);
  label_->setPosition(textOffset_);
}

void EditBox::setPlaceHolder(const std::string& text) {
  placeholder_ = text;
  refresh();
}

void EditBox::setPlaceholderHiddenWhileEditing(bool on) {
  hidePlaceholder_ = on;
  refresh();
}

void EditBox::setFont(const std::string& name, float size) {
  font_ = name;
  fontSize_ = size;
  refresh();
}

void EditBox::setFontName(const std::string& name) {
  font_ = name;
  refresh();
}

void EditBox::setFontSize(float size) {
  fontSize_ = size;
  refresh();
}

void EditBox::setFontColor(const Color3B& c) {
  fontColor_ = c;
  refresh();
}

void EditBox::setPlaceholderFontColor(const Color3B& c) {
  placeholderColor_ = c;
  refresh();
}

void EditBox::setTextOffset(const Point& p) {
  textOffset_ = p;
  refresh();
}

void EditBox::setMaxLength(int chars) {
  maxLength_ = chars < 0 ? 0 : chars;
  // A lower limit also trims text already there: "hello" with a limit of 3 becomes "hel". No
  // delegate call is made.
  if (maxLength_ > 0) text_ = utf8::cut(text_, static_cast<size_t>(maxLength_));
  refresh();
}

void EditBox::setText(const std::string& text) {
  text_ = maxLength_ > 0 ? utf8::cut(text, static_cast<size_t>(maxLength_)) : text;
  refresh();
}

std::string EditBox::getDisplayedText() const {
  if (text_.empty()) return editing_ && hidePlaceholder_ ? std::string() : placeholder_;
  if (inputFlag_ != EditBoxInputFlag::Password) return text_;
  // Counts characters, not bytes: "né" is 3 bytes long but shows two stars.
  return std::string(utf8::length(text_), '*');
}

template <typename F>
void EditBox::notify(F call) {
  if (!delegate_) return;
  // Both guards span the call, since a handler may release the box or the delegate while it runs.
  RefGuard self(this);
  RefGuard owner(dynamic_cast<Ref*>(delegate_));
  call(delegate_);
}

void EditBox::beginEditing() {
  if (editing_) return;
  editing_ = true;
  refresh();
  notify([this](EditBoxDelegate* d) { d->editBoxEditingDidBegin(this); });
}

std::string EditBox::filter(const std::string& typed) const {
  const char* allowed = nullptr;
  switch (inputMode_) {
    case EditBoxInputMode::Numeric: allowed = "0123456789"; break;
    case EditBoxInputMode::Decimal: allowed = "0123456789."; break;
    case EditBoxInputMode::PhoneNumber: allowed = "0123456789+-() "; break;
    default: break;
  }
  std::string out;
  for (const std::string& ch : utf8::split(typed)) {
    // strchr() looks at a single byte, so characters of several bytes are refused first. In
    // Numeric mode "12a3" becomes "123".
    if (allowed && (ch.size() != 1 || !std::strchr(allowed, ch[0]))) continue;
    if (inputMode_ != EditBoxInputMode::Any && (ch == "\n" || ch == "\r")) continue;
    out += ch;
  }
  return out;
}

bool EditBox::insertText(const std::string& typed) {
  // The begin handler runs before text_ is read below, so text it sets is kept and the typed text
  // is appended to it.
  beginEditing();
  std::string next = text_ + filter(typed);
  if (maxLength_ > 0) next = utf8::cut(next, static_cast<size_t>(maxLength_));
  // With a limit of 5, "abcde" plus "f" is cut back to "abcde": nothing changed, so no event is
  // sent.
  if (next == text_) return false;
  text_ = next;
  refresh();
  notify([this](EditBoxDelegate* d) { d->editBoxTextChanged(this, text_); });
  return true;
}

void EditBox::deleteBackward() {
  auto chars = utf8::split(text_);
  if (chars.empty()) return;
  // Removes the bytes of the last whole character: "né" goes from 3 bytes to 1.
  text_.resize(text_.size() - chars.back().size());
  refresh();
  notify([this](EditBoxDelegate* d) { d->editBoxTextChanged(this, text_); });
}

void EditBox::pressReturn() {
  if (!editing_) return;
  // The guard inside notify() ends with that call, while endEditing() still needs the box. If the
  // handler has already ended the session, endEditing() returns early and the end event is not
  // sent twice.
  RefGuard self(this);
  notify([this](EditBoxDelegate* d) { d->editBoxReturn(this); });
  endEditing();
}

void EditBox::endEditing() {
  if (!editing_) return;
  editing_ = false;
  refresh();
  notify([this](EditBoxDelegate* d) { d->editBoxEditingDidEnd(this); });
}

void EditBox::setTouchPriority(int priority) {
  priority_ = priority;
  // Before registration the value is just stored, and onEnter() registers with it.
  if (registered_) Director::getInstance()->getTouchDispatcher()->setPriority(priority, this);
}

void EditBox::onEnter() {
  Node::onEnter();
  if (!registered_) {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, priority_, true);
    registered_ = true;
  }
}

void EditBox::onExit() {
  if (registered_ && Director::hasInstance()) Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
  registered_ = false;
  editing_ = false;  // the input closes with the box; no delegate call during teardown
  refresh();
  Node::onExit();
}

bool EditBox::onTouchBegan(Touch* touch) { return acceptsTouches() && hitTest(touch->getLocation()); }

void EditBox::onTouchEnded(Touch* touch) {
  // Tested again because the finger may have moved out, or the box been disabled, since the touch
  // began.
  if (acceptsTouches() && hitTest(touch->getLocation())) beginEditing();
}

}  // namespace engine
