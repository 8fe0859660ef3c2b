#pragma once
// The one fixed text metric of the headless engine (no font is ever opened):
//  - a character of the ASCII range advances half the font size, any other character the full size;
//  - a line is one font size high; "\n" starts a new line;
//  - in a text area of width W > 0, a line wraps before the character that would pass W (greedy, by
//    character; a single character wider than W still takes a line);
//  - the size of a text is (widest line, lines * font size), or 0 high for an empty text; an area's
//    non-zero width or height replaces the measured one.
// Example: "Hi 你好" at size 20 is 3 * 10 + 2 * 20 = 70 wide and 20 high.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class TextMetric {
 public:
  // Byte length of the UTF-8 character at text[pos]: 0 at the end, 1 for a byte that does not start
  // a well-formed sequence (stray continuation, overlong form, surrogate, above U+10FFFF, cut short).
  static size_t charLength(const std::string& text, size_t pos);
  // The UTF-8 characters of a text (a malformed byte counts as one character).
  static std::vector<std::string> characters(const std::string& text);
  static float advance(const std::string& character, float fontSize);
  // Widths of the lines after wrapping in `wrapWidth` (0 = no wrapping).
  static std::vector<float> lineWidths(const std::string& text, float fontSize, float wrapWidth = 0);
  static Size measure(const std::string& text, float fontSize, const Size& area = Size());
  // Number of UTF-8 characters.
  static size_t length(const std::string& text) { return characters(text).size(); }
};

}  // namespace engine
