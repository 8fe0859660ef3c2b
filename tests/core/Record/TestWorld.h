#pragma once
// Small fixtures for the game-data tests: table files compiled from their text form, a string table,
// and a tiny world installed below a temporary resource root.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Common/GameReset.h"
#include "tests/support/StringTableBytes.h"
#include "core/Common/StringManager.h"
#include "core/Record/CDataManager.h"
#include "TableSource.h"
#include "tests/support/TempFolders.h"

namespace testworld {

// The .bin bytes of a table written in its text form.
inline std::string bin(const std::string& kind, const std::string& text) {
  std::string out, error;
  EXPECT_TRUE(tablesrc::compile(kind, text, out, error)) << error;
  return out;
}

inline std::string stringTable(const std::vector<std::pair<std::string, std::string>>& entries) {
  return tests::stringTableBytes(entries);
}

// A tiny world: heroes 1 (star 3), 28 (star 5), 6 (closed in the book, star 3), 300 (star 6); skills
// 1001, 1025, 1052; a weapon, an armour piece, horses 4001 and 4005, an ornament; consumables of star
// bytes 12 and 30; fragments of skill 1025; two chapters; altar values 10, 20, 30.
inline void install(const tests::TempFolders& dirs) {
  dirs.writeResource("res/hero.bin", bin("hero",
      "1 3 0 900 100 120 60 10 1 2 1 1001 0\n"
      "28 5 0 1500 200 240 120 20 2 4 2 1025 2001\n"
      "6 3 1 800 90 100 50 10 1 2 1 1001 0\n"
      "300 6 1 2000 300 300 150 25 3 5 3 1001 0\n"));
  dirs.writeResource("res/skill.bin", bin("skill", "1001 2 7002 5 0.5 10\n1025 5 7001 240 14 30\n1052 4 7003 15 1.5 40\n"));
  dirs.writeResource("res/weapon.bin", bin("equip", "2001 3 40 0 2.5 300\n"));
  dirs.writeResource("res/armor.bin", bin("equip", "3001 2 30 0 1.5 200\n"));
  dirs.writeResource("res/horse.bin", bin("equip", "4001 4 100 0 5 400\n4005 2 50 0 2 100\n"));
  dirs.writeResource("res/ornament.bin", bin("equip", "5001 6 20 0 1 0\n"));
  dirs.writeResource("res/consumables.bin", bin("consumables", "6001 12 0 100 0 0\n6002 30 0 1 5 0\n"));
  dirs.writeResource("res/partskill.bin", bin("partskill", "9001 0 4 1025 1\n9002 0 4 1025 2\n9003 0 4 1025 3\n9004 0 4 1025 4\n"));
  dirs.writeResource("res/fate.bin", bin("fate", "1 28 1 0 2 10 1,6\n2 1 2 2 0 5 1025\n3 28 3 1 1 5 2001\n"));
  dirs.writeResource("res/level.bin", bin("level",
      "chapter 1\nstage 2 1 20 100 5 2001,6001 8001 1\nstage 3 2 25 120 5 - 8002 2\n"
      "chapter 101\nstage 102 1 30 150 5 3001 8001,8002 3\n"));
  dirs.writeResource("res/altar.bin", bin("pair", "0 10\n1 20\n2 30\n"));
  dirs.writeResource("res/exp.bin", bin("pair", "1 11\n2 12\n"));
  dirs.writeResource("res/daily.bin", bin("reward", "30001 1 21002:10,6001:1\n"));
  dirs.writeResource("res/task.bin", bin("reward", "31001 1 21001:500\n"));
  dirs.writeResource("res/xml/res.xml",
                     "<rows><row type=\"1\" img_s=\"h1s.png\" img_l=\"h1l.png\"/>"
                     "<row type=\"2001\" img_s=\"e2001.png\" img_l=\"e2001l.png\"/></rows>");
  dirs.writeResource("res/xml/hero_exp.xml",
                     "<rows><row level=\"1\" exp=\"0\"/><row level=\"2\" exp=\"100\"/><row level=\"3\" exp=\"300\"/></rows>");
  dirs.writeResource("res/xml/levelspostion.xml", "<rows><row type=\"0\"><item id=\"1\" posx=\"5\" posy=\"6\"/></row></rows>");
  dirs.writeResource("res/xml/vip.xml", "<vip level=\"1\" money=\"10\"/>");
}

// A fixture with the tiny world loaded into the data manager and a few texts in the string table.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install(dirs);
    StringManager::GetSingletonPtr()->Load(stringTable({{"J1", "Master Wen"}, {"J2", "An old master"},
                                                        {"L3", "Iron Sabre"}, {"A75", "Gold"}}));
    CDataManager::Create();
    data = CDataManager::Instance();
  }
  void TearDown() override { GameReset::resetAll(); }

  tests::TempFolders dirs;
  CDataManager* data = nullptr;
};

}  // namespace testworld
