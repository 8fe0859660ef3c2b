// Arbitrary bytes as each of the XML tables (the first byte picks the table): a document that fails
// leaves its table empty; one that loads answers every look-up.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Record/XmlTables.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogToStderr(false), true);
  (void)quiet;
  // The first byte is the selector, so an empty input has no table to pick.
  if (size == 0) return 0;
  // The order and number of entries give the first byte its meaning: with 13 tables, byte 15 picks
  // index 2, the rank scores. Adding or moving one makes saved inputs reach other tables.
  XmlTableBase* tables[] = {XmlLibao::getInstance(),          XmlSkillBook::getInstance(),
                            XmlRankScore::getInstance(),      XmlWeiJiaoRule::getInstance(),
                            XmlVip::getInstance(),            XmlHeroExp::getInstance(),
                            XmlResource::getInstance(),       XmlHeroPosition::getInstance(),
                            XmlHeroHalfPosition::getInstance(), XmlHeroFightPosition::getInstance(),
                            XmlLevelsPostion::getInstance(),  XmlTaskDailyName::getInstance(),
                            XmlIllegalString::getInstance()};
  XmlTableBase* table = tables[data[0] % (sizeof tables / sizeof tables[0])];
  const bool loaded = table->loadXmlData(reinterpret_cast<const char*>(data + 1), size - 1, "fuzz.xml");
  if (!loaded && XmlRankScore::getInstance() == table && XmlRankScore::getInstance()->size() != 0) std::abort();
  // These six look-ups run whichever table was loaded, so they meet empty tables as well as filled
  // ones.
  XmlRankScore::getInstance()->getScoreByRank(7);
  XmlWeiJiaoRule::getInstance()->getReward(1, 1);
  XmlLevelsPostion::getInstance()->getPos(1, 1);
  XmlIllegalString::getInstance()->hasIllegalString("fuzz");
  XmlLibao::getInstance()->getLibaoByType(1);
  XmlHeroExp::getInstance()->getExpInfoByLevel(1);
  // Rows left behind would reach the next input, and a crash could then not be repeated from its
  // own bytes.
  table->clear();
  return 0;
}
