#pragma once
// The outcome of a counter-attack fought from the mailbox: the fragment won ("get" layout) or the
// fight's end without a prize ("failed" layout). Covers the screen and claims every touch until its
// close button removes it.

#include <string>

#include "engine/ui/UILayer.h"

class LayerBase;
namespace game {
class m_fragments_create;
}
namespace engine {
class Ref;
class Touch;
}  // namespace engine

// The name of the fragment won from the last counter-attack (set when a result with a gift shows).
extern std::string canpian_name;

class XiaoXiFanJiResultLayer : public engine::UILayer {
 public:
  static constexpr int kTouchPriority = -130;
  static constexpr int kLayoutPriority = -131;

  static XiaoXiFanJiResultLayer* create();
  bool onTouchBegan(engine::Touch* touch) override;
  std::string getDescription() const override { return "XiaoXiFanJiResultLayer"; }

  // Chooses the layout: "get" when the fight was won and brought a gift, "failed" otherwise.
  void setResult(const game::m_fragments_create& reply, bool won);
  // Fills the chosen layout from the reply.
  void setData(const game::m_fragments_create& reply, bool won);

  bool showsPrize() const { return m_prize; }
  LayerBase* getLayout() const { return m_layout; }

 private:
  void onClose(engine::Ref* sender);
  void setText(const char* widget, const std::string& text, const char* font = "res/minijian.ttf");

  LayerBase* m_layout = nullptr;
  bool m_prize = false;
};
