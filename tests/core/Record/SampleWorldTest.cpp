// The shipped sample world (built into <build>/res) is coherent: every identifier a table refers to
// has its record, its picture row and its texts.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/Common/GameReset.h"
#include "core/Common/StringManager.h"
#include "core/Record/CDataManager.h"
#include "core/Record/XmlTables.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/TempFolders.h"

// Works on the real built tables instead of rows made in the test, so a change to the sample data
// can fail here without any change to the code.
class SampleWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    // The environment variable wins over the path compiled into the test, which lets the same
    // binary check another build folder.
    const char* build = std::getenv("ZYN_BINARY_DIR");
    if (!build) build = ZYN_TEST_BUILD_DIR;
    // The root has to be set before the strings and tables are read, because their paths are
    // relative to it. If the assertion after it fails, GoogleTest skips the test body, so data is
    // not used while it is still null.
    engine::FileUtils::instance().setResourceRoot(std::string(build) + "/");
    // res/ is built with the tests: its absence is a broken build, never a pass.
    ASSERT_TRUE(engine::FileUtils::instance().isFileExist("res/hero.bin")) << "no res/ under " << build;
    StringManager::GetSingletonPtr()->Read("res/CH_string.res");
    CDataManager::Create();
    data = CDataManager::Instance();
  }
  void TearDown() override { GameReset::resetAll(); }
  // Asks for the key instead of the text, so a missing name is noticed even if a lookup would
  // return some substitute.
  bool named(int id) const {
    return StringManager::GetSingletonPtr()->HasString(CDataManager::NameKeyOf(id));
  }
  bool pictured(int id) const { return XmlResource::getInstance()->getResByType(id) != nullptr; }
  tests::TempFolders dirs;
  CDataManager* data = nullptr;
};

TEST_F(SampleWorld, EveryReferenceResolves) {
  EXPECT_EQ(data->GetHeroNum(), 20);
  EXPECT_EQ(data->GetSkillNum(), 20);
  EXPECT_EQ(data->GetLevelNum(), 3);
  for (int i = 0; i < data->GetHeroNum(); ++i) {
    const auto* h = static_cast<const cHeroItem*>(data->HeroTable().GetItemAt(i));
    SCOPED_TRACE(h->id);
    EXPECT_NE(data->GetSkill(h->skillId), nullptr);
    EXPECT_TRUE(named(h->id) && pictured(h->id));
    EXPECT_NE(XmlHeroFightPosition::getInstance()->getHeroHalfPositionByType(h->id), nullptr);
    std::vector<cFateItem> fates;
    data->GetFateByHero(h->id, fates);
    for (const auto& f : fates)
      for (int k = 0; k < f.idCount; ++k) {
        const int p = f.ids[k];
        // The fate's kind picks the table its partner must be in: 0 for heroes, 1 for equipment,
        // anything else for skills.
        EXPECT_TRUE(f.kind == 0 ? data->GetHero(p) != nullptr
                    : f.kind == 1 ? data->GetEquip(p) != nullptr
                                  : data->GetSkill(p) != nullptr)
            << "fate " << f.id << " partner " << p;
      }
  }
  // The casts give the different table types one common pointer type, so a single loop can walk
  // them all.
  for (const cData* t : {static_cast<const cData*>(&data->SkillTable()), static_cast<const cData*>(&data->WeaponTable()),
                         static_cast<const cData*>(&data->ArmorTable()), static_cast<const cData*>(&data->HorseTable()),
                         static_cast<const cData*>(&data->OrnamentTable()), static_cast<const cData*>(&data->ConsumablesTable()),
                         static_cast<const cData*>(&data->PartSkillTable())})
    for (int i = 0; i < t->GetItemNum(); ++i) {
      const int id = t->GetItemAt(i)->id;
      EXPECT_TRUE(named(id)) << id;
      // Records from 9000 up, such as fragment 9001, need a name but no picture row.
      if (id < 9000) {
        EXPECT_TRUE(pictured(id)) << id;
      }
    }
  for (int c = 0; c < data->GetLevelNum(); ++c) {
    const auto* chapter = static_cast<const cLevelItem*>(data->LevelTable().GetItemAt(c));
    // A text that is not loaded comes back as its own key, so equality would mean it is missing.
    // For a chapter with text number 1 that key is C1.
    EXPECT_NE(chapter->GetText(), "C" + std::to_string(2 * chapter->textNum - 1));
    for (const auto& s : chapter->stages) {
      SCOPED_TRACE(s.id);
      EXPECT_TRUE(StringManager::GetSingletonPtr()->HasString("C" + std::to_string(2 * s.textNum)));
      // Rewards need only a name, while the entries of values need a picture as well.
      for (int r = 0; r < s.rewardCount; ++r) EXPECT_TRUE(named(s.rewards[r])) << s.rewards[r];
      for (int e = 0; e < s.valueCount; ++e) EXPECT_TRUE(named(s.values[e]) && pictured(s.values[e]));
    }
  }
  EXPECT_EQ(data->GetPartSkill(9001)->skillId, 1025);
  EXPECT_NE(XmlLibao::getInstance()->getLibaoByType(6084), nullptr);
  EXPECT_EQ(XmlVip::getInstance()->getMoneyByLevel(1), 10);
  EXPECT_GT(data->AltarTable().GetItemNum(), 20);
  EXPECT_EQ(data->LordExpTable().GetItemNum(), 60);
}
