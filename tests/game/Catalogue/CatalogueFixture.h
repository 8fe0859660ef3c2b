#pragma once
// The line-up fixture with the catalogue screens' layouts and a way into the collection book.

#include <string>

#include "core/Record/handbook_record.h"
#include "engine/ui/ScrollView.h"
#include "game/Layer/ItemDetailLayer.h"
#include "game/Scene/sc_handbook.h"
#include "tests/game/LineUp/LineUpFixture.h"

namespace catalogue_test {

class CatalogueFixture : public lineup_test::LineUpFixture {
 protected:
  void SetUp() override {
    LineUpFixture::SetUp();
    const std::string src = std::getenv("ZYN_SOURCE_DIR") ? std::getenv("ZYN_SOURCE_DIR") : ".";
    for (const char* name : {"handbook", "TuJian"})
      folders.writeResource(std::string("res/CH_") + name + ".json.ljs",
                            tests::TempFolders::readFile(src + "/res-src/layouts/" + name + ".json"));
  }

  // The player opens the catalogue from wherever the scene manager is.
  sc_handbook* openCatalogue() {
    mgr->changeSceneTo(SS_Handbook, false);
    settle();
    return dynamic_cast<sc_handbook*>(harness.runningScene());
  }
  engine::ScrollView* panel() const { return dynamic_cast<engine::ScrollView*>(driver.find("hb_drag")); }
  float panelY() const { return panel()->getInnerContainer()->getPositionY(); }
  // Whether a widget of that name is on the current tab.
  bool shows(const std::string& name) const {
    engine::Widget* w = driver.find(name);
    return w && driver.whyNotTappable(w).empty();
  }
};

}  // namespace catalogue_test
