/*
 * Does the work shared by the record tables: reads little-endian fields, loads a file's bytes and
 * answers look-ups by identifier, file position and star order. ReadS offers the shipped bytes to
 * Inspect, reads the copy and gives it to Load, whose call to the subclass's Parse stores records
 * through AddItem; the star list is sorted last. m_items owns the records, while m_index and
 * m_dense hold plain pointers to them, so both must be emptied or marked stale when records go.
 */
#include "core/Record/cData.h"

#include <algorithm>
#include <cstring>

#include "core/Record/CDataManager.h"
#include "core/Record/Helper.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

std::string cDSItem::GetText() const {
  // Only the table ranges (1-6999), the fighters and the fragments have a name here.
  const bool named = (id >= 1 && id <= 6999) || (id >= 8000 && id <= 9999);
  return CDataManager::TextOf(named ? CDataManager::NameKeyOf(id) : std::string());
}

void my_sort(std::vector<cDSItem>& list) {
  // The comparison must stay strict: with >= two equal stars would each precede the other, which
  // std::stable_sort does not permit.
  std::stable_sort(list.begin(), list.end(), [](const cDSItem& a, const cDSItem& b) { return a.star > b.star; });
}

bool RecordReader::i32(int32_t& v) {
  if (left_ < 4) return false;
  // Built from single bytes, so the result does not depend on the host's byte order: 2C 01 00 00
  // gives 300.
  uint32_t u = static_cast<uint32_t>(p_[0]) | static_cast<uint32_t>(p_[1]) << 8 | static_cast<uint32_t>(p_[2]) << 16 |
               static_cast<uint32_t>(p_[3]) << 24;
  std::memcpy(&v, &u, 4);
  p_ += 4;
  left_ -= 4;
  return true;
}

bool RecordReader::u8(uint8_t& v) {
  if (left_ < 1) return false;
  v = *p_++;
  --left_;
  return true;
}

bool RecordReader::f32(float& v) {
  int32_t bits = 0;
  if (!i32(bits)) return false;
  std::memcpy(&v, &bits, 4);
  return true;
}

// With max 4, the values 5 7 -1 take 12 bytes and leave count 2; four identifiers take 16 bytes
// and the next integer already belongs to the following field.
bool RecordReader::idList(int32_t* ids, int max, int& count) {
  count = 0;
  while (count < max) {
    int32_t v = 0;
    if (!i32(v)) return false;
    if (v == -1) return true;
    ids[count++] = v;
  }
  return true;
}

std::string cData::Inspect(const std::string& bytes) {
  // Parsed into this (still empty) table and emptied again.
  m_cut = false;
  m_inspecting = true;
  const int kept = bytes.empty() ? 0 : Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  int outside = 0;
  for (const auto& item : m_items)
    if (CheckRecord(*item)) ++outside;
  const bool cut = m_cut;
  m_inspecting = false;
  m_items.clear();
  m_index.clear();
  // m_dense may still point at the records just freed; the flag makes GetItem rebuild it before
  // use.
  m_denseStale = true;
  m_sitems.clear();
  m_cut = false;
  if (bytes.empty()) return "it is empty";
  // Tested before the record count, because a file with only part of a record also keeps 0.
  if (cut) return "a record is cut short";
  if (kept == 0) return "it holds no record";
  if (outside > 0) return std::to_string(outside) + " records hold values outside their ranges";
  return std::string();
}

bool cData::ReadS(const std::string& path) {
  (void)Helper::copyFile(path, [this](const std::string& bytes) { return Inspect(bytes); });  // readCopy falls back
  std::string bytes;
  const bool ok = Helper::readCopy(path, bytes);
  if (ok)
    Load(bytes, Helper::copyPath(path));
  else
    engine::log("%s: cannot read %s; the table stays empty", FileName(), Helper::copyPath(path).c_str());
  my_sort(m_sitems);
  return ok;
}

int cData::Load(const std::string& bytes, const std::string& source) {
  if (bytes.empty()) {
    engine::log("%s: %s is empty; the table stays empty", FileName(), source.c_str());
    return 0;
  }
  const int kept = Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  int outside = 0;
  const char* firstReason = nullptr;
  int firstPosition = 0, firstId = 0;
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (const char* reason = CheckRecord(*m_items[i])) {
      if (outside++ == 0) {
        firstReason = reason;
        firstPosition = static_cast<int>(i) + 1;
        firstId = m_items[i]->id;
      }
    }
  }
  if (outside > 0)
    engine::log("%s: %d of %d records hold values outside their ranges (first: record %d, identifier %d, %s)",
                FileName(), outside, kept, firstPosition, firstId, firstReason);
  return kept;
}

// Unlike ReadS, this neither runs CheckRecord nor sorts m_sitems.
bool cData::ReadFile(const std::string& path) {
  std::string bytes;
  if (!engine::FileUtils::instance().readFile(path, bytes)) {
    engine::log("%s: cannot read %s; the table stays empty", FileName(), path.c_str());
    return false;
  }
  Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return true;
}

cDataItem* cData::GetItem(int id) const {
  if (m_denseStale) buildDenseIndex();
  if (!m_dense.empty()) {
    // Widened first, since id - m_denseBase can overflow int for a very negative id.
    const long long offset = static_cast<long long>(id) - m_denseBase;
    if (offset < 0 || offset >= static_cast<long long>(m_dense.size())) return nullptr;
    return m_dense[static_cast<size_t>(offset)];
  }
  auto it = m_index.find(id);
  return it == m_index.end() ? nullptr : it->second;
}

void cData::buildDenseIndex() const {
  m_denseStale = false;
  m_dense.clear();
  if (m_index.empty()) return;
  long long low = m_index.begin()->first, high = low;
  for (const auto& entry : m_index) {
    low = std::min<long long>(low, entry.first);
    high = std::max<long long>(high, entry.first);
  }
  // With 300 records the limit below is 4 * 300 + 1024 = 2224: identifiers 1001 to 3000 span 2000
  // and get the array, 1 to 9999 span 9999 and do not.
  const long long span = high - low + 1;
  // Sparse identifiers keep the hashed index alone.
  if (span > 4 * static_cast<long long>(m_index.size()) + 1024) return;
  m_dense.assign(static_cast<size_t>(span), nullptr);
  for (const auto& entry : m_index) m_dense[static_cast<size_t>(entry.first - low)] = entry.second;
  m_denseBase = static_cast<int>(low);
}

cDataItem* cData::GetItemAt(int index) const {
  if (index < 0 || index >= GetItemNum()) return nullptr;
  return m_items[static_cast<size_t>(index)].get();
}

int cData::GetSItem(int index) const {
  if (index < 0 || index >= GetSNum()) return 0;
  return m_sitems[static_cast<size_t>(index)].id;
}

void cData::AddItem(std::unique_ptr<cDataItem> item) {
  // Must come before the move, which empties item. emplace leaves an existing entry alone, so a
  // later duplicate is not found by identifier; the pointer stays good as m_items grows because
  // only the unique_ptr moves.
  m_index.emplace(item->id, item.get());
  m_denseStale = true;
  m_items.push_back(std::move(item));
}

void cData::ReportCut(int position) const {
  m_cut = true;
  if (m_inspecting) return;  // judging shipped bytes: the reading of the file says it
  engine::log("%s: record %d is cut short; the %d complete records before it are kept", FileName(), position,
              position - 1);
}
