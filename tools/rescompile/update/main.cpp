// zyn_package <folder> <version file> <out dir>: builds the update package, its digest and the
// version file that the local content host serves.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "UpdatePackage.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: zyn_package <folder> <version file> <out dir>\n");
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "zyn_package: cannot read %s\n", argv[2]);
    return 1;
  }
  std::ostringstream version;
  version << in.rdbuf();
  std::string error;
  if (!UpdatePackage::build(argv[1], version.str(), argv[3], error)) {
    std::fprintf(stderr, "zyn_package: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
