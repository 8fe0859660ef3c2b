#pragma once
// The shared message box with an observer: a text and either yes and no buttons (type 0) or one
// confirm button (type 1). Presses go to the observer; the box never hides itself.
//
// One box at a time. PopupMessage attaches it to the given node (moving it there when it sits on
// another one) and shows it there; HideMessageBox hides it and leaves it attached. The box lives
// while a node holds it. An observer that goes away calls forgetObserver(this).

#include <string>

#include "Common/LayerBase.h"

namespace engine {
class Node;
}

typedef int messageBoxType_t;

class MessageBoxObserver {
 public:
  virtual ~MessageBoxObserver() = default;
  virtual void HandlerTouchYes() = 0;
  virtual void HandlerTouchNo() = 0;
  virtual void HandlerTouchConfirm() = 0;
};

class MessageBoxLayer : public LayerBase {
 public:
  static constexpr int kTouchPriority = -2;

  // Shows the box on `parent` with the text and type; the observer receives the presses.
  static void PopupMessage(engine::Node* parent, const std::string& text, MessageBoxObserver* observer,
                           messageBoxType_t type);
  // Hides the box when there is one; it stays on its node.
  static void HideMessageBox();
  static MessageBoxLayer* peekInstance() { return s_instance; }
  static void forgetObserver(MessageBoxObserver* observer);

  std::string getDescription() const override { return "MessageBoxLayer"; }

  void SetMessageType(messageBoxType_t type);
  void SetMessageString(const char* text);
  void setFontSize(int size);
  void Dispaly();
  void Hide();
  void SetObserver(MessageBoxObserver* observer) { m_observer = observer; }
  MessageBoxObserver* GetObserver() const { return m_observer; }
  messageBoxType_t GetMessageType() const { return m_type; }
  std::string GetMessageString() const;

  void OnTouchReleaseYes(engine::Ref* sender);
  void OnTouchReleaseNo(engine::Ref* sender);
  void OnTouchReleaseConfirm(engine::Ref* sender);

 private:
  MessageBoxLayer();
  ~MessageBoxLayer() override;
  void MapTouchKey();
  bool pressReady(const char* function, int line) const;

  messageBoxType_t m_type = 1;
  MessageBoxObserver* m_observer = nullptr;
  static MessageBoxLayer* s_instance;
};
