#pragma once
// A note to one player: a text of at most 20 characters sent to the recipient's mailbox. Covers the
// running screen and claims every touch.

#include <string>

#include "engine/ui/UILayer.h"

class LayerBase;
namespace engine {
class TextField;
class Touch;
}  // namespace engine

class Sendchat : public engine::UILayer {
 public:
  static constexpr int kMaxChars = 20;

  static Sendchat* create();
  bool init() override;
  bool onTouchBegan(engine::Touch* touch) override;
  std::string getDescription() const override { return "Sendchat"; }

  void SetPlayerID(const char* userId, const char* shownName);
  const std::string& getRecipient() const { return m_recipient; }

 private:
  void onSend(engine::Ref*);
  void onClose(engine::Ref*);

  LayerBase* m_layout = nullptr;
  engine::TextField* m_field = nullptr;
  std::string m_recipient;
};
