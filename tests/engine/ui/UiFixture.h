/*
 * Gives each test a started scene whose layer holds the widgets, with touches sent through the
 * harness or, by widget name, through the driver. Pictures are registered first, so that buttons
 * have known sizes without image files. Buttons made here write their touch phases to one shared
 * list.
 */
#pragma once
// A running scene with one UI layer, and a recorder of widget events.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/PictureManifest.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/testing/WidgetDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/UILayer.h"

namespace engine {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    PictureManifest::instance().add("btn.png", Size(100, 40));
    PictureManifest::instance().add("btn_down.png", Size(100, 40));
    PictureManifest::instance().add("btn_off.png", Size(100, 40));
    PictureManifest::instance().add("bg.png", Size(640, 960));
    scene = Scene::create();
    layer = UILayer::create();
    scene->addChild(layer);
    h.start(scene);
  }

  // A button of 100 x 40 centred at p that records its events as "<name>:<phase>".
  Button* button(const std::string& name, const Point& p, Node* parent = nullptr) {
    Button* b = Button::create();
    b->setName(name);
    b->loadTextures("btn.png", "btn_down.png", "btn_off.png");
    b->setPosition(p);
    record(b);
    if (parent) {
      parent->addChild(b);
    } else {
      layer->addWidget(b);
    }
    return b;
  }

  void record(Widget* w) {
    w->setTouchEventListener([this](Widget* sender, TouchEventType type) {
      // Indexed by the value of TouchEventType, so the names must keep the order of that enum,
      // from 0 to 3.
      static const char* names[] = {"began", "moved", "ended", "canceled"};
      events.push_back(sender->getName() + ":" + names[static_cast<int>(type)]);
    });
  }

  // Declared before the driver, which is constructed from it.
  testing::Harness h;
  testing::WidgetDriver driver{h};
  Scene* scene = nullptr;
  UILayer* layer = nullptr;
  std::vector<std::string> events;
};

}  // namespace engine
