// The script's hero chooser by taps: the script opens it, the player picks a row and confirms, and
// the script's ChoseHeroOk receives the chosen hero.
extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <gtest/gtest.h>

#include "core/Record/CDataManager.h"
#include "engine/script/LuaEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "game/Layer/LuaChoseLayer.h"
#include "game/Script/LuaBindings.h"
#include "tests/core/Record/TestWorld.h"
#include "tests/game/Catalogue/CatalogueFixture.h"

namespace {

// Gives the chooser a hero table of four rows and a script that records what it was told, so a
// test can foresee both which heroes are listed and what ChoseHeroOk gets. The last column of each
// row is the linked id: 2001 for hero 28, 3001 for hero 97, and 0 for heroes 1 and 6.
class ChooserTest : public catalogue_test::CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    // Hero 97 carries a linked id as hero 28 does; heroes 1 and 6 carry none.
    folders.writeResource("res/hero.bin", testworld::bin("hero",
        "1 3 0 900 100 120 60 10 1 2 1 1001 0\n"
        "28 5 0 1500 200 240 120 20 2 4 2 1025 2001\n"
        "6 3 1 800 90 100 50 10 1 2 1 1001 0\n"
        "97 4 1 1200 150 200 100 15 2 3 2 1001 3001\n"));
    // The data manager is made anew after the write, so that hero lookups use the rows above and
    // not a table loaded earlier.
    CDataManager::Destory();
    CDataManager::Create();
    // Running this chunk sets calls to 0, so calls reads as nil until something loads the file,
    // and loading it again would restart the count.
    folders.writeResource("res/ZhaoMuLayer.lua",
                          "calls = 0\n"
                          "function ChoseHeroOk(uid, body, linked, picture)\n"
                          "  calls = calls + 1\n"
                          "  chosen = table.concat({uid, body, linked, picture}, '|')\nend\n");
    lua = engine::LuaEngine::create();
    engine::ScriptEngineManager::instance().setScriptEngine(lua);
    register_script_api(lua->getLuaState());
  }

  // Runs a piece of Lua in the state that holds the registered API. On an error Lua leaves its
  // message on the stack; it is reported as a failure and popped to keep the stack level, and the
  // test goes on.
  void script(const std::string& code) {
    lua_State* L = lua->getLuaState();
    if (luaL_dostring(L, code.c_str()) != 0) {
      ADD_FAILURE() << lua_tostring(L, -1);
      lua_pop(L, 1);
    }
  }
  // Reads a global as text. A number is converted, so a count of 1 comes back as "1"; a value that
  // is neither string nor number comes back as "nil". The text is copied before the pop, since Lua
  // may free it afterwards.
  std::string global(const char* name) {
    lua_State* L = lua->getLuaState();
    lua_getglobal(L, name);
    const char* v = lua_tostring(L, -1);
    std::string out = v ? v : "nil";
    lua_pop(L, 1);
    return out;
  }
  LuaChoseLayer* chooser() const {
    return dynamic_cast<LuaChoseLayer*>(harness.runningScene()->getChildByTag(LuaChoseLayer::kTag));
  }
  // Rows repeat the same child names, so the search starts at the row's own widget. Null means
  // that the row or the child is absent.
  engine::Widget* rowWidget(int row, const std::string& name) const {
    engine::Widget* r = driver.find("chose_row_" + std::to_string(row));
    return r ? r->getWidgetByName(name) : nullptr;
  }
  std::string selectPicture(int row) const {
    auto* b = dynamic_cast<engine::Button*>(rowWidget(row, "btn_select"));
    return b ? b->getNormalTexture() : "<none>";
  }

  engine::LuaEngine* lua = nullptr;
};

TEST_F(ChooserTest, ThePickedHeroGoesToTheScriptAndLineUpHeroesComeFirst) {
  lineUpOf({1, 28});
  Hero* reserveHero = reserve(97, 12, "r97");
  reserve(6, 3, "r6");
  ASSERT_NE(openCatalogue(), nullptr);
  // Both calls run in one chunk, before any frame passes; the second must not put another chooser
  // over the first.
  script("LuaLayer:addChoseLayer() LuaLayer:addChoseLayer()");
  harness.runFrames(1);
  ASSERT_NE(chooser(), nullptr);
  int layers = 0;
  for (engine::Node* child : harness.runningScene()->getChildren()) layers += child->getTag() == LuaChoseLayer::kTag;
  EXPECT_EQ(layers, 1);

  // Hero 28 of the line-up with its caption, then the reserve's hero 97 without it; no third row.
  ASSERT_NE(driver.find("chose_row_0"), nullptr);
  ASSERT_NE(driver.find("chose_row_1"), nullptr);
  EXPECT_EQ(driver.find("chose_row_2"), nullptr);
  auto* name0 = dynamic_cast<engine::LabelWidget*>(rowWidget(0, "txt_name"));
  auto* name1 = dynamic_cast<engine::LabelWidget*>(rowWidget(1, "txt_name"));
  ASSERT_TRUE(name0 && name1);
  // The argument is a place in the line-up counted from 0, not a hero id: place 1 is hero 28. Hero
  // 1, at place 0, has no linked id and gets no row.
  EXPECT_EQ(name0->getStringValue(), rec->GetHero(1)->GetHeroName());
  EXPECT_EQ(name1->getStringValue(), reserveHero->GetHeroName());
  EXPECT_NE(rowWidget(0, "txt_lineup"), nullptr);
  EXPECT_EQ(rowWidget(1, "txt_lineup"), nullptr);
  // While the list is open the screen behind takes no touch.
  EXPECT_FALSE(driver.tap("hero_btn"));

  // Selecting a second row unmarks the first.
  ASSERT_TRUE(driver.tap(rowWidget(0, "btn_select")));
  EXPECT_EQ(selectPicture(0), "Gy60.png");
  ASSERT_TRUE(driver.tap(rowWidget(1, "btn_select")));
  EXPECT_EQ(selectPicture(0), "Gy61.png");
  EXPECT_EQ(selectPicture(1), "Gy60.png");

  // Row 1 is the one marked last, so confirming must send hero 97, once, and close the list.
  ASSERT_TRUE(driver.tap("btn_LingJiang"));
  EXPECT_EQ(chooser(), nullptr);
  EXPECT_EQ(global("calls"), "1");
  // The order follows the script's parameters: uid, body picture, linked id, then the picture that
  // the data manager gives for that linked id.
  EXPECT_EQ(global("chosen"),
            "r97|" + reserveHero->GetImageName() + "|3001|" + CDataManager::Instance()->GetImageSById(3001));
  // The catalogue behind takes touches again.
  EXPECT_TRUE(driver.tap("equ_btn"));
}

TEST_F(ChooserTest, HeroesWithoutALinkedIdLeaveTheListEmptyAndConfirmingOnlyCloses) {
  lineUpOf({1});
  reserve(6, 3, "r6");
  ASSERT_NE(openCatalogue(), nullptr);
  script("LuaLayer:addChoseLayer()");
  harness.runFrames(1);
  ASSERT_NE(chooser(), nullptr);
  EXPECT_EQ(driver.find("chose_row_0"), nullptr);
  ASSERT_TRUE(driver.tap("btn_LingJiang"));
  EXPECT_EQ(chooser(), nullptr);
  // The result is nil and not 0: the script file was not even loaded, because there was no hero to
  // hand over.
  EXPECT_EQ(global("calls"), "nil");
  EXPECT_EQ(global("chosen"), "nil");
}

}  // namespace
