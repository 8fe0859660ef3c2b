#include "core/Common/StringManager.h"

#include <cstdint>
#include <cstring>

#include "core/Record/Helper.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

StringManager* StringManager::s_instance = nullptr;

StringManager* StringManager::GetSingletonPtr() {
  if (!s_instance) s_instance = new StringManager();
  return s_instance;
}

void StringManager::destroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

void StringManager::clear() {
  damaged_ = false;
  index_.clear();
  entries_.clear();
}

void StringManager::Read(const std::string& path) {
  Helper::copyFile(path);
  std::string full = Helper::copyPath(path);
  engine::log("ch_string.res file path : %s", full.c_str());
  std::string bytes;
  if (!Helper::readCopy(path, bytes)) {
    clear();
    engine::log("string table %s cannot be opened; texts show their keys", full.c_str());
    return;
  }
  Load(bytes);
  if (damaged_) {
    const std::string shipped = Helper::shippedPath(path);
    std::string original;
    if (!shipped.empty() && engine::FileUtils::instance().readFile(shipped, original) && original != bytes) {
      Load(original);
      if (!damaged_)
        engine::log("string table %s is damaged; the shipped %s is read instead", full.c_str(), shipped.c_str());
      else
        Load(bytes);
    }
  }
  if (entries_.empty()) engine::log("string table %s holds no entries; texts show their keys", full.c_str());
}

namespace {

// Reads a little-endian u32 when 4 bytes remain.
bool readU32(const unsigned char*& p, const unsigned char* end, uint32_t& out) {
  if (end - p < 4) return false;
  out = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
        static_cast<uint32_t>(p[3]) << 24;
  p += 4;
  return true;
}

bool readText(const unsigned char*& p, const unsigned char* end, std::string& out) {
  uint32_t len = 0;
  if (!readU32(p, end, len) || static_cast<size_t>(end - p) < len) return false;
  out.assign(reinterpret_cast<const char*>(p), len);
  p += len;
  return true;
}

}  // namespace

size_t StringManager::Load(const char* data, size_t size) {
  clear();
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  const unsigned char* end = p + size;
  uint32_t count = 0;
  if (!readU32(p, end, count)) {
    // Zero bytes is no table at all: damaged too, though said by the caller as an empty table.
    damaged_ = true;
    if (size != 0) engine::log("string table damaged: %zu bytes, no entry count", size);
    return 0;
  }
  // Every entry takes at least 8 bytes: a count larger than that allows is damage, not a reason to
  // reserve memory for it.
  size_t room = static_cast<size_t>(end - p) / 8;
  entries_.reserve(count < room ? count : room);
  for (uint32_t i = 0; i < count; ++i) {
    Entry e;
    if (!readText(p, end, e.key) || !readText(p, end, e.value)) {
      engine::log("string table damaged at entry %u of %u: kept the %zu entries before it", i + 1, count,
                  entries_.size());
      damaged_ = true;
      break;
    }
    entries_.push_back(std::move(e));
  }
  if (!damaged_ && p != end) {
    damaged_ = true;
    engine::log("string table damaged: %zu bytes follow the last of its %u entries", static_cast<size_t>(end - p),
                count);
  }
  // Index once the entries no longer move; emplace keeps the first entry of a repeated key.
  index_.reserve(entries_.size());
  // Keys compare as zero-terminated texts, so a key is indexed up to its first zero byte.
  for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(std::string_view(entries_[i].key.c_str()), i);
  return entries_.size();
}

const char* StringManager::GetString(const char* key) const {
  if (!key) return key;
  auto it = index_.find(std::string_view(key, std::strlen(key)));
  return it == index_.end() ? key : entries_[it->second].value.c_str();
}
