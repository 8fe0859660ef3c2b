#pragma once
// The list of rewards received when a siege stage reward is claimed. Silver and gold count at once;
// the consumables are asked again from the server. Closing it sends the siege run on.

#include <string>
#include <vector>

#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"

class LayerBase;
namespace game {
class m_sieges_get_award;
}
namespace engine {
class ScrollView;
class Touch;
}  // namespace engine

// The picture and name of a reward identifier; both stay as they are for an identifier of no known
// kind. Always 1.
int getGiftImgNName(int id, int count, std::string& picture, std::string& name);

class WJRewardItem : public engine::Widget {
 public:
  static WJRewardItem* create();
  bool init() override;
  std::string getDescription() const override { return "WJRewardItem"; }

  void setItem(int id, int count);

 private:
  engine::Widget* m_root = nullptr;
};

class WJRewardItemLayer : public engine::UILayer {
 public:
  static constexpr int kTouchPriority = -180;
  static constexpr float kRowHeight = 130.0f;
  static constexpr float kWidth = 550.0f;

  static WJRewardItemLayer* create();
  bool init() override;
  bool onTouchBegan(engine::Touch* touch) override;
  std::string getDescription() const override { return "WJRewardItemLayer"; }

  void setAwardItems(const game::m_sieges_get_award* reply);
  const std::vector<WJRewardItem*>& getRows() const { return m_rows; }
  engine::ScrollView* getList() const { return m_list; }
  LayerBase* getLayout() const { return m_layout; }

  void onBtnOKClick(engine::Ref* sender);
  void onBtnCloseClick(engine::Ref* sender);

 private:
  void goOn();

  LayerBase* m_layout = nullptr;
  engine::ScrollView* m_list = nullptr;
  std::vector<WJRewardItem*> m_rows;
};
