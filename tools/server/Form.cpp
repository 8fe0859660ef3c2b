/*
 * Splits a URL-encoded form into plain fields, lists, and the id and num halves of paired lists.
 * parse cuts the text at "&" and "=", decodes both parts and sorts each pair by the ending of its
 * name; the readers then look in one of these stores. When parse fails, the pairs before the fault
 * stay stored, so the form is for use only after it returned true.
 */
#include "tools/server/Form.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace zyn_server {

namespace {
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool endsWith(const std::string& s, const std::string& tail) {
  // The strict ">" demands a name before the tail: a bare "[]" is kept as a plain field.
  return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

bool Form::decode(const std::string& in, std::string& out) {
  out.clear();
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '%') {
      // Both digits must be there: "%4" at the end fails, while "%41" gives 4 * 16 + 1 = 65, the
      // letter "A".
      if (i + 2 >= in.size()) return false;
      const int hi = hexValue(in[i + 1]), lo = hexValue(in[i + 2]);
      if (hi < 0 || lo < 0) return false;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (c == '+') {
      out += ' ';
    } else {
      out += c;
    }
  }
  return true;
}

bool Form::parse(const std::string& text, std::string& error) {
  fields_.clear();
  lists_.clear();
  ids_.clear();
  nums_.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    const std::string pair = text.substr(start, end - start);
    start = end + 1;
    if (pair.empty()) continue;  // the trailing "&", or "&&"
    const size_t eq = pair.find('=');
    if (eq == std::string::npos) {
      error = "a form pair without \"=\"";
      return false;
    }
    std::string name, value;
    // Decoded only after the split, so an escaped "&" or "=" stays part of the value. The first
    // "=" divides the pair: "a=b=c" has the value "b=c".
    if (!decode(pair.substr(0, eq), name) || !decode(pair.substr(eq + 1), value)) {
      error = "a broken \"%\" escape in the form";
      return false;
    }
    if (name.empty()) {
      error = "a form pair without a name";
      return false;
    }
    // "cards[][id]=7" loses the 6 characters of its tail and adds "7" to the ids of "cards".
    if (endsWith(name, "[][id]"))
      ids_[name.substr(0, name.size() - 6)].push_back(value);
    else if (endsWith(name, "[][num]"))
      nums_[name.substr(0, name.size() - 7)].push_back(value);
    else if (endsWith(name, "[]"))
      lists_[name.substr(0, name.size() - 2)].push_back(value);
    else
      fields_.emplace(name, value);  // a repeated name keeps its first value
  }
  return true;
}

const std::string& Form::field(const std::string& name) const {
  static const std::string kEmpty;
  auto it = fields_.find(name);
  return it == fields_.end() ? kEmpty : it->second;
}

bool Form::integer(const std::string& name, int& out) const {
  auto it = fields_.find(name);
  if (it == fields_.end() || it->second.empty()) return false;
  const std::string& t = it->second;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it, so an old error would refuse a good
  // number.
  errno = 0;
  const long v = std::strtol(t.c_str(), &end, 10);
  // strtol would accept a leading space or plus by itself. On any refusal out keeps its former
  // value.
  if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX || t[0] == ' ' || t[0] == '+') return false;
  out = static_cast<int>(v);
  return true;
}

const std::vector<std::string>& Form::list(const std::string& name) const {
  static const std::vector<std::string> kEmpty;
  auto it = lists_.find(name);
  return it == lists_.end() ? kEmpty : it->second;
}

std::vector<std::pair<std::string, std::string>> Form::pairs(const std::string& name) const {
  std::vector<std::pair<std::string, std::string>> out;
  auto ids = ids_.find(name);
  if (ids == ids_.end()) return out;
  auto nums = nums_.find(name);
  // Ids and nums are matched by their order: ids 7, 9 with the single num 2 give (7, "2") and (9,
  // ""). Nums beyond the last id are dropped.
  for (size_t i = 0; i < ids->second.size(); ++i) {
    const bool hasNum = nums != nums_.end() && i < nums->second.size();
    out.emplace_back(ids->second[i], hasNum ? nums->second[i] : std::string());
  }
  return out;
}

}  // namespace zyn_server
