/*
 * Copies an XML file's attributes into string maps, so nothing of the tinyxml2 document is needed
 * once load() returns. The lookups work on those copied rows: find() and integer() both go through
 * text(), so an absent attribute counts as an empty string in either.
 */
#include "tools/server/XmlTable.h"

#include <tinyxml2.h>

#include <cstdlib>

namespace zyn_server {

namespace {
XmlTable::Attributes attributesOf(const tinyxml2::XMLElement* e) {
  XmlTable::Attributes out;
  for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) out[a->Name()] = a->Value();
  return out;
}
}  // namespace

std::string XmlTable::Row::text(const std::string& name) const {
  auto it = attributes.find(name);
  return it == attributes.end() ? std::string() : it->second;
}

int XmlTable::Row::integer(const std::string& name) const {
  // Text that doesn't start with a number gives 0, just like an absent attribute, and parsing
  // stops at the first other character: "12a" gives 12.
  return static_cast<int>(std::strtol(text(name).c_str(), nullptr, 10));
}

const XmlTable::Row* XmlTable::find(const std::string& attribute, int value) const {
  // The comparison is between texts, not numbers: a stored "07" does not match the value 7.
  const std::string wanted = std::to_string(value);
  for (const Row& r : rows_) {
    if (r.text(attribute) == wanted) return &r;
  }
  return nullptr;
}

bool XmlTable::load(const std::string& path) {
  tinyxml2::XMLDocument doc;
  // Returning before the rows are cleared keeps the previously loaded table when a later load
  // fails.
  if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) return false;
  rows_.clear();
  const tinyxml2::XMLElement* first = doc.FirstChildElement();
  // A single top-level element without attributes is a wrapper; otherwise the top level is the rows.
  const bool wrapped = first && !first->NextSiblingElement() && !first->FirstAttribute();
  for (const tinyxml2::XMLElement* e = wrapped ? first->FirstChildElement() : first; e; e = e->NextSiblingElement()) {
    Row row;
    row.attributes = attributesOf(e);
    for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
      row.items.push_back(attributesOf(c));
    rows_.push_back(std::move(row));
  }
  return true;
}

}  // namespace zyn_server
