// The built resource folder against everything that names a file in it: every picture, sprite sheet,
// particle file, armature and sound that the sources, the layouts, the XML tables, the scripts and the
// record tables name is shipped, or the test fails naming the file and who names it.
//
// What counts as named:
// - a string literal that ends in a resource extension (.png .jpg .plist .ExportJson .mp3 .wav .ogg);
// - a literal holding a format mark ("pt%04d.png") stands for a family: it must be listed in
//   kFamilies below with the numbers the code fills in, and each member is then looked for;
// - a plain literal handed to a call that creates or plays an armature (`Armature::create`,
//   `createArmature`, `playAnimation`, ...), or on a line ending in `// armature`: an armature name,
//   which a shipped description file must define.
// A bare name resolves as the game resolves it: pictures in the picture manifest or as a frame of a
// shipped sheet, sheets and armature files beside res/ or in res/anim/, sounds in res/music/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/SourceText.h"

namespace {

namespace fs = std::filesystem;

std::string env(const char* name) {
  const char* s = std::getenv(name);
  return s ? s : "";
}
fs::path sourceDir() { return env("ZYN_SOURCE_DIR"); }
fs::path resDir() { return fs::path(env("ZYN_BINARY_DIR")) / "res"; }

// The numbers a family's format mark takes: a range, or a table's column.
std::vector<int> range(int first, int last) {
  std::vector<int> out;
  for (int n = first; n <= last; ++n) out.push_back(n);
  return out;
}

// Column `column` (from 0) of every record of res-src/tables/<table>.txt, plus `add`.
std::vector<int> tableColumn(const std::string& table, size_t column, int add) {
  std::vector<int> out;
  std::istringstream rows(zyntest::readSourceFile(sourceDir() / "res-src" / "tables" / (table + ".txt")));
  std::string line;
  while (std::getline(rows, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::vector<std::string> f{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
    if (column < f.size()) out.push_back(std::atoi(f[column].c_str()) + add);
  }
  return out;
}

struct Family {
  std::string pattern;  // as the sources write it
  std::function<std::vector<int>()> values;  // null: not enumerated (see `why`)
  const char* why;
};

// Every family the sources name, with the numbers the code fills in. A family the code plays only
// when its file is there, or whose members come from battle data, is listed without numbers and with
// the reason; the roads' logs catch a missing member of those.
const std::vector<Family>& families() {
  static const std::vector<Family> list = {
      {"S_wk%d.png", [] { return range(1, 11); }, "frames by star and quality"},
      {"res/S_wk%d.png", [] { return range(1, 11); }, "frames by star"},
      {"B_wk%d.png", [] { return range(1, 5); }, "large frames by star 2-6"},
      {"KP0%d_1.png", [] { return range(1, 5); }, "card fronts by star"},
      {"KP0%d_2.png", [] { return range(1, 5); }, "card backs by star"},
      {"res/KP0%d_1.png", [] { return range(1, 5); }, "card fronts by star"},
      {"res/KP0%d_2.png", [] { return range(1, 5); }, "card backs by star"},
      {"XJ%d.png", [] { return range(1, 5); }, "star pictures"},
      {"res/XJ%d.png", [] { return range(1, 5); }, "star pictures"},
      {"CZ%d.png", [] { return tableColumn("partskill", 4, 16); }, "fragment pictures: picture number + 16"},
      {"ZJM%d.png", [] { return range(33, 42); }, "digits 9-0"},
      {"XHP%dx.png", [] { return std::vector<int>{6068, 6069, 6072}; }, "runes and the exchange's coin"},
      {"PVE%d.png", [] { return range(62, 71); }, "empty places of a line-up in a fight"},
      {"XZ%d.png", [] { return range(19, 28); }, "rank digits 0-9"},
      {"B_cj%02d.png", [] { return range(1, 24); }, "renown tracks"},
      {"s_cj%02d.png", [] { return range(1, 24); }, "renown tracks"},
      {"res/s_cj%02d.png", [] { return range(1, 24); }, "renown tracks"},
      {"run%d.png", [] { return range(1, 12); }, "the loading runner"},
      {"TF00%02d.png", [] { return range(1, 20); }, "the crusade's flame"},
      {"100%02d.png", [] { return range(1, 20); }, "the login screen's glow"},
      {"UI200%02d.png", [] { return range(1, 18); }, "the login screen's sweep"},
      {"pve_%03d.png", [] { return range(1, 4); }, "the fight entry's lightning"},
      {"cs_shaoguang00%02d.png", [] { return range(1, 21); }, "the first recharge shine"},
      {"sc_sg00%02d.png", [] { return range(2, 17); }, "the first recharge sparkle"},
      {"ui_fang00%02d.png", [] { return range(1, 11); }, "the hint mark"},
      {"pt%04d.png", [] { return range(1, 7); }, "the plain strike"},
      {"enter_bomb%04d.png", [] { return range(1, 8); }, "an enemy's entry"},
      {"ma_sd000%d.png", [] { return range(1, 7); }, "the duel's lightning"},
      {"res/Cg002%d_%d.png", nullptr, "chapter strips, two numbers: checked apart below"},
      {"skill_%d.mp3", nullptr, "played only when the file is there"},
      {"text_%d.mp3", nullptr, "played only when the file is there"},
      {"fan_passive_text_%d", nullptr, "a fighter's skills, from battle data"},
      {"fan_small_text_%d", nullptr, "a fighter's skills, from battle data"},
      {"fan_small_skill_%d", nullptr, "a fighter's skills, from battle data"},
      {"fan_small_bomb_%d", nullptr, "a fighter's skills, from battle data"},
      {"fan_single_text_%d", nullptr, "a fighter's skills, from battle data"},
      {"fan_group_text_%d", nullptr, "a fighter's skills, from battle data"},
  };
  return list;
}

// "%d", "%02d", "%04d" filled in with n.
std::string fill(const std::string& pattern, int n) {
  static const std::regex mark("%(0?)([0-9]?)d");
  std::smatch m;
  if (!std::regex_search(pattern, m, mark)) return pattern;
  std::string number = std::to_string(n);
  if (m[2].length() > 0) {
    const size_t width = static_cast<size_t>(std::stoi(m[2]));
    if (number.size() < width) number.insert(0, width - number.size(), m[1].length() ? '0' : ' ');
  }
  return m.prefix().str() + number + m.suffix().str();
}

struct Shipped {
  std::set<std::string> pictures;   // manifest names, without "res/"
  std::set<std::string> frames;     // frame names of every shipped sheet
  std::set<std::string> files;      // paths under res/
  std::set<std::string> armatures;  // armature names of every shipped description file
};

const Shipped& shipped() {
  static const Shipped s = [] {
    Shipped out;
    std::istringstream manifest(zyntest::readSourceFile(resDir() / "pictures.txt"));
    std::string line;
    while (std::getline(manifest, line)) {
      std::istringstream row(line);
      std::string name;
      if (!line.empty() && line[0] != '#' && (row >> name)) out.pictures.insert(name);
    }
    static const std::regex frameKey("<key>([^<]+\\.png)</key>");
    for (const auto& e : fs::recursive_directory_iterator(resDir())) {
      if (!e.is_regular_file()) continue;
      const std::string rel = fs::relative(e.path(), resDir()).generic_string();
      out.files.insert(rel);
      const std::string ext = e.path().extension().string();
      if (ext == ".plist") {
        const std::string xml = zyntest::readSourceFile(e.path());
        for (std::sregex_iterator m(xml.begin(), xml.end(), frameKey), end; m != end; ++m) out.frames.insert((*m)[1]);
      } else if (ext == ".ExportJson") {
        const nlohmann::json doc = nlohmann::json::parse(zyntest::readSourceFile(e.path()), nullptr, false);
        if (doc.is_object() && doc.contains("armatures") && doc["armatures"].is_array())
          for (const auto& a : doc["armatures"])
            if (a.is_object() && a.contains("name") && a["name"].is_string()) out.armatures.insert(a["name"]);
      }
    }
    return out;
  }();
  return s;
}

std::string bare(const std::string& name) { return name.compare(0, 4, "res/") == 0 ? name.substr(4) : name; }

// Whether the game finds `name` (a picture, sheet, armature file or sound) in the built res/.
bool isShipped(const std::string& name) {
  const Shipped& s = shipped();
  const std::string n = bare(name);
  const std::string ext = fs::path(n).extension().string();
  if (ext == ".png" || ext == ".jpg") {
    if (s.pictures.count(n) || s.pictures.count("anim/" + n) || s.frames.count(n)) return true;
    // A sheet's own picture: its size comes with the sheet.
    const std::string sheet = fs::path(n).replace_extension(".plist").generic_string();
    return s.files.count(sheet) || s.files.count("anim/" + sheet);
  }
  if (ext == ".mp3" || ext == ".wav" || ext == ".ogg") return s.files.count(n) || s.files.count("music/" + n);
  return s.files.count(n) || s.files.count("anim/" + n);
}

bool isArmatureShipped(const std::string& name) {
  return shipped().armatures.count(name) || isShipped(name + ".ExportJson");
}

// Who names what: "file:line" for each name.
using Names = std::map<std::string, std::set<std::string>>;

struct Collected {
  Names files;      // pictures, sheets, armature files, sounds
  Names families;   // literals with a format mark
  Names armatures;  // armature names
};

const std::regex& fileLiteral() {
  static const std::regex re(R"re("([^"\\\n]*\.(?:png|jpg|plist|ExportJson|mp3|wav|ogg))")re");
  return re;
}

void collectFileLiterals(const std::string& text, const std::string& where, Collected& out) {
  for (std::sregex_iterator m(text.begin(), text.end(), fileLiteral()), end; m != end; ++m) {
    const std::string name = (*m)[1];
    const std::string at = where + ":" + std::to_string(zyntest::lineOf(text, static_cast<size_t>(m->position())));
    // A piece of a name built at run time (".png", stem + "0.plist") names nothing by itself.
    size_t before = static_cast<size_t>(m->position());
    while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\n')) --before;
    if (name.empty() || name[0] == '.' || (before > 0 && text[before - 1] == '+')) continue;
    (name.find('%') != std::string::npos ? out.families : out.files)[name].insert(at);
  }
}

// Plain literals inside the argument list of calls that create or play armatures, and on lines that
// end in "// armature" (a table of armature names).
void collectArmatureNames(const std::string& raw, const std::string& code, const std::string& where,
                          Collected& out) {
  static const std::regex call(
      R"re(\b(?:Armature::create|createArmature|addArmature|addSheetArmature|loopedArmature|loadArmature|playArmature|playAnimation)\s*\()re");
  static const std::regex name(R"re("([A-Za-z][A-Za-z0-9_%-]*)")re");
  auto add = [&](const std::string& args, size_t offset) {
    for (std::sregex_iterator m(args.begin(), args.end(), name), end; m != end; ++m) {
      const std::string n = (*m)[1];
      const std::string at = where + ":" + std::to_string(zyntest::lineOf(code, offset + static_cast<size_t>(m->position())));
      (n.find('%') != std::string::npos ? out.families : out.armatures)[n].insert(at);
    }
  };
  for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m) {
    // The argument list, to the matching parenthesis.
    const size_t open = static_cast<size_t>(m->position() + m->length());
    int depth = 1;
    size_t i = open;
    for (; i < code.size() && depth > 0; ++i) {
      if (code[i] == '"') {
        for (++i; i < code.size() && code[i] != '"'; ++i)
          if (code[i] == '\\') ++i;
      } else if (code[i] == '(') {
        ++depth;
      } else if (code[i] == ')') {
        --depth;
      }
    }
    // A declaration or definition names no armature.
    const std::string args = code.substr(open, i - open);
    if (args.find("std::string&") != std::string::npos || args.find("const char*") != std::string::npos) continue;
    add(args, open);
  }
  std::istringstream lines(raw);
  std::string line;
  size_t offset = 0;
  while (std::getline(lines, line)) {
    const size_t mark = line.rfind("// armature");
    if (mark != std::string::npos && line.find_first_not_of(" \t", mark + 11) == std::string::npos)
      add(line.substr(0, mark), offset);
    offset += line.size() + 1;
  }
}

const Collected& collected() {
  static const Collected c = [] {
    Collected out;
    for (const auto& e : fs::recursive_directory_iterator(sourceDir() / "src")) {
      const std::string ext = e.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string raw = zyntest::readSourceFile(e.path());
      const std::string code = zyntest::withoutComments(raw);
      const std::string where = fs::relative(e.path(), sourceDir()).generic_string();
      collectFileLiterals(code, where, out);
      collectArmatureNames(raw, code, where, out);
    }
    for (const char* folder : {"layouts", "xml", "script"})
      for (const auto& e : fs::recursive_directory_iterator(sourceDir() / "res-src" / folder))
        if (e.is_regular_file())
          collectFileLiterals(zyntest::readSourceFile(e.path()), fs::relative(e.path(), sourceDir()).generic_string(), out);
    return out;
  }();
  return c;
}

std::string joined(const std::set<std::string>& where) {
  std::string out;
  for (const std::string& w : where) out += " " + w;
  return out;
}

TEST(ShippedFiles, EveryFileTheSourcesLayoutsAndTablesNameIsShipped) {
  ASSERT_TRUE(fs::is_directory(resDir())) << resDir();
  const Collected& c = collected();
  ASSERT_GT(c.files.size(), 300u);  // the scan does find the names
  EXPECT_TRUE(c.files.count("JT1.png") && c.files.count("res/anim/stars0.plist") && c.files.count("pt.plist"));
  for (const auto& [name, where] : c.files)
    if (!isShipped(name)) ADD_FAILURE() << name << " is not in the built res/; named by" << joined(where);
}

TEST(ShippedFiles, EveryArmatureTheScreensPlayIsShipped) {
  const Collected& c = collected();
  EXPECT_TRUE(c.armatures.count("ZM-1") && c.armatures.count("canshu") && c.armatures.count("maojianta"));
  for (const auto& [name, where] : c.armatures)
    if (!isArmatureShipped(name)) ADD_FAILURE() << "armature " << name << " is not shipped; named by" << joined(where);
}

TEST(ShippedFiles, EveryMemberOfANamedFamilyIsShipped) {
  const Collected& c = collected();
  ASSERT_GT(c.families.size(), 20u);
  std::map<std::string, const Family*> known;
  for (const Family& f : families()) known[f.pattern] = &f;
  for (const auto& [pattern, where] : c.families) {
    auto it = known.find(pattern);
    if (it == known.end()) {
      ADD_FAILURE() << "\"" << pattern << "\" names a family of files; list the numbers it takes in families() "
                    << "(tests/res/ShippedFilesTest.cpp); named by" << joined(where);
      continue;
    }
    if (!it->second->values) continue;
    const std::vector<int> values = it->second->values();
    EXPECT_FALSE(values.empty()) << pattern;
    const bool armature = fs::path(pattern).extension().empty();
    for (int n : values) {
      const std::string name = fill(pattern, n);
      if (!(armature ? isArmatureShipped(name) : isShipped(name)))
        ADD_FAILURE() << name << " (" << it->second->why << ") is not shipped; named by" << joined(where);
    }
  }
  // The chapter strips: chapters 4-7 (Cg0024_ to Cg0027_), eight strips and the top, 0-8 each.
  for (int chapter = 4; chapter <= 7; ++chapter)
    for (int strip = 0; strip <= 8; ++strip) {
      const std::string name = "res/Cg002" + std::to_string(chapter) + "_" + std::to_string(strip) + ".png";
      EXPECT_TRUE(isShipped(name)) << name;
    }
}

}  // namespace
