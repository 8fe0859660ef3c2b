/*
 * Turns a shipped fight file into a game::Battle by copying, reading and decoding it, where a
 * failed step ends the load with false.
 */
#include "protobuf/BattleData.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "protobuf/MessageCodec.h"

bool BattleData::decode(const std::string& bytes, game::Battle& out) { return MessageCodec::decode(bytes, out); }

bool BattleData::loadOpeningFight(const std::string& fileName, game::Battle& out, const CopyToWritable& copy) {
  // Cleared first, so that a failed copy or read leaves no earlier battle in out.
  out.Clear();
  const std::string path = copy ? copy("res/" + fileName) : std::string();
  std::string bytes;
  if (path.empty() || !engine::FileUtils::instance().readFile(path, bytes)) {
    engine::log("opening fight %s: no copy to read", fileName.c_str());
    return false;
  }
  if (!decode(bytes, out)) {
    engine::log("opening fight %s: %zu bytes do not decode as a battle", fileName.c_str(), bytes.size());
    return false;
  }
  return true;
}
