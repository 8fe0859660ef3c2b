#pragma once
// A running plain scene on a 640 x 1136 window with the shipped dialog layouts and the picture sizes
// of the shipped lists, in a fresh resource folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/PictureManifest.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/testing/WidgetDriver.h"
#include "tests/support/TempFolders.h"
#include "tests/support/ShippedPictures.h"

// A layer under the dialogs that counts the touches reaching it.
class TouchCounter : public engine::Layer {
 public:
  static TouchCounter* create() { return engine::createAutoreleased<TouchCounter>(); }
  bool init() override {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
  }
  bool onTouchBegan(engine::Touch*) override { return ++touches, true; }
  int touches = 0;
};

class DialogFixture : public ::testing::Test {
 protected:
  static engine::testing::Harness::Options options() {
    engine::testing::Harness::Options o;
    o.frameSize = engine::Size(640, 1136);
    return o;
  }

  void SetUp() override {
    const std::string src = std::getenv("ZYN_SOURCE_DIR") ? std::getenv("ZYN_SOURCE_DIR") : ".";
    for (const char* name : {"MessageBox", "ui_menu"}) {
      folders_.writeResource(std::string("res/CH_") + name + ".json.ljs",
                             tests::TempFolders::readFile(src + "/res-src/layouts/" + name + ".json"));
    }
    for (const char* list : {"common.txt", "dialogs.txt"}) tests::addShippedPictureList(src + "/res-src/pictures/" + list);
    scene_ = engine::Scene::create();
    harness_.start(scene_);
  }

  tests::TempFolders folders_;
  engine::testing::Harness harness_{options()};
  engine::testing::WidgetDriver driver_{harness_};
  engine::Scene* scene_ = nullptr;
};
