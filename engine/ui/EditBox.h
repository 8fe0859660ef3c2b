#pragma once
// A platform text box (not a layout widget): a rectangle with a background picture that opens the
// device's text input when tapped. Headless, "the device's input" is the harness: it types with
// insertText / deleteBackward and finishes with pressReturn or endEditing.
//
// Rules (also in engine/README.md):
//  - registered for touches at its priority while on the stage and visible; a touch that begins
//    inside claims (swallows); when it lifts inside, editing begins (editBoxEditingDidBegin);
//  - typing appends and the maximum length (UTF-8 characters; 0 = none) cuts what does not fit on a
//    character boundary; the input mode drops characters it does not take (numeric: digits; decimal:
//    digits and '.'; phone: digits and "+-() "; every mode but Any drops line breaks); a change sends
//    editBoxTextChanged;
//  - pressReturn sends editBoxReturn then editBoxEditingDidEnd; endEditing only the latter;
//  - setText applies the same limit and sends no event; getText returns the text also in password
//    mode, while getDisplayedText shows one '*' per character (the placeholder when empty, or nothing
//    while editing when the placeholder hides on input);
//  - what is displayed is drawn by an engine text label (getTextLabel()) with the box's font, in the
//    font colour or the placeholder colour, its bottom-left corner at the text offset; its
//    dimensions and alignment may be set (e.g. a 480 x 80 left-aligned area);
//  - the delegate is not retained (whoever sets it clears it before going away); a delegate that is
//    also a Ref is kept alive during each call.

#include <string>

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

class EditBox;
class Label;

class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox* box) {}
  virtual void editBoxEditingDidEnd(EditBox* box) {}
  virtual void editBoxTextChanged(EditBox* box, const std::string& text) {}
  virtual void editBoxReturn(EditBox* box) {}
};

enum class EditBoxInputMode { Any = 0, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
enum class EditBoxInputFlag { None = -1, Password = 0, Sensitive, InitialCapsWord, InitialCapsSentence, InitialCapsAll };
enum class KeyboardReturnType { Default = 0, Done, Send, Search, Go };

class EditBox : public Node, public TargetedTouchDelegate {
 public:
  static EditBox* create(const Size& size, const std::string& backgroundFile);
  EditBox();
  ~EditBox() override;
  using Node::init;
  bool init(const Size& size, const std::string& backgroundFile);
  std::string getDescription() const override { return "EditBox"; }

  void setText(const std::string& text);
  const std::string& getText() const { return text_; }
  std::string getDisplayedText() const;
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return placeholder_; }
  // Whether the placeholder disappears while the box is being edited.
  void setPlaceholderHiddenWhileEditing(bool on);
  bool isPlaceholderHiddenWhileEditing() const { return hidePlaceholder_; }
  void setFont(const std::string& name, float size);
  void setFontName(const std::string& name);
  void setFontSize(float size);
  const std::string& getFontName() const { return font_; }
  float getFontSize() const { return fontSize_; }
  void setFontColor(const Color3B& c);
  const Color3B& getFontColor() const { return fontColor_; }
  void setPlaceholderFontColor(const Color3B& c);
  const Color3B& getPlaceholderFontColor() const { return placeholderColor_; }
  // The label that draws the displayed text.
  Label* getTextLabel() const { return label_; }
  void setMaxLength(int chars);
  int getMaxLength() const { return maxLength_; }
  void setInputMode(EditBoxInputMode m) { inputMode_ = m; }
  EditBoxInputMode getInputMode() const { return inputMode_; }
  void setInputFlag(EditBoxInputFlag f) { inputFlag_ = f; }
  EditBoxInputFlag getInputFlag() const { return inputFlag_; }
  void setReturnType(KeyboardReturnType t) { returnType_ = t; }
  KeyboardReturnType getReturnType() const { return returnType_; }
  // Where the text starts inside the box, from its bottom-left corner.
  void setTextOffset(const Point& p);
  const Point& getTextOffset() const { return textOffset_; }
  const std::string& getBackgroundFile() const { return background_; }

  void setDelegate(EditBoxDelegate* d) { delegate_ = d; }
  EditBoxDelegate* getDelegate() const { return delegate_; }

  void setTouchPriority(int priority);
  int getTouchPriority() const { return priority_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }

  // --- the input session
  void beginEditing();
  bool isEditing() const { return editing_; }
  // Returns false when nothing was added (full box or only refused characters).
  bool insertText(const std::string& text);
  void deleteBackward();
  void pressReturn();
  void endEditing();

  // --- touch
  bool onTouchBegan(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  Ref* getTouchOwner() override { return this; }
  bool acceptsTouches() const override { return running_ && enabled_ && isVisibleInTree(); }
  bool liesWithin(const Ref* owner) const override { return hasAncestor(owner); }
  void onEnter() override;
  void onExit() override;

 private:
  std::string filter(const std::string& typed) const;
  // Shows the displayed text in the label.
  void refresh();
  template <typename F>
  void notify(F call);

  std::string text_, placeholder_, font_, background_;
  float fontSize_ = 20;
  Color3B fontColor_, placeholderColor_;
  int maxLength_ = 0;
  EditBoxInputMode inputMode_ = EditBoxInputMode::SingleLine;
  EditBoxInputFlag inputFlag_ = EditBoxInputFlag::None;
  KeyboardReturnType returnType_ = KeyboardReturnType::Default;
  Point textOffset_;
  EditBoxDelegate* delegate_ = nullptr;
  int priority_ = 0;
  bool enabled_ = true;
  bool editing_ = false;
  bool registered_ = false;
  bool hidePlaceholder_ = false;
  Label* label_ = nullptr;
};

}  // namespace engine
