#pragma once
// A request's form as the client writes it: "name=value&" pairs, values percent-encoded, lists as
// "name[]=v" and maps as "name[][id]=k&name[][num]=v". Parsing is strict: a pair without "=", an
// empty name or a broken "%" escape makes the whole form malformed, and the request is refused.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zyn_server {

class Form {
 public:
  // False (with the reason) when the text is not a well-formed form.
  [[nodiscard]] bool parse(const std::string& text, std::string& error);

  bool has(const std::string& name) const { return fields_.count(name) > 0; }
  // The first value of a plain field; empty when absent.
  const std::string& field(const std::string& name) const;
  // A plain field holding a decimal integer (optionally negative); false when absent or not one.
  [[nodiscard]] bool integer(const std::string& name, int& out) const;
  // The values of "name[]" in order.
  const std::vector<std::string>& list(const std::string& name) const;
  // The (id, num) pairs of "name[][id]" / "name[][num]" in order; an id without its num gets "".
  std::vector<std::pair<std::string, std::string>> pairs(const std::string& name) const;

  [[nodiscard]] static bool decode(const std::string& in, std::string& out);

 private:
  std::map<std::string, std::string> fields_;
  std::map<std::string, std::vector<std::string>> lists_;
  std::map<std::string, std::vector<std::string>> ids_, nums_;
};

}  // namespace zyn_server
