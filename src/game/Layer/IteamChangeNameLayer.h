#pragma once
// The rename card's dialog: a name of at most seven characters, sent with the card. Covers the
// running screen and claims every touch.

#include <string>

#include "engine/ui/UILayer.h"

class LayerBase;
namespace engine {
class EditBox;
class Touch;
}  // namespace engine

class IteamChangeNameLayer : public engine::UILayer {
 public:
  static constexpr int kMaxLength = 7;

  static IteamChangeNameLayer* create();
  ~IteamChangeNameLayer() override;
  bool init() override;
  bool onTouchBegan(engine::Touch* touch) override;
  std::string getDescription() const override { return "IteamChangeNameLayer"; }

  void setItem(int item) { m_item = item; }

 private:
  void onBtnOkClick(engine::Ref*);
  void onBtnCancleClick(engine::Ref*);
  void onNameSet(void*);
  void close();

  LayerBase* m_layout = nullptr;
  engine::EditBox* m_box = nullptr;
  int m_item = 6071;
  std::string m_name;
};
