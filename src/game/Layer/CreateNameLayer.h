#pragma once
// The naming layer of role creation: an edit box of at most 7 characters filled with a random name,
// a dice button that draws another and a create button that sends the name. While the opening video
// plays the layer is parked off the screen; the screen brings it in when the video ends.

#include <string>

#include "engine/ui/UILayer.h"

namespace engine {
class Button;
class EditBox;
class Widget;
}  // namespace engine

class LayerBase;

class CreateNameLayer : public engine::UILayer {
 public:
  static constexpr int kMaxNameLength = 7;
  static constexpr int kEditBoxZOrder = 99;
  // The key numbers of the name parts ("Z_%d"): family names 1-109, given names 112-209.
  static constexpr int kFamilyFirst = 1;
  static constexpr int kFamilyCount = 109;
  static constexpr int kGivenFirst = 112;
  static constexpr int kGivenCount = 98;

  static CreateNameLayer* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "CreateNameLayer"; }

  void onBtnOKClick(engine::Ref* sender);
  void onBtnRandomClick(engine::Ref* sender);
  // Key 109: the server took the name.
  void onRecvName(void* payload);

  // The key number a draw r in [0, 1] gives for a part of `count` numbers from `first`.
  static int nameKeyNumber(float r, int first, int count);
  // A family text followed directly by a given text, from two draws.
  static std::string randomName();

  engine::EditBox* getNameBox() const { return m_nameBox; }

 private:
  LayerBase* m_layout = nullptr;
  engine::EditBox* m_nameBox = nullptr;
  engine::Button* m_random = nullptr;
  engine::Button* m_create = nullptr;
  engine::Widget* m_back = nullptr;
};
