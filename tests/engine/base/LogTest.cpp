#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace {

struct Captured {
  std::vector<std::pair<engine::LogLevel, std::string>> lines;
  int id = 0;
  Captured() {
    engine::setLogToStderr(false);
    id = engine::addLogEntryListener(
        [this](engine::LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
  }
  ~Captured() {
    engine::removeLogListener(id);
    engine::setLogToStderr(true);
  }
};

constexpr int kCheckLine = __LINE__ + 2;
int half(int n) {
  ENGINE_CHECK(n % 2 == 0, "an odd number", -1);
  return n / 2;
}

constexpr int kAssertLine = __LINE__ + 2;
int clamped(int n) {
  ENGINE_ASSERT(n >= 0, "a negative number");
  return n < 0 ? 0 : n;
}

constexpr int kWidgetLine = __LINE__ + 2;
bool show(const int* widget) {
  ENGINE_FOUND(widget, "widget", "lst_msg", false);
  return true;
}

constexpr int kRowLine = __LINE__ + 2;
void describe(const int* row, int heroId, int& described) {
  ENGINE_FOUND(row, "hero", heroId);
  ++described;
}

}  // namespace

// A failed check writes its message, then the place where the check stands: the file from the top of
// the source tree, the function and the line, at the error level.
TEST(FailureCheck, NamesTheFileFunctionAndLineWhereItStands) {
  Captured log;
  EXPECT_EQ(half(4), 2);
  EXPECT_TRUE(log.lines.empty());

  EXPECT_EQ(half(3), -1);  // the check returns its value
  EXPECT_EQ(clamped(-5), 0);  // the assertion goes on
  const std::vector<std::pair<engine::LogLevel, std::string>> expected = {
      {engine::LogLevel::Info, "Assert failed: an odd number"},
      {engine::LogLevel::Error,
       "tests/engine/base/LogTest.cpp function:half line:" + std::to_string(kCheckLine)},
      {engine::LogLevel::Info, "Assert failed: a negative number"},
      {engine::LogLevel::Error,
       "tests/engine/base/LogTest.cpp function:clamped line:" + std::to_string(kAssertLine)},
  };
  EXPECT_EQ(log.lines, expected);
}

// A lookup that found nothing writes one line naming what was looked up and where, then returns.
TEST(FailureCheck, ALookupThatFoundNothingNamesItAndItsPlace) {
  Captured log;
  const int thing = 1;
  int described = 0;
  EXPECT_TRUE(show(&thing));
  describe(&thing, 28, described);
  EXPECT_TRUE(log.lines.empty());

  EXPECT_FALSE(show(nullptr));
  describe(nullptr, 28, described);
  EXPECT_EQ(described, 1);
  const std::vector<std::pair<engine::LogLevel, std::string>> expected = {
      {engine::LogLevel::Info, "widget lst_msg not found (tests/engine/base/LogTest.cpp function:show line:" +
                                   std::to_string(kWidgetLine) + ")"},
      {engine::LogLevel::Info, "hero 28 not found (tests/engine/base/LogTest.cpp function:describe line:" +
                                   std::to_string(kRowLine) + ")"},
  };
  EXPECT_EQ(log.lines, expected);
}
