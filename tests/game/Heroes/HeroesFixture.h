/*
 * Readies a line-up test world for the screens that feed skills and spend soul stacks, and gives
 * tests short ways to fill and read it. SetUp builds on the base one and adds layouts and picture
 * data; skill() and souls() then put things straight into the player record rec, with no request
 * involved. The readers find widgets through the driver or by walking the running scene, and
 * answer with a marker value when one is missing, so a test fails on a comparison rather than on a
 * null pointer.
 */
#pragma once
// The line-up fixture with the skill and awakening screens' layouts and their texts, owned skills
// and soul stacks made on demand.

#include <string>

#include "core/Record/Ghost.h"
#include "core/Record/Helper.h"
#include "core/Record/XmlTables.h"
#include "core/Record/Skill.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LoadingBar.h"
#include "tests/game/LineUp/LineUpFixture.h"

namespace heroes_test {

class HeroesFixture : public lineup_test::LineUpFixture {
 protected:
  void SetUp() override {
    LineUpFixture::SetUp();
    const std::string src = std::getenv("ZYN_SOURCE_DIR") ? std::getenv("ZYN_SOURCE_DIR") : ".";
    for (const char* name : {"hero_juexing", "skill_update", "KouJue", "XiaoXi"})
      folders.writeResource(std::string("res/CH_") + name + ".json.ljs",
                            tests::TempFolders::readFile(src + "/res-src/layouts/" + name + ".json"));
    // Small pictures for the skills, so that their chips have a size to tap.
    const std::string pictures =
        "<rows><row type=\"1\" img_s=\"h1s.png\" img_l=\"h1l.png\"/><row type=\"300\" img_s=\"h1s.png\" img_l=\"h1l.png\"/>"
        "<row type=\"1001\" img_s=\"k1001.png\" img_l=\"k1001l.png\"/>"
        "<row type=\"1025\" img_s=\"k1025.png\" img_l=\"k1025l.png\"/>"
        "<row type=\"1052\" img_s=\"k1052.png\" img_l=\"k1052l.png\"/></rows>";
    (void)XmlResource::getInstance()->loadXmlData(pictures.data(), pictures.size());  // a fixed, well-formed table
    // These are the img_s names of the table above at chip size; the loop after it registers the
    // img_l names larger.
    for (const char* pic : {"k1001.png", "k1025.png", "k1052.png", "h1s.png"})
      engine::PictureManifest::instance().add(pic, engine::Size(90, 90));
    for (const char* pic : {"k1001l.png", "k1025l.png", "k1052l.png", "h1l.png"})
      engine::PictureManifest::instance().add(pic, engine::Size(300, 400));
  }
  std::vector<std::pair<std::string, std::string>> texts() const override {
    auto t = LineUpFixture::texts();
    // Appended to the base list, so line-up texts stay available. Tests compare the filled form:
    // "Stage %d" with 9 reads "Stage 9".
    t.insert(t.end(), {{"A457", "Stage %d"},
                       {"A455", "Potential %d"},
                       {"A458", "Needs %d souls"},
                       {"A459", "Holds %d souls"},
                       {"A591", "Lv."},
                       {"A453", "Choose a skill to feed"},
                       {"A588", "No skill to feed"},
                       {"A256", "Careful"},
                       {"A257", "A precious skill is fed"},
                       {"A16", "Attack"},
                       {"A17", "Defence"},
                       {"A850", "Effect"},
                       {"A396", "No skill yet"}});
    return t;
  }

  // Position 0 leaves the skill in the bag; any other value marks it as worn, which keeps it from
  // being offered as food.
  Skill* skill(int id, const std::string& uid, float exp, int position = 0) {
    auto* s = new Skill(id);
    s->setUniqueId(uid);
    s->setExp(exp);
    // The level is derived from experience and star, so the two cannot disagree: 30 experience on
    // a 5-star skill gives level 3.
    s->setLevel(Helper::getSkillLevelByExp(exp, s->GetStar()));
    s->setPosition(position);
    rec->AddSkill(s);
    return s;
  }
  Ghost* souls(const std::string& uid, int heroId, int count) {
    auto* g = new Ghost(uid, heroId, count);
    rec->addGhost(g);
    return g;
  }
  // The n-th (from 0) widget of that name in the running scene, in tree order.
  engine::Widget* nth(const std::string& name, int n) const {
    std::vector<engine::Widget*> found;
    collect(engine::Director::getInstance()->getRunningScene(), name, found);
    return n >= 0 && static_cast<size_t>(n) < found.size() ? found[static_cast<size_t>(n)] : nullptr;
  }
  // Depth first, a parent before its children. Hidden widgets are collected too, as only type and
  // name are checked.
  static void collect(const engine::Node* node, const std::string& name, std::vector<engine::Widget*>& found) {
    if (!node) return;
    if (auto* w = dynamic_cast<const engine::Widget*>(node); w && w->getName() == name)
      found.push_back(const_cast<engine::Widget*>(w));
    for (const engine::Node* child : node->getChildren()) collect(child, name, found);
  }
  std::string label(const char* name) const {
    auto* l = dynamic_cast<engine::LabelWidget*>(driver.find(name));
    return l ? l->getStringValue() : "<none>";
  }
  int percent(const char* name) const {
    auto* bar = dynamic_cast<engine::LoadingBar*>(driver.find(name));
    return bar ? bar->getPercent() : -1;
  }
  std::string boxText() const {
    // A box that exists but hangs on no parent counts as closed and reads as empty.
    MessageLayer* box = MessageLayer::peekInstance();
    return box && box->getParent() && box->getMessageLabel() ? box->getMessageLabel()->getStringValue() : "";
  }
};

}  // namespace heroes_test
