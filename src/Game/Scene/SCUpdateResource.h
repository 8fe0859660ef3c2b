#pragma once
// The first screen: brings the shipped resources up to date before the login screen. This is its
// start-up core: on entering the stage it loads the string table from the writable copy. The version
// check, the download and the switch to the login screen are added with the resource update.

#include "engine/scene/Scene.h"

class SCUpdateResource : public engine::Scene {
 public:
  static SCUpdateResource* create();
  bool init() override;
  void onEnter() override;
  std::string getDescription() const override { return "SCUpdateResource"; }
};
