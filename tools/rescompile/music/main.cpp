// zyn_sounds <output folder> <list>: writes every sound the list names as a silent MPEG-1 Layer III
// stream of the given length (mono, 44.1 kHz, 128 kbit/s: 417-byte frames of 1152 samples whose side
// information is all zero, so every granule decodes to silence).
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/FileUtils.h"

namespace {

constexpr size_t kFrameBytes = 417;  // 144 * 128000 / 44100, no padding
constexpr double kFrameSeconds = 1152.0 / 44100.0;

std::string silence(double seconds) {
  const size_t frames = static_cast<size_t>(std::ceil(seconds / kFrameSeconds));
  std::string frame(kFrameBytes, '\0');
  frame[0] = static_cast<char>(0xFF);  // sync
  frame[1] = static_cast<char>(0xFB);  // MPEG-1, Layer III, no CRC
  frame[2] = static_cast<char>(0x90);  // 128 kbit/s, 44.1 kHz, no padding
  frame[3] = static_cast<char>(0xC0);  // mono
  std::string out;
  out.reserve(frames * kFrameBytes);
  for (size_t i = 0; i < frames; ++i) out += frame;
  return out;
}

bool validName(const std::string& name) {
  return !name.empty() && name.find("..") == std::string::npos && name.find('/') == std::string::npos &&
         name.size() > 4 && name.compare(name.size() - 4, 4, ".mp3") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zyn_sounds <output folder> <list>\n");
    return 2;
  }
  std::ifstream in(argv[2]);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", argv[2]);
    return 1;
  }
  engine::FileUtils::createDirectory(argv[1]);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string name, extra;
    double seconds = 0;
    if (!(words >> name)) continue;
    if (!(words >> seconds) || (words >> extra) || !validName(name) || !(seconds > 0 && seconds <= 600)) {
      std::fprintf(stderr, "%s:%d: want \"<name>.mp3 <seconds>\"\n", argv[2], number);
      return 1;
    }
    const std::string path = std::string(argv[1]) + "/" + name;
    if (!engine::FileUtils::writeFileAtomically(path, silence(seconds))) {
      std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
