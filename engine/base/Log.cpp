/*
 * Turns printf-style messages into single lines and hands them to stderr and to the registered
 * listeners. The public writers end in emit(), which copies the listeners and the stderr switch
 * out of one mutex-guarded state, then does the output without holding the lock. The assertion and
 * not-found helpers build on log() and logError(), after cutting the build machine's path down to
 * a path inside the source tree.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, LogEntryListener> listeners;
  int nextId = 1;
  bool toStderr = true;
};

LogState& state() {
  static LogState* s = new LogState();  // never destroyed: logging may happen during static teardown
  return *s;
}

// Measures first, then writes. Measuring consumes a va_list, so it works on a copy and leaves args
// for the second call. An empty result or a formatting error (n of 0 or less) gives an empty
// string.
std::string vformat(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  // The extra byte is for the terminator that vsnprintf writes, and resize() drops it again. "hp
  // %d" with 42 gives n = 5, a buffer of 6 and a string of 5.
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(&out[0], out.size(), format, args);
  out.resize(static_cast<size_t>(n));
  return out;
}

void emit(std::string line, bool error) {
  while (!line.empty() && line.back() == '\n') line.pop_back();
  // Listeners run from a copy, after the lock is gone, so one that adds or removes listeners does
  // not deadlock on the mutex.
  std::vector<LogEntryListener> listeners;
  bool toStderr;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    toStderr = state().toStderr;
    for (auto& kv : state().listeners) listeners.push_back(kv.second);
  }
  if (toStderr) std::fprintf(stderr, "%s%s\n", error ? "E/ " : "", line.c_str());
  const LogLevel level = error ? LogLevel::Error : LogLevel::Info;
  for (auto& l : listeners) l(level, line);
}

}  // namespace

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string line = vformat(format, args);
  va_end(args);
  emit(std::move(line), false);
}

void logError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string line = vformat(format, args);
  va_end(args);
  emit(std::move(line), true);
}

void logLine(const std::string& line) { emit(line, false); }

int addLogListener(LogListener listener) {
  return addLogEntryListener([fn = std::move(listener)](LogLevel, const std::string& line) { fn(line); });
}

int addLogEntryListener(LogEntryListener listener) {
  std::lock_guard<std::mutex> lock(state().mutex);
  // Ids count up from 1 and are not reused after a removal. The map is ordered by id, so listeners
  // are called in the order they were added.
  int id = state().nextId++;
  state().listeners[id] = std::move(listener);
  return id;
}

void removeLogListener(int id) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().listeners.erase(id);
}

void setLogToStderr(bool enabled) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().toStderr = enabled;
}

namespace {

// A source file as the compiler named it (absolute, or relative to the build folder), written from
// the top of the source tree. Every file is named the same way as this one, whose place in the tree
// is known, so what comes before that place in this file's name is the tree's root.
std::string treePath(const char* file) {
  // Worked out once, on first use. If this file is named "/w/src/engine/base/Log.cpp", the root is
  // "/w/src/" and "/w/src/core/A.cpp" becomes "core/A.cpp". With an empty root, names pass through
  // unchanged.
  static const std::string root = [] {
    const std::string self = __FILE__;
    const std::string tail = "engine/base/Log.cpp";
    return self.size() >= tail.size() && self.compare(self.size() - tail.size(), tail.size(), tail) == 0
               ? self.substr(0, self.size() - tail.size())
               : std::string();
  }();
  std::string path = file ? file : "";
  if (!root.empty() && path.compare(0, root.size(), root) == 0) path.erase(0, root.size());
  return path;
}

}  // namespace

// Only the second line, with the place, has the Error level; the message itself goes out as Info.
void assertFailed(const char* message, const SourcePlace& place) {
  log("Assert failed: %s", message ? message : "");
  logError("%s function:%s line:%d", treePath(place.file).c_str(), place.function ? place.function : "",
           place.line);
}

void logNotFound(const char* kind, const std::string& name, const SourcePlace& place) {
  log("%s %s not found (%s function:%s line:%d)", kind ? kind : "", name.c_str(), treePath(place.file).c_str(),
      place.function ? place.function : "", place.line);
}

void logNotFound(const char* kind, int id, const SourcePlace& place) {
  logNotFound(kind, std::to_string(id), place);
}

}  // namespace engine
