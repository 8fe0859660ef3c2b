#pragma once
// The overlay fixture with the hero strip's, info panel's, level-up notice's and detail card's layouts,
// their pictures, a tiny table world and a line-up built on demand.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Common/GameReset.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "tests/core/Record/TestWorld.h"
#include "tests/game/Overlays/OverlayFixture.h"
#include "tests/support/ShippedPictures.h"

namespace hero_overlay_test {

class HeroOverlayFixture : public overlay_test::OverlayFixture {
 protected:
  void SetUp() override {
    testworld::install(folders);
    const std::string src = std::getenv("ZYN_SOURCE_DIR") ? std::getenv("ZYN_SOURCE_DIR") : ".";
    for (const char* name : {"MyHeroList", "HeroInfo", "ShengJi", "ItemDetail"})
      folders.writeResource(std::string("res/CH_") + name + ".json.ljs",
                            tests::TempFolders::readFile(src + "/res-src/layouts/" + name + ".json"));
    tests::addShippedPictures();
    CDataManager::Create();
    OverlayFixture::SetUp();
  }
  void TearDown() override {
    OverlayFixture::TearDown();
    GameReset::resetAll();
  }
  std::vector<std::pair<std::string, std::string>> texts() const override {
    return {{"A866", "Opens at level %d"}, {"A467", "Not open yet"}, {"A58", "OK"},
            {"V_1", "Brothers"},           {"V_3", "Blade"}};
  }

  // A line-up of `count` heroes (ids 1, star 3; order numbers 1..count) for a player of `level`.
  void lineUp(int count, int level) {
    PlayerRecord* rec = PlayerRecord::GetSingletonPtr();
    rec->setLevel(level);
    for (int i = 0; i < count; ++i) {
      Hero* h = new Hero();
      h->SetID(1);
      h->SetOrderable(i + 1);
      h->SetPosition(i);
      rec->AddHero(h);
    }
  }
};

}  // namespace hero_overlay_test
