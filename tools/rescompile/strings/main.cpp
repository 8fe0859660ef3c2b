// Compiles the string table sources into "CH_string.res".
// Usage: zyn_strings <output file> <source.txt>...   (sources are taken in the order given)
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "StringTableSource.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output> <source.txt>...\n", argv[0]);
    return 2;
  }
  std::vector<strings_compiler::Entry> entries;
  std::vector<strings_compiler::Diagnostic> diags;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot read\n", argv[i]);
      return 1;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A source with errors does not end the loop, so the problems of all sources are reported
    // together.
    strings_compiler::parseSource(argv[i], text, entries, diags);
  }
  // Runs after the last source, so a key repeated in another file is found too.
  strings_compiler::checkDuplicates(entries, diags);
  bool failed = false;
  for (const auto& d : diags) {
    if (d.file.empty())
      std::fprintf(stderr, "warning: %s\n", d.message.c_str());
    else
      std::fprintf(stderr, "%s:%d: %s: %s\n", d.file.c_str(), d.line, d.error ? "error" : "warning", d.message.c_str());
    // Warnings alone leave failed unset: a repeated key is printed and the table is still written.
    failed = failed || d.error;
  }
  if (failed) return 1;
  std::string out = strings_compiler::serialize(entries);
  // The bytes go to a neighbouring file that is renamed at the end, so a failed write leaves the
  // existing table as it was.
  std::string tmp = std::string(argv[1]) + ".tmp";
  {
    // The enclosing block closes this stream before the rename.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!f) {
      std::fprintf(stderr, "%s: cannot write\n", tmp.c_str());
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), argv[1]) != 0) {
    std::fprintf(stderr, "%s: cannot replace\n", argv[1]);
    return 1;
  }
  return 0;
}
