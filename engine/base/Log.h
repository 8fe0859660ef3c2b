#pragma once
// The engine's log: printf-style lines without levels, plus an error line for failed assertions.
// Every line goes to stderr and to every listener (tests capture lines through a listener).

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Error };

using LogListener = std::function<void(const std::string& line)>;
using LogEntryListener = std::function<void(LogLevel level, const std::string& line)>;

// Writes one formatted line. A trailing newline in the format is not doubled.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Same, for the error level (used by the assertion convention).
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes an already formatted line.
void logLine(const std::string& line);

// Listeners are called on the thread that logs; keep them cheap. Returns an id for removal.
int addLogListener(LogListener listener);
// Same, with the level of each line.
int addLogEntryListener(LogEntryListener listener);
void removeLogListener(int id);
// When false, lines go only to listeners (tests keep their output quiet). Default true.
void setLogToStderr(bool enabled);

// The assertion convention: writes "Assert failed: <message>" and the line
// "<file> function:<function> line:<line>" at the error level; execution continues.
void assertFailed(const char* message, const char* file, const char* function, int line);

}  // namespace engine

// One-line failure check: when `cond` does not hold, writes the assert-failed lines (the message, then
// the file, function and line of the check) and returns from the calling function, with the value
// given after the message when there is one.
//   ENGINE_CHECK(child, "child must not be null");
//   ENGINE_CHECK(scene != nullptr, "the scene should not be null", false);
#define ENGINE_CHECK(cond, msg, ...) ENGINE_CHECK_AT(cond, msg, __FILE__, __func__, __LINE__, __VA_ARGS__)

// ENGINE_CHECK with the place written out, for checks whose log names a place of their own.
#define ENGINE_CHECK_AT(cond, msg, file, function, line, ...)    \
  do {                                                           \
    if (!(cond)) {                                               \
      ::engine::assertFailed((msg), (file), (function), (line)); \
      return __VA_ARGS__;                                        \
    }                                                            \
  } while (0)

#define ENGINE_ASSERT(cond, msg)                                            \
  do {                                                                      \
    if (!(cond)) ::engine::assertFailed((msg), __FILE__, __func__, __LINE__); \
  } while (0)
