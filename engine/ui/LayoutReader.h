#pragma once
// Reads layout files (JSON widget trees, format in engine/README.md) into widgets, and
// writes widget trees back in the same format.
//
// A file that cannot be read, is not JSON, or breaks the format logs one line
// ("layout <path>: <reason>") and yields null; nothing is built from a malformed file.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Widget;
class Panel;

class LayoutReader {
 public:
  // The root panel (autoreleased), or null. Reads through the file utilities' search paths.
  [[nodiscard]] static Panel* widgetFromFile(const std::string& path);
  // Same from the file's bytes; `source` names it in the log line.
  static Panel* widgetFromBytes(const std::string& bytes, const std::string& source);
  // A widget of a layout kind ("Button", "ScrollView", ...) with its defaults; null for other names.
  static Widget* createWidget(const std::string& type);
  // The layout kind a widget is saved as (custom subclasses as their nearest layout kind).
  static std::string typeOf(const Widget* widget);

  // The layout document of a tree (only values that differ from a new widget's are written).
  static nlohmann::json toJson(Widget* root);
  static std::string toText(Widget* root);
  // Writes the document through the file utilities (atomically). False when the root is not a panel
  // or the file cannot be written.
  static bool saveToFile(Widget* root, const std::string& path);

  // Nothing is cached; kept for the teardown sequence that purges the reader.
  static void purge() {}
  // The log line of the last read on this thread that yielded null ("layout <path>: <reason>"),
  // empty after a read that built a tree.
  static std::string lastError();
};

}  // namespace engine
