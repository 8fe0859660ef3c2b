// Texts from the string table formatted with typed arguments: what matches is substituted, what
// does not is written as it stands.
#include <gtest/gtest.h>

#include "Common/TextFormat.h"

namespace {

TEST(TextFormatTest, SubstitutesMatchingConversionsAndKeepsTheRest) {
  const struct {
    const char* pattern;
    std::string expected;
  } cases[] = {
      {"Found %d players, level %d", "Found 12 players, level 30"},
      {"%d%% done", "12% done"},
      {"%s wins", "%s wins"},              // an int where a text is asked: literal, then the rest
      {"%n%d", "%n12"},                    // %n is never honoured
      {"%d %d %d", "12 30 %d"},            // a missing argument
      {"tail %", "tail %"},
      {"%x and %d", "%x and 12"},          // unknown conversions stay
      {"s_cj%02d.png %03d", "s_cj12.png 030"},  // zero-padded to one digit of width
      {"%00d %012d", "%00d %012d"},        // a width of 0 or of two digits stays literal
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TextFormat::format(c.pattern, {12, 30}), c.expected) << c.pattern;
}

TEST(TextFormatTest, TextsAndFixedPoint) {
  EXPECT_EQ(TextFormat::format("%s got %d x %s", {"Zhao", 3, std::string("jade")}), "Zhao got 3 x jade");
  EXPECT_EQ(TextFormat::format("%.2f%%", {12.345}), "12.35%");
  EXPECT_EQ(TextFormat::format("%.2f", {7}), "%.2f");
  EXPECT_EQ(TextFormat::format("s_cj%02d.png", {7}), "s_cj07.png");
  EXPECT_EQ(TextFormat::format("%02d", {"7"}), "%02d");  // a text where a number is asked
  EXPECT_EQ(TextFormat::format("%s", {"100%d"}), "100%d");  // argument text is not read as a pattern
}

}  // namespace
