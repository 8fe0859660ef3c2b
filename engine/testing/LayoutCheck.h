#pragma once
// The layout checker: every layout source parses, and every widget name a source file looks up
// exists in the layouts that file loads.
//
// Layout sources are "<name>.json" files in one folder (res-src/layouts/); at build time each becomes
// "res/CH_<name>.json.ljs". In C++ sources (".cpp", ".h" under the given folders):
//  - a file loads the layouts it names as GetJsonPath("X.json") or "res/CH_X.json.ljs", plus those
//    listed on a comment line "// layout-check: X.json Y.json" (for files that look up widgets in a
//    layout another class loaded);
//  - look-ups are string literals passed to GetUIWidget, MapPush, MapMove, MapRelease, MapCancel,
//    getWidgetByName, or a helper on a line tagged "// layout-name" (names built at run time are not
//    checked);
//  - "// layout-check: off" skips a file; a file with look-ups but no layout is reported as unchecked
//    (not a failure).

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace testing {

struct LayoutCheckReport {
  std::vector<std::string> problems;       // empty when everything holds
  std::map<std::string, std::set<std::string>> layoutNames;  // layout file -> widget names
  std::vector<std::string> unchecked;      // source files with look-ups but no known layout
  size_t checkedLookups = 0;
};

// Widget names in a layout document's text; false with a reason when it does not parse.
bool collectLayoutNames(const std::string& text, std::set<std::string>& names, std::string& error);

LayoutCheckReport checkLayouts(const std::string& layoutDir, const std::vector<std::string>& sourceDirs);

}  // namespace testing
}  // namespace engine
