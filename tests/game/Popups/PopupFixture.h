#pragma once
// The scene fixture with the shipped pop-up layouts, a fake HTTP back end and a scripted channel SDK.

#include <cstdlib>
#include <memory>
#include <string>

#include "game/SLayer/MessageLayer.h"
#include "device/sdk/ScriptedChannelSdk.h"
#include "engine/ui/LabelWidget.h"
#include "engine/testing/FakeHttp.h"
#include "tests/game/Scene/SceneFixture.h"
#include "tests/support/KeyRecorder.h"
#include "tests/support/ShippedPictures.h"

namespace popup_test {

class PopupFixture : public scene_test::SceneFixture {
 protected:
  void SetUp() override {
    // Written first: the first screen's entry already builds the shared overlays.
    const char* src = std::getenv("ZYN_SOURCE_DIR");
    if (src)
      for (const char* name : {"ChongZhi", "ItemList", "Reward_Item", "ItemDetail", "DailyReward", "HuoDong", "congzhi_huodong", "help_UI", "huodong_day", "huodong_dayItem", "player_update", "SheZhi", "duihuanma", "KeFuUI", "Get_Presents"})
        folders.writeResource(std::string("res/CH_") + name + ".json.ljs",
                              tests::TempFolders::readFile(std::string(src) + "/res-src/layouts/" + name + ".json"));
    tests::addShippedPictures();
    SceneFixture::SetUp();
    sdk = new device::ScriptedChannelSdk();
    previousSdk = GameProxy::install(std::unique_ptr<device::ChannelSdk>(sdk));
  }
  void TearDown() override {
    GameProxy::install(std::move(previousSdk));
    SceneFixture::TearDown();
  }

  // Requests sent to a path (the part after the host), by method.
  int sent(const std::string& path, int method) const {
    int n = 0;
    for (const auto& r : http.requests()) {
      std::string url = r.url.substr(0, r.url.find('?'));
      if (r.method == method && url.size() >= path.size() && url.compare(url.size() - path.size(), path.size(), path) == 0)
        ++n;
    }
    return n;
  }

  // The text of the message box on the stage ("" when none); the box is closed.
  std::string boxText() {
    MessageLayer* box = MessageLayer::peekInstance();
    if (!box || !box->getParent() || !box->getMessageLabel()) return "";
    std::string text = box->getMessageLabel()->getStringValue();
    box->removeFromParent();
    return text;
  }

  engine::testing::FakeHttp http;
  device::ScriptedChannelSdk* sdk = nullptr;
  std::unique_ptr<device::ChannelSdk> previousSdk;
};

}  // namespace popup_test
