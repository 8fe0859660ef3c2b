#pragma once
// One static record table in its text form (res-src/tables/<name>.txt): one record per line, fields
// separated by blanks, "#" starts a comment. The column names come from the file's header comment
// (the comment line made only of lower-case names, e.g. "# id star country ..."). A file whose rows
// start with a kind word ("chapter 1", "stage 2 ...") names each kind's columns in a comment line
// beginning with that word ("#   stage <id> <number_in_chapter> ..."); such a file is read as one
// table per kind.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zyn_server {

class TextTable {
 public:
  class Row {
   public:
    using Columns = std::shared_ptr<const std::vector<std::string>>;
    Row(Columns columns, std::vector<std::string> fields) : columns_(std::move(columns)), fields_(std::move(fields)) {}
    int id() const { return at(0).empty() ? 0 : toInt(at(0)); }
    // The field of a column by name; 0, 0.0 or empty when the column or field is absent.
    int integer(const std::string& column) const { return toInt(field(column)); }
    double number(const std::string& column) const;
    const std::string& field(const std::string& column) const;
    // A list field: "-" or comma-separated integers.
    std::vector<int> list(const std::string& column) const;
    // A reward list: "-" or comma-separated item:count pairs.
    std::vector<std::pair<int, int>> rewards(const std::string& column) const;
    const std::string& at(size_t index) const;

   private:
    static int toInt(const std::string& text);
    Columns columns_;
    std::vector<std::string> fields_;
  };

  TextTable() = default;
  explicit TextTable(std::vector<std::string> columns)
      : columns_(std::make_shared<const std::vector<std::string>>(std::move(columns))) {}

  const std::vector<Row>& rows() const { return rows_; }
  // The row whose first field is the identifier; null when there is none.
  const Row* find(int id) const;
  const std::vector<std::string>& columns() const { return *columns_; }
  void add(std::vector<std::string> fields);

  // Reads a file into one table per kind ("" for a file without kind words). False when the file
  // cannot be read.
  [[nodiscard]] static bool load(const std::string& path, std::map<std::string, TextTable>& out);

 private:
  Row::Columns columns_ = std::make_shared<const std::vector<std::string>>();
  std::vector<Row> rows_;
  std::map<int, size_t> byId_;
};

}  // namespace zyn_server
