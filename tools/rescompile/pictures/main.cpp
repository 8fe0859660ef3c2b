// zyn_pictures <output manifest> <list>...: merges the picture-size lists into one manifest.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "PictureList.h"
#include "engine/storage/FileUtils.h"

// Returns 2 for wrong usage and 1 for a failed read, merge or write. With an output name but no
// lists, the manifest holds just its two heading lines.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: zyn_pictures <output> <list>...\n");
    return 2;
  }
  rescompile::PictureList list;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
      return 1;
    }
    std::stringstream text;
    // Copying an empty file sets the fail flag on text, not on in; text.str() is still the empty
    // string.
    text << in.rdbuf();
    std::string error;
    if (!list.add(text.str(), argv[i], error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  // Reached after all lists have merged, so a bad list leaves an existing manifest untouched.
  if (!engine::FileUtils::writeFileAtomically(argv[1], list.manifest())) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
