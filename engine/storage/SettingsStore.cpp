/*
 * Keeps settings as strings in a map and moves them to and from one text file. The typed getters
 * and setters convert to and from those strings; setters only change memory and set dirty_, and
 * flush() encodes the whole map and replaces the file. instance() creates the store and loads it
 * before handing it out; purge() and discardUnflushed() drop it, so references obtained earlier
 * must not be used afterwards. slotMutex() guards the single instance, mutex_ guards its contents.
 */
#include "engine/storage/SettingsStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

const char kHeader[] = "zyn-settings 1\n";

// Escaping "=" leaves one raw "=" per line, the separator, and escaping control bytes keeps a "\n"
// inside a value from splitting its line.
bool needsEscape(unsigned char c) { return c < 0x20 || c > 0x7e || c == '%' || c == '='; }

void escapeInto(std::string& out, const std::string& in) {
  static const char hex[] = "0123456789ABCDEF";
  for (const char raw : in) {
    const auto c = static_cast<unsigned char>(raw);
    if (needsEscape(c)) {
      out += '%';
      // "=" is 0x3D, so it is written as "%3D". The index relies on c being unsigned, as a
      // negative char would reach outside the table.
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool unescape(const std::string& in, size_t begin, size_t end, std::string& out) {
  out.clear();
  for (size_t i = begin; i < end; ++i) {
    char c = in[i];
    if (c == '%') {
      // Both digits must lie before end, so "%4" at the end of a value is rejected instead of
      // reading into the next line.
      if (i + 2 >= end) return false;
      int hi = hexValue(in[i + 1]), lo = hexValue(in[i + 2]);
      if (hi < 0 || lo < 0) return false;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (c == '=' || static_cast<unsigned char>(c) < 0x20) {
      return false;
    } else {
      out += c;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<SettingsStore>& SettingsStore::slot() {
  static std::unique_ptr<SettingsStore> s;
  return s;
}

std::mutex& SettingsStore::slotMutex() {
  static std::mutex m;
  return m;
}

SettingsStore& SettingsStore::instance() {
  // The lock is held through load(), so no other thread gets a store that is still being filled;
  // for that reason load() needs no lock on mutex_.
  std::lock_guard<std::mutex> lock(slotMutex());
  auto& s = slot();
  if (!s) {
    s.reset(new SettingsStore(FileUtils::join(FileUtils::instance().getWritablePath(), kFileName)));
    s->load();
  }
  return *s;
}

void SettingsStore::purge() {
  std::unique_ptr<SettingsStore> old;
  {
    std::lock_guard<std::mutex> lock(slotMutex());
    old.swap(slot());
  }
  if (old && old->dirty()) old->flush();
}

void SettingsStore::discardUnflushed() {
  std::unique_ptr<SettingsStore> old;
  // Locals are destroyed in reverse order, so the lock is released first and old is deleted after
  // it; the destructor writes nothing.
  std::lock_guard<std::mutex> lock(slotMutex());
  old.swap(slot());
}

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {}

SettingsStore::~SettingsStore() = default;

void SettingsStore::load() {
  FILE* f = std::fopen(path_.c_str(), "rb");
  if (!f) {
    if (errno == ENOENT) return;  // no file yet: an empty store
    // There is something that cannot be opened: what it holds is not known, so it is not saved over.
    keepFile_ = true;
    log("settings file %s cannot be read (%s); it is left as it is and this run's settings are not saved over it",
        path_.c_str(), std::strerror(errno));
    return;
  }
  std::string text;
  char buf[8192];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  const bool unreadable = std::ferror(f) != 0;  // a folder in the file's place, say
  std::fclose(f);
  if (unreadable) {
    keepFile_ = true;
    log("settings file %s cannot be read; it is left as it is and this run's settings are not saved over it",
        path_.c_str());
    return;
  }
  std::map<std::string, std::string> values;
  std::vector<size_t> bad;
  // decode() reports empty text as damaged; handled here, an empty file is not copied aside and
  // can be saved over.
  if (text.empty()) {
    log("settings file %s is empty, starting with empty settings", path_.c_str());
    return;
  }
  if (!decode(text, values, &bad)) {
    for (size_t line : bad) {
      if (line == 1)
        log("settings file %s: line 1 is not the header; the lines after it are read", path_.c_str());
      else
        log("settings file %s: line %zu is damaged and dropped", path_.c_str(), line);
    }
    // The damaged file is kept as it was before the next save rewrites it without those lines.
    const std::string aside = path_ + ".damaged";
    // The copy replaces an earlier ".damaged" one. If it cannot be written, the settings read are
    // still used for this run, but flush() refuses to overwrite the original.
    if (FileUtils::writeFileAtomically(aside, text, 0600)) {
      log("settings file %s is damaged; kept it as %s and read %zu settings from it", path_.c_str(), aside.c_str(),
          values.size());
    } else {
      keepFile_ = true;
      log("settings file %s is damaged and cannot be kept aside; it is not saved over", path_.c_str());
    }
  }
  // dirty_ stays false, so purge() alone does not rewrite a damaged file; it takes a change first,
  // or a direct flush().
  values_.swap(values);
}

std::string SettingsStore::encode(const std::map<std::string, std::string>& values) {
  std::string out = kHeader;
  for (const auto& kv : values) {
    escapeInto(out, kv.first);
    out += '=';
    escapeInto(out, kv.second);
    out += '\n';
  }
  return out;
}

bool SettingsStore::decode(const std::string& text, std::map<std::string, std::string>& values,
                           std::vector<size_t>* badLines) {
  values.clear();
  if (text.empty()) return false;
  // sizeof counts the "\n" and the closing zero byte: 16 - 2 leaves the 14 characters of
  // "zyn-settings 1".
  const std::string header(kHeader, sizeof(kHeader) - 2);  // without its line end
  bool whole = true;
  auto bad = [&](size_t line) {
    whole = false;
    if (badLines) badLines->push_back(line);
  };
  size_t pos = 0;
  for (size_t line = 1; pos < text.size(); ++line) {
    size_t eol = text.find('\n', pos);
    const bool cut = eol == std::string::npos;  // the last line lost its end: its value may be cut too
    if (cut) eol = text.size();
    const size_t begin = pos;
    pos = eol + 1;
    if (line == 1 && text.compare(begin, eol - begin, header) == 0) continue;
    // The search may run on into a later line, which eq > eol catches. "a=" is a good line with an
    // empty value, "=b" has no key, and "a=b=c" is damaged because unescape() refuses the second
    // raw "=".
    size_t eq = text.find('=', begin);
    std::string key, value;
    if (cut || eq == std::string::npos || eq > eol || eq == begin || !unescape(text, begin, eq, key) ||
        !unescape(text, eq + 1, eol, value)) {
      bad(line);
      continue;
    }
    if (line == 1) bad(1);  // no header: the entry is kept, the file still counts as damaged
    values[key] = value;
  }
  return whole;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
  std::string v;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    v = it->second;
  }
  // strtol() turns an empty string into 0 without an error, so it is sorted out first.
  if (v.empty()) return defaultValue;
  char* end = nullptr;
  errno = 0;
  long n = std::strtol(v.c_str(), &end, 10);
  // The whole text must be a number: "12x" leaves end at "x" and gives the default. The range test
  // matters where long has 64 bits: 3000000000 fits there but not in an int.
  if (errno != 0 || *end != '\0' || n < INT32_MIN || n > INT32_MAX) return defaultValue;
  return static_cast<int>(n);
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (it->second == "true") return true;
  if (it->second == "false") return false;
  return defaultValue;
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) const {
  std::string v;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    v = it->second;
  }
  if (v.empty()) return defaultValue;
  char* end = nullptr;
  float f = std::strtof(v.c_str(), &end);
  if (*end != '\0') return defaultValue;
  return f;
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
  if (key.empty()) {  // the file has no form for it: it would read back as damaged, losing every value
    log("settings: a value without a key is not stored");
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  values_[key] = value;
  dirty_ = true;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) { setStringForKey(key, std::to_string(value)); }

void SettingsStore::setBoolForKey(const std::string& key, bool value) { setStringForKey(key, value ? "true" : "false"); }

void SettingsStore::setFloatForKey(const std::string& key, float value) {
  char buf[32];
  // Nine significant digits bring a finite float back exactly: 0.1f is stored as "0.100000001" and
  // reads back as 0.1f.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
  setStringForKey(key, buf);
}

bool SettingsStore::hasKey(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_.count(key) != 0;
}

void SettingsStore::removeKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (values_.erase(key)) dirty_ = true;
}

bool SettingsStore::flush() {
  std::string text;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (keepFile_) {
      log("can not save settings to %s: the file there could not be read and is not saved over", path_.c_str());
      return false;
    }
    text = encode(values_);
  }
  size_t slash = path_.rfind('/');
  if (slash != std::string::npos) FileUtils::createDirectory(path_.substr(0, slash));
  // On failure errno still holds the cause, as writeFileAtomically() restores it after logging,
  // and dirty_ stays as it was, so a pending change is tried again by purge().
  if (!FileUtils::writeFileAtomically(path_, text)) {
    log("can not save settings to %s: %s", path_.c_str(), std::strerror(errno));
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  dirty_ = false;
  return true;
}

bool SettingsStore::dirty() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return dirty_;
}

}  // namespace engine
