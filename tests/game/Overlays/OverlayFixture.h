/*
 * Prepares the resources, texts and helpers that the overlay tests share. SetUp writes the files
 * and loads the strings, then lets the scene fixture enter its first screen, and last fetches the
 * layer manager. Tests get a shared layer by its tag with layer and count sounds and requests with
 * effectsPlayed and sent.
 */
#pragma once
// The scene fixture with the overlays' layouts, pictures, armatures and a few texts installed, and a
// fake HTTP back end (the broadcast bar asks for notices on every screen entry).

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/Common/GameReset.h"
#include "tests/support/StringTableBytes.h"
#include "core/Common/StringManager.h"
#include "game/SLayer/ShareLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/testing/FakeHttp.h"
#include "tests/game/Scene/SceneFixture.h"
#include "tests/support/ShippedPictures.h"

namespace overlay_test {

inline std::string stringTable(const std::vector<std::pair<std::string, std::string>>& entries) {
  return tests::stringTableBytes(entries);
}

// A derived fixture calls this SetUp before its own steps, because share is null until it has run,
// and this TearDown after its own.
class OverlayFixture : public scene_test::SceneFixture {
 protected:
  void SetUp() override {
    // Written first: the first screen's entry already builds the shared overlays.
    std::string src = std::getenv("ZYN_SOURCE_DIR") ? std::getenv("ZYN_SOURCE_DIR") : ".";
    // Sources are read below ZYN_SOURCE_DIR, or below the working directory when that is not set.
    // MainBg.json, for example, is written as res/CH_MainBg.json.ljs.
    for (const char* name : {"MainBg", "SelfInfoBoard", "PlayerInfo", "jichu_info"})
      folders.writeResource(std::string("res/CH_") + name + ".json.ljs",
                            tests::TempFolders::readFile(src + "/res-src/layouts/" + name + ".json"));
    for (const char* name : {"vip.ExportJson", "ball.ExportJson", "water.ExportJson", "vip0.plist", "ball0.plist",
                             "water0.plist"})
      folders.writeResource(std::string("res/anim/") + name,
                            tests::TempFolders::readFile(src + "/res-src/anim/" + name));
    // The hint mark's frames.
    std::string sheet = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>";
    // The number is padded to keep the names equally long: ui_fang0001.png up to ui_fang0011.png.
    // The frames all use the same 20 by 20 area.
    for (int i = 1; i <= 11; ++i)
      sheet += "<key>ui_fang00" + std::string(i < 10 ? "0" : "") + std::to_string(i) +
               ".png</key><dict><key>frame</key><string>{{0,0},{20,20}}</string></dict>";
    sheet += "</dict><key>metadata</key><dict><key>textureFileName</key><string>ui_fang.png</string>"
             "<key>size</key><string>{20,20}</string></dict></dict></plist>";
    folders.writeResource("res/anim/ui_fang.plist", sheet);

    for (const char* pictures : {"hub-overlays.txt", "common.txt"})
      tests::addShippedPictureList(src + "/res-src/pictures/" + pictures);
    // texts is virtual and called from SetUp, not from a constructor, so a derived fixture's
    // override takes effect.
    StringManager::GetSingletonPtr()->Load(stringTable(texts()));
    SceneFixture::SetUp();
    share = ShareLayerManager::GetSingletonPtr();
  }
  void TearDown() override {
    SceneFixture::TearDown();
    GameReset::resetAll();
  }

  // An override replaces the whole table, so it has to repeat the entries it still needs. The
  // placeholders are filled in order: B56 gives "Wen refined Jade Pill into Tiger Bone".
  virtual std::vector<std::pair<std::string, std::string>> texts() const {
    return {{"B22", "%s recruited %s"}, {"B56", "%s refined %s into %s"}, {"B62", "%s raised %s to star %d"},
            {"B65", "tip one"},         {"B67", "tip two"},               {"B68", "tip three"},
            {"Q3", "Jade Pill"},        {"Q5", "Tiger Bone"}};
  }

  template <typename T>
  T* layer(shareLayer_t tag) const {
    // Null when the layer under the tag is not a T.
    return dynamic_cast<T*>(share->GetLayer(tag));
  }

  // Effects played through the audio engine.
  int effectsPlayed() const {
    // Counts all recorded calls, so tests compare the number before and after a press.
    int n = 0;
    for (const auto& call : engine::AudioEngine::instance().calls())
      if (call.op == "playEffect") ++n;
    return n;
  }

  // Matches any part of the URL. Entering the first screen already asks for notices, so tests
  // check the difference, not the total.
  int sent(const std::string& path) const {
    int n = 0;
    for (const auto& r : http.requests())
      if (r.url.find(path) != std::string::npos) ++n;
    return n;
  }

  // Being a member, it is constructed before SetUp runs and so before the first screen entry sends
  // its request.
  engine::testing::FakeHttp http;
  ShareLayerManager* share = nullptr;
};

}  // namespace overlay_test
