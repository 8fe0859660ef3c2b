#pragma once
// Shows its children only where the stencil node is (headless: the stencil and flags are kept for
// inspection; hit tests do not use them). The stencil follows the clipping node on and off stage.

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  ~ClippingNode() override;
  std::string getDescription() const override { return "ClippingNode"; }

  void setStencil(Node* stencil);
  Node* getStencil() const { return stencil_; }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }
  void setAlphaThreshold(float t) { alphaThreshold_ = t; }
  float getAlphaThreshold() const { return alphaThreshold_; }

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void cleanup() override;

 private:
  Node* stencil_ = nullptr;
  bool inverted_ = false;
  float alphaThreshold_ = 1;
};

}  // namespace engine
