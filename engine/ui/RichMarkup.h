#pragma once
// The HTML-like markup of rich labels (see engine/README.md):
//   <font face="alias" color="#RRGGBB" size="N">text</font>   nested; any attribute optional
//   <br> or <br/>                                              line break
//   &lt; &gt; &amp; &quot; &apos; &nbsp;                       character references
// Anything else that looks like a tag is dropped (its text content is kept) with a warning; a '<'
// that does not start a tag is ordinary text. Unclosed fonts end with the text.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct RichStyle {
  std::string face;  // font alias; empty = the label's own alias
  float size = 0;    // 0 = the alias's size
  bool hasColor = false;
  uint8_t r = 255, g = 255, b = 255;

  bool operator==(const RichStyle& o) const {
    return face == o.face && size == o.size && hasColor == o.hasColor && r == o.r && g == o.g && b == o.b;
  }
};

struct RichRun {
  std::string text;         // UTF-8, references already decoded
  RichStyle style;
  bool lineBreak = false;   // a <br>: text is empty
};

struct RichMarkup {
  std::vector<RichRun> runs;
  std::vector<std::string> warnings;

  // The text without markup; line breaks become '\n'.
  std::string plainText() const;
};

RichMarkup parseRichMarkup(const std::string& markup);

}  // namespace engine
