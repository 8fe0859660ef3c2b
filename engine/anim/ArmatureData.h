#pragma once
// Armature description files ("res/anim/<stem>.ExportJson"): a small JSON of armatures, each with a
// content size and its movements (frame count, speed, loop flag, frame events). See
// engine/README.md. Parsing is separate from the data manager so it can be tested and
// fuzzed on bytes alone.

#include <string>
#include <vector>

namespace engine {

struct FrameEventData {
  int frame = 0;  // 0-based frame index inside the movement
  std::string name;
};

struct MovementData {
  std::string name;
  int frameCount = 1;
  double speed = 1.0;  // playback rate multiplier
  bool loop = false;   // the movement's own loop setting (used when play asks for "as exported")
  std::vector<FrameEventData> events;  // sorted by frame
};

struct ArmatureData {
  std::string name;
  float width = 0;
  float height = 0;
  float anchorX = 0.5f;
  float anchorY = 0.5f;
  double frameRate = 60.0;  // frames per second at speed 1
  std::vector<MovementData> movements;

  // Index of the movement with that name, or -1.
  int movementIndex(const std::string& movement) const;
  // Seconds one pass of the movement takes.
  double duration(int movement) const;
};

struct ArmatureFileData {
  std::vector<ArmatureData> armatures;
};

// Parses the bytes of one description file. On failure returns false, leaves out empty and puts a
// one-line reason in error.
[[nodiscard]] bool parseArmatureFile(const std::string& bytes, ArmatureFileData& out, std::string& error);

}  // namespace engine
