// Resource compiler of the static tables:
//   zyn_tables bin <source.txt> <output.bin>   compiles a text table into its record file
//   zyn_tables xml <source.xml> <output.xml>   checks that an XML table is well formed and copies it
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <tinyxml2.h>

#include "TableSource.h"

// The result tells whether the file could be opened; an empty file gives an empty string and true.
[[nodiscard]] static bool readAll(const char* path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

[[nodiscard]] static bool writeAll(const char* path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Returns 2 for wrong usage or an unknown mode and 1 for a failed step. The source is read before
// the mode is examined, so an unreadable source is reported first. The output file is opened only
// after the checks pass, so a bad source leaves an existing output alone.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s bin|xml <source> <output>\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  std::string text;
  if (!readAll(argv[2], text)) {
    std::fprintf(stderr, "%s: cannot read\n", argv[2]);
    return 1;
  }
  std::string out;
  if (mode == "bin") {
    // The source's file name, not an argument, decides the record layout, so renaming a source can
    // change how it is compiled or make it refused.
    const std::string kind = tablesrc::kindOfFile(argv[2]);
    std::string error;
    if (kind.empty()) {
      std::fprintf(stderr, "%s: not a table source name\n", argv[2]);
      return 1;
    }
    if (!tablesrc::compile(kind, text, out, error)) {
      std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
      return 1;
    }
  } else if (mode == "xml") {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
      std::fprintf(stderr, "%s: not well-formed XML: %s\n", argv[2], doc.ErrorStr());
      return 1;
    }
    // The parsed document serves as a check only; the original bytes are passed on, with their
    // spacing and comments intact.
    out = text;
  } else {
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
  }
  if (!writeAll(argv[3], out)) {
    std::fprintf(stderr, "%s: cannot write\n", argv[3]);
    return 1;
  }
  return 0;
}
