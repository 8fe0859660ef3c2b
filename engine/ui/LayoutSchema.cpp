/*
 * Checks a parsed layout document against tables of permitted keys: one list shared by all widgets
 * and one for each widget type. validateLayout tests the top-level keys and the version, then
 * gives the root to validateWidget, which tests a widget's own keys before it recurses into the
 * children. The first failure writes a message with its JSON path into error, and each level
 * returns false at once, so the message from the deepest call survives unchanged.
 * isLayoutWidgetType reads the same type table, so both agree on which types exist.
 */
#include "engine/ui/LayoutSchema.h"

#include <initializer_list>
#include <map>
#include <set>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// The shape and range a value must have. Children only demands an array here; its elements are
// checked by the recursion in validateWidget. A new kind needs a case in both checkValue and
// describe, otherwise its values are refused with the generic text.
enum class Kind { String, Int, Number, Bool, Vec2, Color, Rect, Scale, Opacity, Percent, Children, Char };

struct Key {
  const char* name;
  Kind kind;
  // Read only for Kind::String. Empty means any string is accepted.
  std::vector<const char*> choices = {};  // for enumerated strings
};

const std::vector<Key>& commonKeys() {
  static const std::vector<Key> keys = {
      {"type", Kind::String},        {"name", Kind::String},     {"tag", Kind::Int},
      {"position", Kind::Vec2},      {"anchor", Kind::Vec2},     {"size", Kind::Vec2},
      {"z", Kind::Int},              {"visible", Kind::Bool},    {"touchEnabled", Kind::Bool},
      {"enabled", Kind::Bool},       {"bright", Kind::Bool},     {"scale", Kind::Scale},
      {"rotation", Kind::Number},    {"opacity", Kind::Opacity}, {"color", Kind::Color},
      {"flipX", Kind::Bool},         {"flipY", Kind::Bool},      {"children", Kind::Children},
  };
  return keys;
}

// Shared by Panel, PageView and ScrollView, so a key added here becomes legal in all three.
// typeKeys() copies this list when it is first called, so it must be constructed by then.
const std::vector<Key> kPanelKeys = {
    {"backgroundColor", Kind::Color}, {"backgroundOpacity", Kind::Opacity},
    {"backgroundImage", Kind::String}, {"scale9", Kind::Bool},
    {"capInsets", Kind::Rect},          {"clipping", Kind::Bool},
};

// Lets a type extend another list: ScrollView gets the 6 panel keys followed by its own 3.
std::vector<Key> join(std::initializer_list<std::vector<Key>> lists) {
  std::vector<Key> out;
  for (auto& l : lists) out.insert(out.end(), l.begin(), l.end());
  return out;
}

// Maps the exact, case-sensitive type name to the keys it permits beyond the common ones. Widget
// has an empty list but must still be present, since a missing entry means an unknown type.
const std::map<std::string, std::vector<Key>>& typeKeys() {
  static const std::map<std::string, std::vector<Key>> table = {
      {"Widget", {}},
      {"Panel", kPanelKeys},
      {"Button",
       {{"normal", Kind::String},
        {"pressed", Kind::String},
        {"disabled", Kind::String},
        {"scale9", Kind::Bool},
        {"capInsets", Kind::Rect},
        {"title", Kind::String},
        {"titleFont", Kind::String},
        {"titleFontSize", Kind::Number},
        {"titleColor", Kind::Color},
        {"pressedAction", Kind::Bool}}},
      {"Label",
       {{"text", Kind::String},
        {"font", Kind::String},
        {"fontSize", Kind::Number},
        {"area", Kind::Vec2},
        {"hAlign", Kind::String, {"left", "center", "right"}},
        {"vAlign", Kind::String, {"top", "center", "bottom"}}}},
      {"AtlasLabel",
       {{"text", Kind::String},
        {"charMap", Kind::String},
        {"itemWidth", Kind::Number},
        {"itemHeight", Kind::Number},
        {"startChar", Kind::Char}}},
      {"ImageView", {{"texture", Kind::String}, {"scale9", Kind::Bool}, {"capInsets", Kind::Rect}}},
      {"LoadingBar",
       {{"texture", Kind::String},
        {"percent", Kind::Percent},
        {"direction", Kind::String, {"left", "right"}},
        {"scale9", Kind::Bool},
        {"capInsets", Kind::Rect}}},
      {"ScrollView", join({kPanelKeys,
                           {{"direction", Kind::String, {"vertical", "horizontal", "both"}},
                            {"innerSize", Kind::Vec2},
                            {"bounce", Kind::Bool}}})},
      {"PageView", kPanelKeys},
      {"TextField",
       {{"text", Kind::String},
        {"placeholder", Kind::String},
        {"font", Kind::String},
        {"fontSize", Kind::Number},
        {"maxLength", Kind::Int},
        {"passwordMode", Kind::Bool}}},
  };
  return table;
}

// Integers and fractions both pass, so [10, 2.5] is a valid pair.
bool isVec(const json& v, size_t n) {
  if (!v.is_array() || v.size() != n) return false;
  for (auto& e : v) {
    if (!e.is_number()) return false;
  }
  return true;
}

// The integer test comes first because get would throw on a string. JSON writes 255.0 as a
// floating-point number, so it is refused although its value is in range.
bool isByteArray(const json& v, size_t n) {
  if (!v.is_array() || v.size() != n) return false;
  for (auto& e : v) {
    if (!e.is_number_integer() || e.get<long long>() < 0 || e.get<long long>() > 255) return false;
  }
  return true;
}

// Both bounds are inclusive.
bool isIntInRange(const json& v, long long lo, long long hi) {
  return v.is_number_integer() && v.get<long long>() >= lo && v.get<long long>() <= hi;
}

std::string describe(Kind kind) {
  switch (kind) {
    case Kind::String: return "expected a string";
    case Kind::Int: return "expected an integer";
    case Kind::Number: return "expected a number";
    case Kind::Bool: return "expected true or false";
    case Kind::Vec2: return "expected [number, number]";
    case Kind::Color: return "expected [r, g, b] with values 0-255";
    case Kind::Rect: return "expected [x, y, width, height]";
    case Kind::Scale: return "expected a number or [scaleX, scaleY]";
    case Kind::Opacity: return "expected an integer 0-255";
    case Kind::Percent: return "expected an integer 0-100";
    case Kind::Children: return "expected an array of widgets";
    case Kind::Char: return "expected a one-character string";
  }
  return "unexpected value";
}

bool checkValue(const Key& key, const json& v) {
  switch (key.kind) {
    case Kind::String:
      if (!v.is_string()) return false;
      if (!key.choices.empty()) {
        // A listed string must match one choice exactly; "Left" does not match "left".
        for (const char* c : key.choices) {
          if (v.get<std::string>() == c) return true;
        }
        return false;
      }
      return true;
    case Kind::Int: return v.is_number_integer();
    case Kind::Number: return v.is_number();
    case Kind::Bool: return v.is_boolean();
    case Kind::Vec2: return isVec(v, 2);
    case Kind::Color: return isByteArray(v, 3);
    case Kind::Rect: return isVec(v, 4);
    case Kind::Scale: return v.is_number() || isVec(v, 2);
    case Kind::Opacity: return isIntInRange(v, 0, 255);
    case Kind::Percent: return isIntInRange(v, 0, 100);
    case Kind::Children: return v.is_array();
    // size() counts bytes, so a character that takes several bytes in UTF-8 is refused, as is the
    // empty string.
    case Kind::Char: return v.is_string() && v.get<std::string>().size() == 1;
  }
  return false;
}

// Depth is 0 at the root and grows by one per children level. Path is the prefix for messages,
// such as "root.children[1]".
bool validateWidget(const json& w, const std::string& path, int depth, std::string& error) {
  // Tested before anything else so that the recursion is bounded. A widget at depth 64 still
  // passes, and one at depth 65 fails.
  if (depth > LayoutLimits::kMaxDepth) {
    error = path + ": widgets nested deeper than " + std::to_string(LayoutLimits::kMaxDepth);
    return false;
  }
  if (!w.is_object()) {
    error = path + ": expected a widget object";
    return false;
  }
  // The type is looked up ahead of the key loop because it selects the table the other keys are
  // checked against.
  auto typeIt = w.find("type");
  if (typeIt == w.end() || !typeIt->is_string()) {
    error = path + ".type: missing widget type";
    return false;
  }
  const std::string type = typeIt->get<std::string>();
  auto table = typeKeys().find(type);
  if (table == typeKeys().end()) {
    error = path + ".type: unknown widget type \"" + type + "\"";
    return false;
  }
  // The JSON object iterates in sorted key order, so with several bad keys the alphabetically
  // first is reported, not the first in the file.
  for (auto it = w.begin(); it != w.end(); ++it) {
    const Key* key = nullptr;
    for (auto& k : commonKeys()) {
      if (it.key() == k.name) key = &k;
    }
    // Searched after the common keys, so a type's own entry would win if a name were ever in both
    // lists.
    for (auto& k : table->second) {
      if (it.key() == k.name) key = &k;
    }
    if (!key) {
      error = path + ": unknown key \"" + it.key() + "\" for " + type;
      return false;
    }
    if (!checkValue(*key, it.value())) {
      error = path + "." + it.key() + ": " + describe(key->kind);
      // For a Label with hAlign "middle" the message ends in "expected a string (one of left
      // center right)".
      if (!key->choices.empty()) {
        error += " (one of";
        for (const char* c : key->choices) error += std::string(" ") + c;
        error += ")";
      }
      return false;
    }
  }
  // Indexing s[0] and s[1] relies on the loop above having proved that size is an array of two
  // numbers. Zero is permitted.
  if (w.contains("size")) {
    const json& s = w["size"];
    if (s[0].get<double>() < 0 || s[1].get<double>() < 0) {
      error = path + ".size: negative size";
      return false;
    }
  }
  if (w.contains("children")) {
    const json& children = w["children"];
    for (size_t i = 0; i < children.size(); ++i) {
      std::string childPath = path + ".children[" + std::to_string(i) + "]";
      if (!validateWidget(children[i], childPath, depth + 1, error)) return false;
      // Reading the child's type is valid only after validateWidget has accepted the child, which
      // proves that the key exists and holds a string.
      if (type == "PageView" && children[i]["type"] != "Panel") {
        error = childPath + ".type: a page view holds only Panel pages";
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool isLayoutWidgetType(const std::string& type) { return typeKeys().count(type) != 0; }

// Leaves error untouched on success, so callers should go by the return value.
bool validateLayout(const json& doc, std::string& error) {
  if (!doc.is_object()) {
    error = "expected a JSON object at the top";
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "version" && it.key() != "root") {
      error = "unknown top-level key \"" + it.key() + "\"";
      return false;
    }
  }
  // The version must be the integer itself; 1.0 or "1" fails.
  auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() ||
      version->get<long long>() != LayoutLimits::kVersion) {
    error = "version: expected " + std::to_string(LayoutLimits::kVersion);
    return false;
  }
  auto root = doc.find("root");
  if (root == doc.end()) {
    error = "root: missing";
    return false;
  }
  // Runs before the root type test because that test needs an object with a type. A fault deep in
  // the tree is therefore reported ahead of a root of the wrong type.
  if (!validateWidget(*root, "root", 0, error)) return false;
  if ((*root)["type"] != "Panel") {
    error = "root.type: the root must be a Panel";
    return false;
  }
  return true;
}

}  // namespace engine
