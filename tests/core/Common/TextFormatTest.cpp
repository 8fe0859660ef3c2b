// Texts from the string table formatted with typed arguments: what matches is substituted, what
// does not is written as it stands.
#include <gtest/gtest.h>

#include "core/Common/TextFormat.h"
#include "engine/testing/LogCapture.h"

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

// A pattern that its arguments do not fill is named in the log, once however often it is formatted;
// one that they fill is not.
TEST(TextFormatTest, AMismatchIsLoggedOncePerPattern) {
  engine::testing::LogCapture log;
  (void)TextFormat::format("Found %d players", {12});
  (void)TextFormat::format("%d%% done", {12});
  for (int i = 0; i < 3; ++i) (void)TextFormat::format("Life%d and %s", {6});
  (void)TextFormat::format("Price: %d", {6, 7});
  std::vector<std::string> faults;
  for (const std::string& line : log.lines())
    if (line.rfind("text format ", 0) == 0) faults.push_back(line);
  EXPECT_EQ(faults, (std::vector<std::string>{"text format \"Life%d and %s\": 1 of its 2 marks filled from 1 arguments",
                                              "text format \"Price: %d\": 1 of its 1 marks filled from 2 arguments"}));
}

}  // namespace
