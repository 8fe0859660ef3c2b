/*
 * Cross-checks widget names used in C++ sources against the names defined in JSON layouts. The
 * layouts are read first into report.layoutNames; the sources are then scanned line by line with
 * regular expressions, gathering the layouts each file loads and the names it looks up. Names are
 * judged only after a whole file is read, so a load or a directive may stand below the look-ups it
 * serves.
 */
#include "engine/testing/LayoutCheck.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/ui/LayoutSchema.h"

namespace engine {
namespace testing {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Adds the widget's name and those of its whole subtree. A missing or non-string name is skipped,
// and repeated names collapse in the set.
void gather(const json& widget, std::set<std::string>& names) {
  if (auto n = widget.find("name"); n != widget.end() && n->is_string()) names.insert(n->get<std::string>());
  if (auto c = widget.find("children"); c != widget.end()) {
    for (const json& child : *c) gather(child, names);
  }
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

bool collectLayoutNames(const std::string& text, std::set<std::string>& names, std::string& error) {
  // With exceptions turned off, a syntax error yields a discarded value instead of a throw.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  // Validation comes first because gather relies on the document's shape; on failure the names
  // stay untouched.
  if (!validateLayout(doc, error)) return false;
  gather(doc["root"], names);
  return true;
}

LayoutCheckReport checkLayouts(const std::string& layoutDir, const std::vector<std::string>& sourceDirs) {
  LayoutCheckReport report;
  if (fs::is_directory(layoutDir)) {
    for (const auto& entry : fs::directory_iterator(layoutDir)) {
      if (entry.path().extension() != ".json") continue;
      std::set<std::string> names;
      std::string error;
      std::string file = entry.path().filename().string();
      if (!collectLayoutNames(readAll(entry.path()), names, error)) {
        report.problems.push_back(file + ": " + error);
      }
      // A layout that failed is still entered, with an empty set, so sources loading it are not
      // told that it is missing.
      report.layoutNames[file] = std::move(names);
    }
  }

  // Both forms give the same key: GetJsonPath("X.json") fills group 1 and "res/CH_X.json.ljs"
  // fills group 2, each with X.json.
  static const std::regex loads(R"re((?:GetJsonPath\(\s*"([^"]+)"|"res/CH_([^"]+)\.ljs"))re");
  static const std::regex declared(R"re(//\s*layout-check:\s*(.*))re");
  static const std::regex lookups(
      R"re(\b(?:GetUIWidget|MapPush|MapMove|MapRelease|MapCancel|getWidgetByName)\s*\(\s*"([^"]*)")re");
  // No quote may stand between the literal and the tag, so the last literal on the line is taken.
  static const std::regex tagged(R"re("([^"]*)"[^"]*//\s*layout-name)re");

  for (const std::string& dir : sourceDirs) {
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::set<std::string> layouts;
      std::vector<std::pair<int, std::string>> names;
      bool off = false;
      std::ifstream in(entry.path());
      std::string line;
      for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        std::smatch m;
        if (std::regex_search(line, m, declared)) {
          std::istringstream words(m[1].str());
          for (std::string w; words >> w;) {
            if (w == "off") off = true;
            else layouts.insert(w);
          }
          continue;
        }
        for (auto it = std::sregex_iterator(line.begin(), line.end(), loads); it != std::sregex_iterator(); ++it) {
          layouts.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
        }
        for (auto it = std::sregex_iterator(line.begin(), line.end(), lookups); it != std::sregex_iterator(); ++it) {
          names.emplace_back(lineNo, (*it)[1].str());
        }
        if (std::regex_search(line, m, tagged)) names.emplace_back(lineNo, m[1].str());
      }
      // "off" works from any line of the file, since it is tested only here.
      if (off || names.empty()) continue;
      std::string where = entry.path().string();
      if (layouts.empty()) {
        report.unchecked.push_back(where);
        continue;
      }
      std::set<std::string> known;
      for (const std::string& l : layouts) {
        auto found = report.layoutNames.find(l);
        if (found == report.layoutNames.end()) {
          report.problems.push_back(where + ": loads " + l + ", which is not in " + layoutDir);
          continue;
        }
        // Names from all the file's layouts are pooled, so a look-up passes when any one of them
        // has it.
        known.insert(found->second.begin(), found->second.end());
      }
      for (auto& [lineNo, name] : names) {
        ++report.checkedLookups;
        if (!known.count(name)) {
          std::string list;
          for (const std::string& l : layouts) list += (list.empty() ? "" : ", ") + l;
          report.problems.push_back(where + ":" + std::to_string(lineNo) + ": \"" + name + "\" is not in " + list);
        }
      }
    }
  }
  return report;
}

}  // namespace testing
}  // namespace engine
