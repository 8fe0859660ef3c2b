#pragma once
// The two opening fights of the story, shipped as "battle_1.data" and "battle_2.data". Each file
// holds one encoded game::Battle and nothing else: no header, no length, no trailer.

#include <functional>
#include <string>

#include "protobuf/game.pb.h"

class BattleData {
 public:
  // Copies a shipped resource ("res/<file>") into "tmpdir/" of the writable folder unless a copy
  // is already there, and returns the path of the copy. The story passes
  //   [](const std::string& name) { Helper::copyFile(name); return Helper::copyPath(name); }
  using CopyToWritable = std::function<std::string(const std::string& resourceName)>;

  // Decodes the bytes of one file. An empty file decodes as a Battle with neither field.
  [[nodiscard]] static bool decode(const std::string& bytes, game::Battle& out);

  // The story's way to a scripted fight: copy "res/<fileName>" into the writable folder, read the
  // copy back whole and decode it. False, with one log line, when there is no copy or it does not
  // decode; the story then shows no fight and goes on.
  [[nodiscard]] static bool loadOpeningFight(const std::string& fileName, game::Battle& out,
                                             const CopyToWritable& copy);
};
