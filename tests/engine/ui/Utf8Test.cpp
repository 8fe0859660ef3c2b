/*
 * Checks that UTF-8 text is counted, cut, split and decoded by whole characters, and that
 * malformed bytes count one by one instead of failing.
 */
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Utf8Case {
  const char* label;
  std::string text;
  size_t length;
  size_t cutTo;
  std::string cut;
};

TEST(Utf8Test, CountsAndCutsOnCharacterBoundaries) {
  const std::string han = "\xE5\x90\x8D";          // 名, 3 bytes
  const std::string emoji = "\xF0\x9F\x98\x80";    // U+1F600, 4 bytes
  // In "mixed", a cut to 3 keeps 1 + 3 + 4 = 8 bytes and drops only the "b".
  const Utf8Case cases[] = {
      {"ascii", "hello", 5, 3, "hel"},
      {"cjk", han + han + han, 3, 2, han + han},
      {"mixed", "a" + han + emoji + "b", 4, 3, "a" + han + emoji},
      {"cut longer than text", "ab", 2, 10, "ab"},
      {"empty", "", 0, 3, ""},
      {"truncated lead byte counts alone", "a\xE5\x90", 3, 2, "a\xE5"},
      {"stray continuation bytes", "\x80\x80z", 3, 1, "\x80"},
      {"overlong encoding is not one char", "\xC0\xAF", 2, 1, "\xC0"},
      {"surrogate is not one char", "\xED\xA0\x80", 3, 1, "\xED"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8::length(c.text), c.length) << c.label;
    EXPECT_EQ(utf8::cut(c.text, c.cutTo), c.cut) << c.label;
  }
}

TEST(Utf8Test, SplitAndDecode) {
  const std::string text = "a\xE5\x90\x8D\xF0\x9F\x98\x80";
  auto parts = utf8::split(text);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[1], "\xE5\x90\x8D");
  // The second argument is a byte offset: the CJK character starts at 1 and, being 3 bytes long,
  // puts the emoji at 4.
  EXPECT_EQ(utf8::decode(text, 1), U'\u540D');
  EXPECT_EQ(utf8::decode(text, 4), U'\U0001F600');
  // A byte that starts no valid character decodes to its own value.
  EXPECT_EQ(utf8::decode("\xFF", 0), 0xFFu);
}

}  // namespace
}  // namespace engine
