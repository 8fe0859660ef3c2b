#pragma once
// One XML table of res-src/xml: its rows (the root element's children; for a file without a
// wrapper element, the top-level elements), each with its attributes and its child elements'
// attributes.

#include <map>
#include <string>
#include <vector>

namespace zyn_server {

class XmlTable {
 public:
  using Attributes = std::map<std::string, std::string>;
  struct Row {
    Attributes attributes;
    std::vector<Attributes> items;
    // An attribute as text or integer; empty or 0 when absent.
    std::string text(const std::string& name) const;
    int integer(const std::string& name) const;
  };

  const std::vector<Row>& rows() const { return rows_; }
  // The first row whose attribute has the value; null when none has it.
  const Row* find(const std::string& attribute, int value) const;

  // False when the file is missing or not well-formed.
  [[nodiscard]] bool load(const std::string& path);

 private:
  std::vector<Row> rows_;
};

}  // namespace zyn_server
