#pragma once
// Reads the property-list XML subset used by sprite sheets and particle files:
// <plist><dict> with <key> followed by <dict>, <array>, <string>, <integer>, <real>, <true/> or <false/>.

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct PlistValue {
  enum class Type { None, Dict, Array, String, Integer, Real, Bool };
  Type type = Type::None;
  std::string text;
  double number = 0;
  bool flag = false;
  std::map<std::string, PlistValue> dict;
  std::vector<PlistValue> array;

  const PlistValue* find(const std::string& key) const;
  std::string asString(const std::string& fallback = "") const;
  double asNumber(double fallback = 0) const;
  bool asBool(bool fallback = false) const;
};

class PlistReader {
 public:
  // Parses the document; false with a reason when it is not a property list.
  [[nodiscard]] static bool parse(const std::string& xml, PlistValue& root, std::string& error);
  // "{x,y}" and "{w,h}" and "{{x,y},{w,h}}": the numbers in order. False when fewer than `count`.
  [[nodiscard]] static bool parseNumbers(const std::string& text, float* out, size_t count);
  [[nodiscard]] static bool parsePoint(const std::string& text, Point& out);
  [[nodiscard]] static bool parseSize(const std::string& text, Size& out);
  [[nodiscard]] static bool parseRect(const std::string& text, Rect& out);
};

}  // namespace engine
