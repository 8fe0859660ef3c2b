/*
 * Fills printf-like placeholders from a list of typed arguments in one pass, left to right. A
 * placeholder uses up the next argument only when the kinds match; otherwise it stays in the text
 * and that argument waits for a later placeholder.
 */
#include "Common/TextFormat.h"

#include <cctype>
#include <cstdio>
#include <vector>

std::string TextFormat::format(const std::string& pattern, std::initializer_list<Arg> args) {
  const std::vector<Arg> list(args);
  size_t next = 0;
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
    if (k == 'd' && arg && arg->kind == Arg::Kind::Int) {
      out += std::to_string(arg->i);
      ++next;
      ++i;
      continue;
    }
    // "%0Nd": zero-padded to one digit of width ("s_cj%02d.png").
    if (k == '0' && i + 3 < pattern.size() && pattern[i + 2] >= '1' && pattern[i + 2] <= '9' &&
        pattern[i + 3] == 'd' && arg && arg->kind == Arg::Kind::Int) {
      // "%02d" turns 7 into "07" and leaves 123 as "123".
      char buf[32];
      std::snprintf(buf, sizeof buf, "%0*lld", pattern[i + 2] - '0', arg->i);
      out += buf;
      ++next;
      // Skips three characters, and the loop's own ++i passes the fourth.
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
    // Reached by an unknown placeholder, or by one whose argument is missing or of another kind:
    // "%d" without arguments stays "%d".
    out += c;  // written literally; the following characters follow as plain text
  }
  return out;
}
