#pragma once
// A text input widget of a layout. Tapping it (touch lifted inside) attaches it to the input method;
// the harness then types into it (insertText / deleteBackward) and detaches it.
//
// The maximum length, when enabled, counts UTF-8 characters; typed text beyond it is cut on a
// character boundary. With password mode on, getDisplayedText() shows one password character per
// character while getStringValue() returns the text. Events go to the listener: AttachWithIME,
// DetachWithIME, InsertText, DeleteBackward.

#include <functional>

#include "engine/ui/TextRenderer.h"
#include "engine/ui/Widget.h"

namespace engine {

class TextField;

enum class TextFieldEventType { AttachWithIME = 0, DetachWithIME = 1, InsertText = 2, DeleteBackward = 3 };
using SEL_TextFieldEvent = void (Ref::*)(Ref* sender, TextFieldEventType type);
#define textfieldeventselector(_SELECTOR) static_cast<engine::SEL_TextFieldEvent>(&_SELECTOR)

class TextField : public Widget {
 public:
  static TextField* create();
  TextField();
  std::string getDescription() const override { return "TextField"; }
  bool placesChildrenFromAnchor() const override { return true; }

  void setText(const std::string& text);
  const std::string& getStringValue() const { return text_; }
  // What is drawn: the placeholder when empty, dots in password mode, else the text.
  std::string getDisplayedText() const;
  void setPlaceHolder(const std::string& text) { placeholder_ = text; }
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setFontName(const std::string& font) { font_ = font; }
  const std::string& getFontName() const { return font_; }
  void setFontSize(float size) { fontSize_ = size; }
  float getFontSize() const { return fontSize_; }
  void setMaxLengthEnabled(bool on);
  bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
  void setMaxLength(int chars);
  int getMaxLength() const { return maxLength_; }
  void setPasswordEnabled(bool on) { password_ = on; }
  bool isPasswordEnabled() const { return password_; }
  void setPasswordStyleText(const std::string& ch) { passwordChar_ = ch; }

  void attachWithIME();
  void detachWithIME();
  bool isAttachedWithIME() const { return attached_; }
  // Typing (attaches first when needed). Returns false when nothing could be added.
  bool insertText(const std::string& text);
  void deleteBackward();

  void addEventListenerTextField(Ref* target, SEL_TextFieldEvent selector);
  void setTextFieldListener(std::function<void(TextField*, TextFieldEventType)> fn, Ref* target = nullptr);

  void onTouchEnded(const Point& world) override;

 protected:
  void emit(TextFieldEventType type);
  void applyLimit();

  std::string text_, placeholder_, font_;
  float fontSize_ = 20;
  bool maxLengthEnabled_ = false;
  int maxLength_ = 0;
  bool password_ = false;
  std::string passwordChar_ = "*";
  bool attached_ = false;
  std::function<void(TextField*, TextFieldEventType)> listener_;
  Ref* listenerTarget_ = nullptr;
};

}  // namespace engine
