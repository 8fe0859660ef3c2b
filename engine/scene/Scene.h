#pragma once
// The root of a screen. Its content size is the window size; its position is its bottom-left corner.

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  Scene();
  bool init() override;
  std::string getDescription() const override { return "Scene"; }
};

}  // namespace engine
