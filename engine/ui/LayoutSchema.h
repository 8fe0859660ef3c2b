#pragma once
// The layout file format: a JSON widget tree (see engine/README.md).
// validateLayout checks a parsed document completely before anything is built, so a malformed file
// yields nothing at all instead of half a tree. Unknown keys are errors: a misspelt property name
// fails the layout checker instead of being silently ignored.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct LayoutLimits {
  static constexpr int kVersion = 1;
  static constexpr int kMaxDepth = 64;
};

// True when doc is a well-formed layout. On failure error names the JSON path and the problem,
// e.g. "root.children[1].size: expected [number, number]".
bool validateLayout(const nlohmann::json& doc, std::string& error);

// The widget kinds a layout may hold, as written in the "type" key.
bool isLayoutWidgetType(const std::string& type);

}  // namespace engine
