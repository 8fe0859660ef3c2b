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

// A place in the source, taken where it is written by ENGINE_HERE.
struct SourcePlace {
  const char* file;
  const char* function;
  int line;
};

// The assertion convention: writes "Assert failed: <message>" and the line
// "<file> function:<function> line:<line>" at the error level; execution continues. The file is
// written relative to the source tree ("src/core/Record/Hero.cpp").
void assertFailed(const char* message, const SourcePlace& place);
// The line of a lookup that found nothing where something must be: "<kind> <name> not found
// (<file> function:<function> line:<line>)", such as a widget a layout lacks or an identifier its
// table does not hold.
void logNotFound(const char* kind, const std::string& name, const SourcePlace& place);
void logNotFound(const char* kind, int id, const SourcePlace& place);

}  // namespace engine

// The place where this is written: its file, function and line.
#define ENGINE_HERE (::engine::SourcePlace{__FILE__, __func__, __LINE__})

// One-line failure check: when `cond` does not hold, writes the assert-failed lines (the message, then
// the file, function and line of the check) and returns from the calling function, with the value
// given after the message when there is one.
//   ENGINE_CHECK(child, "child must not be null");
//   ENGINE_CHECK(scene != nullptr, "the scene should not be null", false);
#define ENGINE_CHECK(cond, msg, ...)                 \
  do {                                                \
    if (!(cond)) {                                    \
      ::engine::assertFailed((msg), ENGINE_HERE);     \
      return __VA_ARGS__;                             \
    }                                                 \
  } while (0)

// When `found` is null (or false): writes the not-found line naming the kind and the name or
// identifier looked up, and returns from the calling function as ENGINE_CHECK does.
//   ENGINE_FOUND(list, "widget", "lst_msg");
//   ENGINE_FOUND(row, "hero", heroId, false);
#define ENGINE_FOUND(found, kind, name, ...)                          \
  do {                                                                \
    if (!(found)) {                                                   \
      ::engine::logNotFound((kind), (name), ENGINE_HERE);             \
      return __VA_ARGS__;                                             \
    }                                                                 \
  } while (0)

// ENGINE_CHECK without the return: execution goes on.
#define ENGINE_ASSERT(cond, msg)                               \
  do {                                                         \
    if (!(cond)) ::engine::assertFailed((msg), ENGINE_HERE);   \
  } while (0)
