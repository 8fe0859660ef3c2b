/*
 * Turns property-list XML into a tree of PlistValue and converts its values on request. parse()
 * takes the first element under the plist element and hands it to readValue(), which calls itself
 * for nested dictionaries and arrays; one unsupported element fails the whole parse. The accessors
 * convert between types where they can and otherwise return the fallback. parseNumbers() works
 * apart from the tree and serves the point, size and rectangle strings.
 */
#include "engine/scene/PlistReader.h"

#include <cstdlib>
#include <cstring>
#include <tinyxml2.h>

namespace engine {
namespace {

bool readValue(const tinyxml2::XMLElement* e, PlistValue& out, int depth) {
  // Bounds the recursion: the top value is at depth 0, so a value at depth 65 fails the parse.
  if (depth > 64) return false;
  const char* name = e->Name();
  if (std::strcmp(name, "dict") == 0) {
    out.type = PlistValue::Type::Dict;
    for (const tinyxml2::XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
      if (std::strcmp(k->Name(), "key") != 0) return false;
      const tinyxml2::XMLElement* v = k->NextSiblingElement();
      if (!v) return false;
      PlistValue value;
      if (!readValue(v, value, depth + 1)) return false;
      out.dict[k->GetText() ? k->GetText() : ""] = std::move(value);
      // Move to the value, so that the loop's own step lands on the next key. A repeated key keeps
      // its last value.
      k = v;
    }
    return true;
  }
  if (std::strcmp(name, "array") == 0) {
    out.type = PlistValue::Type::Array;
    for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
      PlistValue value;
      if (!readValue(c, value, depth + 1)) return false;
      out.array.push_back(std::move(value));
    }
    return true;
  }
  const char* text = e->GetText() ? e->GetText() : "";
  if (std::strcmp(name, "string") == 0) {
    out.type = PlistValue::Type::String;
    out.text = text;
    return true;
  }
  if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0) {
    out.type = name[0] == 'i' ? PlistValue::Type::Integer : PlistValue::Type::Real;
    out.text = text;
    char* end = nullptr;
    out.number = std::strtod(text, &end);
    // Empty or non-numeric text fails the parse, while trailing characters pass: "12px" reads as
    // 12.
    return end != text;
  }
  if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
    out.type = PlistValue::Type::Bool;
    out.flag = name[0] == 't';
    return true;
  }
  return false;
}

}  // namespace

const PlistValue* PlistValue::find(const std::string& key) const {
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : &it->second;
}

std::string PlistValue::asString(const std::string& fallback) const {
  return type == Type::String || type == Type::Integer || type == Type::Real ? text : fallback;
}

double PlistValue::asNumber(double fallback) const {
  if (type == Type::Integer || type == Type::Real) return number;
  if (type == Type::String) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Text that does not start with a number falls through to the fallback.
    if (end != text.c_str()) return v;
  }
  if (type == Type::Bool) return flag ? 1 : 0;
  return fallback;
}

bool PlistValue::asBool(bool fallback) const {
  if (type == Type::Bool) return flag;
  if (type == Type::Integer || type == Type::Real) return number != 0;
  // Other text, such as "yes", gives false and not the fallback.
  if (type == Type::String) return text == "true" || text == "1";
  return fallback;
}

bool PlistReader::parse(const std::string& xml, PlistValue& root, std::string& error) {
  tinyxml2::XMLDocument doc;
  if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
    error = "not well-formed XML";
    return false;
  }
  const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
  const tinyxml2::XMLElement* top = plist ? plist->FirstChildElement() : nullptr;
  if (!top) {
    error = "no <plist> element";
    return false;
  }
  // Clears values left from an earlier parse, since readValue() adds to the containers it is
  // given.
  root = PlistValue();
  if (!readValue(top, root, 0)) {
    error = "unexpected element in the property list";
    return false;
  }
  return true;
}

bool PlistReader::parseNumbers(const std::string& text, float* out, size_t count) {
  size_t n = 0;
  const char* p = text.c_str();
  while (*p && n < count) {
    // Braces, commas and spaces are skipped, so "{{1,2},{3,4}}" yields 1, 2, 3, 4. A sign or dot
    // that starts no number fails at once, and numbers past count are ignored.
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
      char* end = nullptr;
      double v = std::strtod(p, &end);
      if (end == p) return false;
      out[n++] = static_cast<float>(v);
      p = end;
    } else {
      ++p;
    }
  }
  return n == count;
}

bool PlistReader::parsePoint(const std::string& text, Point& out) {
  // Parsed into a local array so that out keeps its value on failure; parseNumbers() may have
  // written some numbers by then.
  float v[2];
  if (!parseNumbers(text, v, 2)) return false;
  out = Point(v[0], v[1]);
  return true;
}

bool PlistReader::parseSize(const std::string& text, Size& out) {
  float v[2];
  if (!parseNumbers(text, v, 2)) return false;
  out = Size(v[0], v[1]);
  return true;
}

bool PlistReader::parseRect(const std::string& text, Rect& out) {
  float v[4];
  if (!parseNumbers(text, v, 4)) return false;
  out = Rect(v[0], v[1], v[2], v[3]);
  return true;
}

}  // namespace engine
