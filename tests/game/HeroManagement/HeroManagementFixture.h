/*
 * Prepares the hero screens for tests and offers short ways to stock the record and read the
 * screen. SetUp runs the base fixture first and then adds the layouts, so a test can push a screen
 * straight away. The stocking helpers write to the record, while the reading ones go through the
 * driver and answer a missing widget with a marker text or null.
 */
#pragma once
// The line-up fixture with the hero management and re-roll layouts, their texts, soul stacks,
// re-roll charms and gold.

#include <string>

#include "core/Record/Consumable.h"
#include "core/Record/Ghost.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "game/Scene/SC_Wujiang.h"
#include "tests/game/LineUp/LineUpFixture.h"

namespace heromgmt_test {

class HeroManagementFixture : public lineup_test::LineUpFixture {
 protected:
  void SetUp() override {
    LineUpFixture::SetUp();
    // Falls back to the current directory when the variable is not set.
    const std::string src = std::getenv("ZYN_SOURCE_DIR") ? std::getenv("ZYN_SOURCE_DIR") : ".";
    for (const char* name : {"hero_list", "hero_list_item_jicheng", "hero_list_item_yuanshen", "hero_dianhua",
                             "hero_dianhua_result", "dianhua_result", "hero_juexing"})
      folders.writeResource(std::string("res/CH_") + name + ".json.ljs",
                            tests::TempFolders::readFile(src + "/res-src/layouts/" + name + ".json"));
    DataContainer::getInstance()->setWuJiangType(1);
  }
  // Adds to the base's texts instead of replacing them, so the line-up screens keep theirs.
  std::vector<std::pair<std::string, std::string>> texts() const override {
    auto out = LineUpFixture::texts();
    for (const auto& t : std::vector<std::pair<std::string, std::string>>{
             {"A591", "Lv "},          {"A101", " souls"},        {"A117", "Count"},
             {"A607", "Inherit tip"},  {"A596", "Re-roll tip"},   {"A126", "Souls tip"},
             {"A618", "%d to awaken"}, {"A619", "%d to recruit"}, {"A616", "Ready"},
             {"A455", "Potential %d"}, {"A605", "Charms: "},      {"A558", "Too few charms"},
             {"A695", "Re-roll"},      {"V_2", "Twin blades"}})
      out.push_back(t);
    return out;
  }

  // Hands back the stack as the record finds it by hero, so a test works on what the screens will
  // see.
  Ghost* souls(int heroId, int count) {
    rec->addGhost(new Ghost("g" + std::to_string(heroId), heroId, count));
    return rec->GetGhostByType(heroId);
  }
  // Adds a stack without looking for one already held. A test that needs an exact number removes
  // the old stack first.
  void charms(int n) {
    auto* c = new Consumable(6072);
    c->setCount(n);
    rec->addConsumable(c);
  }
  // Having no stack counts as holding none.
  int charmsHeld() const {
    Consumable* c = rec->getConsumableByType(6072);
    return c ? c->getCount() : 0;
  }

  SC_Wujiang* enterManagement() {
    SC_Wujiang* screen = SC_Wujiang::create();
    mgr->changeSceneToscene(SS_Wujiang, screen, false);
    settle();
    harness.runFrames(10);  // one row a frame
    return screen;
  }
  // A control of a list row.
  engine::Widget* inRow(const std::string& row, const char* name) const {
    // Looks only inside the named row, since the same control name occurs in each row.
    engine::Widget* r = driver.find(row);
    return r ? r->getWidgetByName(name) : nullptr;
  }
  std::string labelText(engine::Widget* w) const {
    auto* l = dynamic_cast<engine::LabelWidget*>(w);
    return l ? l->getStringValue() : "<no label>";
  }
  std::string shown(const char* name) const { return labelText(driver.find(name)); }
};

}  // namespace heromgmt_test
