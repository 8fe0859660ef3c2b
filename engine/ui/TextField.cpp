/*
 * Stores the text of an input field, keeps it within an optional length limit and reports edits
 * and focus changes to one listener. insertText and deleteBackward are the editing paths that send
 * events; setText and the limit setters change the text silently. Lengths count UTF-8 characters,
 * not bytes.
 */
#include "engine/ui/TextField.h"

#include "engine/ui/Utf8.h"

namespace engine {

TextField* TextField::create() { return createAutoreleased<TextField>(); }

TextField::TextField() {
  anchor_ = Point(0.5f, 0.5f);
  touchEnabled_ = true;
}

void TextField::applyLimit() {
  if (maxLengthEnabled_ && maxLength_ >= 0) text_ = utf8::cut(text_, static_cast<size_t>(maxLength_));
}

void TextField::setText(const std::string& text) {
  text_ = text;
  applyLimit();
}

void TextField::setMaxLengthEnabled(bool on) {
  maxLengthEnabled_ = on;
  // Switching the limit on cuts text already present; switching it off does not bring the cut part
  // back.
  applyLimit();
}

void TextField::setMaxLength(int chars) {
  maxLength_ = chars < 0 ? 0 : chars;
  applyLimit();
}

std::string TextField::getDisplayedText() const {
  if (text_.empty()) return placeholder_;
  if (!password_) return text_;
  std::string out;
  // One mask character per text character, so a two-byte letter shows one mark.
  for (size_t i = 0, n = utf8::length(text_); i < n; ++i) out += passwordChar_;
  return out;
}

void TextField::attachWithIME() {
  if (attached_) return;
  // Set before the event, so a listener that calls attachWithIME again returns at once.
  attached_ = true;
  emit(TextFieldEventType::AttachWithIME);
}

void TextField::detachWithIME() {
  if (!attached_) return;
  attached_ = false;
  emit(TextFieldEventType::DetachWithIME);
}

bool TextField::insertText(const std::string& text) {
  attachWithIME();
  std::string before = text_;
  text_ += text;
  applyLimit();
  // A full field cuts the addition off again: with limit 5, "hello" plus "x" stays "hello",
  // returns false and sends no InsertText.
  if (text_ == before) return false;
  emit(TextFieldEventType::InsertText);
  return true;
}

void TextField::deleteBackward() {
  auto chars = utf8::split(text_);
  if (chars.empty()) return;
  // Removes all bytes of the last character, so no partial UTF-8 sequence remains.
  text_.resize(text_.size() - chars.back().size());
  emit(TextFieldEventType::DeleteBackward);
}

void TextField::addEventListenerTextField(Ref* target, SEL_TextFieldEvent selector) {
  if (!target || !selector) {
    setTextFieldListener(nullptr);
    return;
  }
  setTextFieldListener([target, selector](TextField* tf, TextFieldEventType t) { (target->*selector)(tf, t); }, target);
}

void TextField::setTextFieldListener(std::function<void(TextField*, TextFieldEventType)> fn, Ref* target) {
  listener_ = std::move(fn);
  // Tests listener_ because fn has just been moved from.
  listenerTarget_ = listener_ ? target : nullptr;
}

void TextField::emit(TextFieldEventType type) {
  // The copy and the two guards let a listener replace itself or release the field or target
  // during the call.
  auto fn = listener_;
  if (!fn) return;
  RefGuard self(this);
  RefGuard target(listenerTarget_);
  fn(this, type);
}

void TextField::onTouchEnded(const Point& world) {
  // The hit test is taken before the base handler runs, and isRunning() after it.
  bool inside = containsWorldPoint(world);
  Widget::onTouchEnded(world);
  if (inside && isRunning()) attachWithIME();
}

}  // namespace engine
