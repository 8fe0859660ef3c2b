#pragma once
// The shared message box with an observer: a text and either yes and no buttons (type 0) or one
// confirm button (type 1). Presses go to the observer; the box never hides itself.
//
// It is the overlay manager's layer 103 and lives as long as the manager. PopupMessage attaches it to
// the given node (moving it there when it sits on another one, or was taken off a covered screen) and
// shows it there; HideMessageBox hides it and leaves it attached. An observer that goes away calls
// forgetObserver(this).

#include <string>

#include "engine/base/Log.h"
#include "game/SLayer/ShareLayer.h"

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

class MessageBoxLayer : public ShareLayer {
 public:
  static constexpr int kTouchPriority = -2;

  // Built by the overlay manager, which keeps it.
  static MessageBoxLayer* create() { return new MessageBoxLayer(); }

  // Shows the box on `parent` with the text and type; the observer receives the presses.
  static void PopupMessage(engine::Node* parent, const std::string& text, MessageBoxObserver* observer,
                           messageBoxType_t type);
  // Hides the box when there is one; it stays on its node.
  static void HideMessageBox();
  // The box of the live overlay manager, or null.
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
  // Plays the click; false (with the assertion lines naming the press's place) when no observer is set.
  bool pressReady(const engine::SourcePlace& place) const;

  messageBoxType_t m_type = 1;
  MessageBoxObserver* m_observer = nullptr;
  static MessageBoxLayer* s_instance;
};
