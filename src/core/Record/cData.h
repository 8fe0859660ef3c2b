#pragma once
// Static record tables. Each table file ships under res/ and is copied into the writable folder
// before it is read (a copy unpacked there by a resource update wins). The files have no header and
// no count: little-endian records follow each other to the end of the file. A record cut short by the
// end of the file is dropped together with everything after it; the complete records before it are
// kept and one line is logged.
//
// Look-ups by identifier answer the first record in file order with that identifier (an index built
// while reading makes them constant time).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Base of every record: its identifier.
class cDataItem {
 public:
  explicit cDataItem(int itemId = 0) : id(itemId) {}
  virtual ~cDataItem() = default;
  int GetID() const { return id; }

  int id;
};

// One entry of a table's star-ordered list.
class cDSItem {
 public:
  cDSItem(int itemId = 0, int itemStar = 0) : id(itemId), star(itemStar) {}
  virtual ~cDSItem() = default;
  // The identifier's name text (the key scheme of the data manager).
  virtual std::string GetText() const;

  int id;
  int star;
};

// Orders a star list by star, highest first; records of equal star keep their file order.
void my_sort(std::vector<cDSItem>& list);

// Bounds-checked little-endian reader over a byte buffer.
class RecordReader {
 public:
  RecordReader(const uint8_t* data, size_t size) : p_(data), left_(data ? size : 0) {}
  bool i32(int32_t& v);
  bool u8(uint8_t& v);
  bool f32(float& v);
  // Up to `max` identifiers ended by -1 (the -1 is read, not kept; after `max` no end mark is read).
  bool idList(int32_t* ids, int max, int& count);
  size_t remaining() const { return left_; }
  bool atEnd() const { return left_ == 0; }

 private:
  const uint8_t* p_;
  size_t left_;
};

class cData {
 public:
  cData() = default;
  virtual ~cData() = default;
  cData(const cData&) = delete;
  cData& operator=(const cData&) = delete;

  // Reads the table file at a full path (replacing nothing: call once on a fresh table).
  // Returns false when the file cannot be read; an unreadable file leaves the table empty.
  [[nodiscard]] virtual bool Read(const std::string& path) = 0;
  virtual int GetType() const = 0;

  // Decodes the bytes of a whole table file into this table; returns the number of records kept.
  virtual int Parse(const uint8_t* data, size_t size) = 0;

  // Copies the shipped file ("res/hero.bin") into the writable folder unless a copy is there, reads
  // the copy (the shipped file when the copy cannot be read) and sorts the star list.
  [[nodiscard]] bool ReadS(const std::string& path);
  // Parses a whole file's bytes as ReadS does, with one log line for an empty file and one for
  // records whose values lie outside their ranges (the records are kept). Returns the records kept.
  int Load(const std::string& bytes, const std::string& source);
  // The reason a record's values lie outside the ranges of its table, or null when they do not.
  virtual const char* CheckRecord(const cDataItem& item) const { return nullptr; }

  cDataItem* GetItem(int id) const;
  int GetItemNum() const { return static_cast<int>(m_items.size()); }
  // Record at a file position (null out of range).
  cDataItem* GetItemAt(int index) const;

  int GetSNum() const { return static_cast<int>(m_sitems.size()); }
  // Identifier at a position of the star list (0 out of range).
  int GetSItem(int index) const;
  const std::vector<cDSItem>& GetSList() const { return m_sitems; }

  // File name used in log lines ("hero.bin").
  virtual const char* FileName() const = 0;

 protected:
  // Reads the file and hands its bytes to Parse.
  [[nodiscard]] bool ReadFile(const std::string& path);
  // Takes a complete record (first identifier wins in the index).
  void AddItem(std::unique_ptr<cDataItem> item);
  void AddStar(int id, int star) { m_sitems.emplace_back(id, star); }
  // Logs that the record at a position was cut short.
  void ReportCut(int position) const;

  std::vector<std::unique_ptr<cDataItem>> m_items;
  std::unordered_map<int, cDataItem*> m_index;
  std::vector<cDSItem> m_sitems;

 private:
  // The index laid out by identifier when the identifiers lie close together (a table's do): one
  // array access per look-up, which every record built from a reply makes several times. Rebuilt
  // from m_index on the first look-up after a change.
  void buildDenseIndex() const;
  mutable std::vector<cDataItem*> m_dense;
  mutable int m_denseBase = 0;
  mutable bool m_denseStale = true;

  // Why whole-file bytes are not a good table (empty: they are), for judging a shipped file.
  std::string Inspect(const std::string& bytes);
  mutable bool m_cut = false;  // ReportCut ran since the last Inspect
  bool m_inspecting = false;
};

// A table of fixed-layout records: Item provides `static bool Decode(RecordReader&, Item&)`
// (false when the record is cut short) and `int StarOf() const` when the table keeps a star list.
template <class Item, int Type, bool Star>
class cRecordTable : public cData {
 public:
  bool Read(const std::string& path) override { return ReadFile(path); }
  int GetType() const override { return Type; }

  int Parse(const uint8_t* data, size_t size) override {
    RecordReader in(data, size);
    int kept = 0;
    while (!in.atEnd()) {
      auto item = std::make_unique<Item>();
      if (!Item::Decode(in, *item)) {
        ReportCut(kept + 1);
        break;
      }
      if constexpr (Star) AddStar(item->id, item->StarOf());
      AddItem(std::move(item));
      ++kept;
    }
    return kept;
  }

  Item* Get(int id) const { return static_cast<Item*>(GetItem(id)); }
};
