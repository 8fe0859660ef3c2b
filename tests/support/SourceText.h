// Reading the project's own sources in checks that scan them (the shipped-strings, shipped-files and
// shipped-formats checks): a whole file, comments blanked, and the line of an offset.
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zyntest {

inline std::string readSourceFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// C and C++ comments blanked (newlines kept, so line numbers hold), string literals kept whole. A
// literal ends at its line's end at the latest, so one odd quote does not swallow the rest of a file.
inline std::string withoutComments(const std::string& code) {
  std::string out;
  out.reserve(code.size());
  for (size_t i = 0; i < code.size();) {
    if (code.compare(i, 2, "//") == 0) {
      while (i < code.size() && code[i] != '\n') ++i;
    } else if (code.compare(i, 2, "/*") == 0) {
      const size_t end = code.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? code.size() : end + 2;
      for (; i < stop; ++i)
        if (code[i] == '\n') out += '\n';
    } else if (code[i] == '"' || code[i] == '\'') {
      const char quote = code[i];
      out += code[i++];
      while (i < code.size() && code[i] != quote && code[i] != '\n') {
        if (code[i] == '\\' && i + 1 < code.size()) out += code[i++];
        out += code[i++];
      }
      if (i < code.size()) out += code[i++];
    } else {
      out += code[i++];
    }
  }
  return out;
}

inline int lineOf(const std::string& text, size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

}  // namespace zyntest
