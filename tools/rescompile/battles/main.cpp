// Resource compiler of the scripted fights:
//   zyn_battles <source.txt> <output.data>
// The source is one `game.Battle` in the protocol's text form; the output is its encoded bytes, with
// no header or trailer. A source that does not parse, misses a required field or names a fighter
// position twice on one side stops the build with the reason.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>

#include "protobuf/game.pb.h"

namespace {

class Collector : public google::protobuf::io::ErrorCollector {
 public:
  explicit Collector(std::string file) : file_(std::move(file)) {}
  void AddError(int line, google::protobuf::io::ColumnNumber column, const std::string& message) override {
    std::fprintf(stderr, "%s:%d:%d: error: %s\n", file_.c_str(), line + 1, column + 1, message.c_str());
  }
  void AddWarning(int line, google::protobuf::io::ColumnNumber column, const std::string& message) override {
    std::fprintf(stderr, "%s:%d:%d: warning: %s\n", file_.c_str(), line + 1, column + 1, message.c_str());
  }

 private:
  std::string file_;
};

bool checkTeam(const char* file, const char* side, const game::BattleTeam& team, int parity) {
  std::set<int> seen;
  for (const game::BattleSoldier& s : team.soldiers()) {
    if (s.position() % 2 != parity) {
      std::fprintf(stderr, "%s: error: %s fighter %d stands at position %d of the other side\n", file, side,
                   s.card_type(), s.position());
      return false;
    }
    if (!seen.insert(s.position()).second) {
      std::fprintf(stderr, "%s: error: %s position %d is taken twice\n", file, side, s.position());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <source.txt> <output.data>\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", argv[1]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  game::Battle battle;
  Collector errors(argv[1]);
  google::protobuf::TextFormat::Parser parser;
  parser.RecordErrorsTo(&errors);
  parser.AllowPartialMessage(true);
  if (!parser.ParseFromString(text, &battle)) return 1;
  if (!battle.IsInitialized()) {
    std::fprintf(stderr, "%s: error: missing required fields: %s\n", argv[1],
                 battle.InitializationErrorString().c_str());
    return 1;
  }
  if (battle.has_report() && (!checkTeam(argv[1], "attack", battle.report().attack(), 0) ||
                              !checkTeam(argv[1], "defense", battle.report().defense(), 1)))
    return 1;

  std::string bytes;
  if (!battle.SerializeToString(&bytes)) {
    std::fprintf(stderr, "%s: error: cannot encode\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  return 0;
}
