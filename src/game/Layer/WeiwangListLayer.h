#pragma once
// Every renown track of one player: the six main tracks with their levels and a grid of the other
// eighteen (23007-23024). A track with a record opens its detail pop-up. The list keeps a copy of
// the reply it shows, so it may outlive its opener's.

#include <memory>
#include <string>

#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"
#include "protobuf/game.pb.h"

class LayerBase;
namespace engine {
class ImageView;
class LabelWidget;
class Ref;
class Touch;
}  // namespace engine

class WeiwangListItem : public engine::Widget {
 public:
  static constexpr int kInfoPriority = -229;

  static WeiwangListItem* create();
  bool init() override;
  std::string getDescription() const override { return "WeiwangListItem"; }

  // Copies the record; a record of type 0 changes nothing.
  void setData(const game::Renown* record);
  const game::Renown& getRecord() const { return m_record; }
  engine::ImageView* getPicture() const { return m_picture; }

  void onWeiwangClick(engine::Ref* sender);

 private:
  game::Renown m_record;
  engine::ImageView* m_picture = nullptr;
  engine::ImageView* m_frame = nullptr;
  engine::LabelWidget* m_level = nullptr;
};

class WeiwangListLayer : public engine::UILayer {
 public:
  static constexpr int kZOrder = 99;
  static constexpr int kTouchPriority = -129;
  static constexpr float kCell = 140;

  static WeiwangListLayer* create();
  bool init() override;
  bool onTouchBegan(engine::Touch* touch) override;
  std::string getDescription() const override { return "WeiwangListLayer"; }

  void setData(game::m_renowns_index* reply);
  void show();

  LayerBase* getLayout() const { return m_layout; }

  void onBtnWeiwang1Click(engine::Ref* sender);
  void onBtnWeiwang2Click(engine::Ref* sender);
  void onBtnWeiwang3Click(engine::Ref* sender);
  void onBtnWeiwang4Click(engine::Ref* sender);
  void onBtnWeiwang5Click(engine::Ref* sender);
  void onBtnWeiwang6Click(engine::Ref* sender);

 private:
  void openTrack(int slot);
  void onClose(engine::Ref* sender);

  LayerBase* m_layout = nullptr;
  std::unique_ptr<game::m_renowns_index> m_reply;
};
