/*
 * Reads a text table in two passes: load() first collects the records and the column names found
 * in comments, then builds the tables, because the columns must be known before a row is added.
 * Rows share their table's column list and keep their fields as text, converted at each access.
 * Absent columns and short rows give empty text or zero rather than an error. A table finds rows
 * through an index from identifier to position.
 */
#include "tools/server/TextTable.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zyn_server {

namespace {

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool isName(const std::string& w) {
  if (w.empty()) return false;
  for (char c : w) {
    if (!((c >= 'a' && c <= 'z') || c == '_')) return false;
  }
  return true;
}

// "<id>" -> "id"; any other word unchanged.
std::string unbracket(const std::string& w) {
  // The length check leaves "<>" as it is, so it is later refused as a name.
  if (w.size() > 2 && w.front() == '<' && w.back() == '>') return w.substr(1, w.size() - 2);
  return w;
}

}  // namespace

// Reads the leading digits only: "12x" gives 12, and text without a leading number gives 0.
int TextTable::Row::toInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

const std::string& TextTable::Row::at(size_t index) const {
  // Static, so that the reference returned for a missing field stays valid after the call.
  static const std::string kEmpty;
  return index < fields_.size() ? fields_[index] : kEmpty;
}

const std::string& TextTable::Row::field(const std::string& column) const {
  static const std::string kEmpty;
  for (size_t i = 0; i < columns_->size(); ++i) {
    if ((*columns_)[i] == column) return at(i);
  }
  return kEmpty;
}

double TextTable::Row::number(const std::string& column) const { return std::strtod(field(column).c_str(), nullptr); }

std::vector<int> TextTable::Row::list(const std::string& column) const {
  std::vector<int> out;
  const std::string& f = field(column);
  if (f.empty() || f == "-") return out;
  std::istringstream in(f);
  // An empty part counts as 0, so "3,,5" gives 3, 0, 5.
  for (std::string part; std::getline(in, part, ',');) out.push_back(toInt(part));
  return out;
}

std::vector<std::pair<int, int>> TextTable::Row::rewards(const std::string& column) const {
  std::vector<std::pair<int, int>> out;
  const std::string& f = field(column);
  if (f.empty() || f == "-") return out;
  std::istringstream in(f);
  for (std::string part; std::getline(in, part, ',');) {
    const size_t colon = part.find(':');
    // A part without a colon is dropped: "101:2,7" gives the single pair (101, 2).
    if (colon == std::string::npos) continue;
    out.emplace_back(toInt(part.substr(0, colon)), toInt(part.substr(colon + 1)));
  }
  return out;
}

const TextTable::Row* TextTable::find(int id) const {
  auto it = byId_.find(id);
  // The pointer leads into rows_, so a later add() may leave it dangling.
  return it == byId_.end() ? nullptr : &rows_[it->second];
}

void TextTable::add(std::vector<std::string> fields) {
  rows_.emplace_back(columns_, std::move(fields));
  const Row& row = rows_.back();
  // emplace() keeps the first row of a repeated identifier for find(); later ones still appear in
  // rows(). The index holds positions, which stay right when the vector grows.
  if (!row.at(0).empty()) byId_.emplace(row.id(), rows_.size() - 1);
}

bool TextTable::load(const std::string& path, std::map<std::string, TextTable>& out) {
  std::ifstream in(path);
  if (!in) return false;
  std::vector<std::string> plainColumns;                       // "# id star ..."
  std::map<std::string, std::vector<std::string>> kindColumns;  // "#   stage <id> ..."
  std::vector<std::vector<std::string>> records;
  std::string line;
  while (std::getline(in, line)) {
    const size_t hash = line.find('#');
    if (hash != std::string::npos) {
      std::vector<std::string> w = words(line.substr(hash + 1));
      const std::string code = line.substr(0, hash);
      // Fields before a "#" still form a record, so "5 3 # note" yields the row 5, 3.
      if (!words(code).empty()) records.push_back(words(code));
      if (w.size() >= 2 && isName(w[0])) {
        std::vector<std::string> names;
        bool kind = false, plain = true;
        // Names end at the first word that opens with "(", so "# id star (1 to 5)" gives id and
        // star. Any other word that is not a name makes the whole line an ordinary comment.
        for (size_t i = 0; i < w.size() && w[i][0] != '('; ++i) {
          if (w[i].front() == '<') kind = true;
          const std::string n = unbracket(w[i]);
          if (!isName(n)) {
            plain = false;
            break;
          }
          names.push_back(n);
        }
        // A bracketed word marks a kind header: "stage <id> <number>" gives "stage" the columns id
        // and number, and a later header for the same kind replaces it. For plain headers the
        // first one wins.
        if (plain && kind)
          kindColumns[names[0]] = std::vector<std::string>(names.begin() + 1, names.end());
        else if (plain && plainColumns.empty() && names.size() >= 2)
          plainColumns = names;
      }
      continue;
    }
    std::vector<std::string> w = words(line);
    if (!w.empty()) records.push_back(std::move(w));
  }
  if (kindColumns.empty()) {
    TextTable& t = out[""] = TextTable(plainColumns);
    for (auto& r : records) t.add(std::move(r));
    return true;
  }
  for (const auto& k : kindColumns) out[k.first] = TextTable(k.second);
  for (auto& r : records) {
    // out may already hold tables of other files, hence the second check: only kinds named in this
    // file take its records.
    auto it = out.find(r[0]);
    if (it == out.end() || !kindColumns.count(r[0])) continue;
    // The kind word is cut off so that the identifier becomes field 0: "stage 2 1" is stored as 2,
    // 1.
    it->second.add(std::vector<std::string>(r.begin() + 1, r.end()));
  }
  return true;
}

}  // namespace zyn_server
