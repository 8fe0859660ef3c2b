/*
 * Parses small markup strings and checks the styled runs, the plain text and the number of
 * warnings, without needing a scene or fonts.
 */
#include "engine/ui/RichMarkup.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RichMarkupTest, FontsNestAndRestore) {
  // Each font tag starts a run with its own attributes laid over the outer style, and its closing
  // tag brings the outer style back. Two nested fonts thus cut this text into five runs.
  RichMarkup m = parseRichMarkup(
      "Take <font color=\"#FF0000\" size=\"22\">Guan <font face=\"font_border\">Yu</font>!</font> now");
  ASSERT_EQ(m.runs.size(), 5u);
  EXPECT_EQ(m.runs[0].text, "Take ");
  EXPECT_FALSE(m.runs[0].style.hasColor);
  EXPECT_EQ(m.runs[1].text, "Guan ");
  EXPECT_TRUE(m.runs[1].style.hasColor);
  EXPECT_EQ(m.runs[1].style.r, 255);
  EXPECT_EQ(m.runs[1].style.g, 0);
  EXPECT_EQ(m.runs[1].style.size, 22);
  EXPECT_EQ(m.runs[2].text, "Yu");
  EXPECT_EQ(m.runs[2].style.face, "font_border");
  EXPECT_EQ(m.runs[2].style.size, 22);  // inherited from the outer font
  EXPECT_EQ(m.runs[3].text, "!");
  EXPECT_EQ(m.runs[3].style.face, "");
  EXPECT_EQ(m.runs[4].text, " now");
  EXPECT_FALSE(m.runs[4].style.hasColor);
  EXPECT_TRUE(m.warnings.empty());
  EXPECT_EQ(m.plainText(), "Take Guan Yu! now");
}

TEST(RichMarkupTest, BreaksReferencesAndOddInput) {
  // Unknown tags are dropped with a warning each, so <b> and </b> count 2, while their text stays.
  // A colour not in hex form warns once. Input that never forms a tag or a known reference, such
  // as a lone "<", an unclosed quote or "&amp" without its semicolon, stays as text and gives no
  // warning.
  struct Case {
    const char* markup;
    const char* plain;
    size_t warnings;
  };
  const Case cases[] = {
      {"one<br>two<br/>three", "one\ntwo\nthree", 0},
      {"a &lt;b&gt; &amp; &quot;c&quot;&nbsp;d", "a <b> & \"c\" d", 0},
      {"3 < 4 and 5 > 2", "3 < 4 and 5 > 2", 0},
      {"x <b>bold</b> y", "x bold y", 2},
      {"</font>stray", "stray", 1},
      {"<font color=\"red\">c</font>", "c", 1},
      {"<font color='#00ff00'>unclosed", "unclosed", 0},
      {"<font color=\"#00ff00>broken", "<font color=\"#00ff00>broken", 0},
      {"&unknown; &amp", "&unknown; &amp", 0},
      {"", "", 0},
  };
  for (const auto& c : cases) {
    RichMarkup m = parseRichMarkup(c.markup);
    EXPECT_EQ(m.plainText(), c.plain) << c.markup;
    EXPECT_EQ(m.warnings.size(), c.warnings) << c.markup;
  }
}

}  // namespace
}  // namespace engine
