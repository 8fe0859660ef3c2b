#include "core/Common/TextFormat.h"

#include <cctype>
#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

#include "engine/base/Log.h"

namespace {

// One log line per pattern whose marks and arguments do not match: a text that reads wrong on the
// screen is named once in the log, however often it is drawn. The patterns are the game's own texts
// (never the arguments, which may hold what a player typed).
void reportMismatch(const std::string& pattern, size_t marks, size_t filled, size_t args) {
  static std::mutex lock;
  static std::set<std::string> reported;
  std::lock_guard<std::mutex> guard(lock);
  if (reported.size() >= 200 || !reported.insert(pattern).second) return;
  engine::log("text format \"%s\": %zu of its %zu marks filled from %zu arguments", pattern.c_str(), filled, marks,
              args);
}

}  // namespace

std::string TextFormat::format(const std::string& pattern, std::initializer_list<Arg> args) {
  const std::vector<Arg> list(args);
  size_t next = 0;
  size_t marks = 0;  // conversions the formatter knows, filled or not
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c != '%' || i + 1 >= pattern.size()) {
      out += c;
      continue;
    }
    const char k = pattern[i + 1];
    if (k == '%') {
      out += '%';
      ++i;
      continue;
    }
    const Arg* arg = next < list.size() ? &list[next] : nullptr;
    const bool zeroPadded = k == '0' && i + 3 < pattern.size() && pattern[i + 2] >= '1' && pattern[i + 2] <= '9' &&
                            pattern[i + 3] == 'd';
    const bool fixedPoint = k == '.' && i + 3 < pattern.size() &&
                            std::isdigit(static_cast<unsigned char>(pattern[i + 2])) && pattern[i + 3] == 'f';
    if (k == 'd' || k == 's' || zeroPadded || fixedPoint) ++marks;
    if (k == 'd' && arg && arg->kind == Arg::Kind::Int) {
      out += std::to_string(arg->i);
      ++next;
      ++i;
      continue;
    }
    // "%0Nd": zero-padded to one digit of width ("s_cj%02d.png").
    if (k == '0' && i + 3 < pattern.size() && pattern[i + 2] >= '1' && pattern[i + 2] <= '9' &&
        pattern[i + 3] == 'd' && arg && arg->kind == Arg::Kind::Int) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%0*lld", pattern[i + 2] - '0', arg->i);
      out += buf;
      ++next;
      i += 3;
      continue;
    }
    if (k == 's' && arg && arg->kind == Arg::Kind::Text) {
      out += arg->s;
      ++next;
      ++i;
      continue;
    }
    // "%.Nf" with one precision digit.
    if (k == '.' && i + 3 < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i + 2])) &&
        pattern[i + 3] == 'f' && arg && arg->kind == Arg::Kind::Double) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.*f", pattern[i + 2] - '0', arg->d);
      out += buf;
      ++next;
      i += 3;
      continue;
    }
    out += c;  // written literally; the following characters follow as plain text
  }
  if (next != marks || next != list.size()) reportMismatch(pattern, marks, next, list.size());
  return out;
}
