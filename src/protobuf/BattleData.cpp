#include "protobuf/BattleData.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "protobuf/MessageCodec.h"

bool BattleData::decode(const std::string& bytes, game::Battle& out) { return MessageCodec::decode(bytes, out); }

std::string BattleData::copyPath(const std::string& fileName) {
  return engine::FileUtils::instance().getWritablePath() + "tmpdir/res/" + fileName;
}

bool BattleData::loadOpeningFight(const std::string& fileName, game::Battle& out, const CopyToWritable& copy) {
  out.Clear();
  if (copy) copy("res/" + fileName);
  const std::string path = copyPath(fileName);
  std::string bytes;
  if (!engine::FileUtils::instance().readFile(path, bytes)) {
    engine::log("opening fight %s: no copy at %s", fileName.c_str(), path.c_str());
    return false;
  }
  if (!decode(bytes, out)) {
    engine::log("opening fight %s: %zu bytes do not decode as a battle", fileName.c_str(), bytes.size());
    return false;
  }
  return true;
}
