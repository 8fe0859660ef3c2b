#include "device/storage/CredentialStore.h"

#include <map>
#include <sys/stat.h>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace device {
namespace {

// What was read, and whether the file may be written: false when something is there that cannot
// be read, or a damaged file could not be kept aside first.
struct Loaded {
  std::map<std::string, std::string> values;
  bool writable = true;
};

Loaded load(const std::string& path) {
  Loaded out;
  if (!engine::FileUtils::isAbsolutePath(path)) return out;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return out;
  if (S_ISREG(st.st_mode) && (st.st_mode & 077) != 0) ::chmod(path.c_str(), 0600);  // never readable by others
  std::string text;
  if (!S_ISREG(st.st_mode) || !engine::FileUtils::instance().readFile(path, text)) {
    out.writable = false;
    engine::log("credential file %s cannot be read; it is left as it is and nothing is stored in it", path.c_str());
    return out;
  }
  if (!engine::SettingsStore::decode(text, out.values)) {
    out.values.clear();
    // Kept as it was (still only the user's to read) before anything is stored over it.
    const std::string aside = path + ".damaged";
    if (engine::FileUtils::writeFileAtomically(aside, text, 0600)) {
      engine::log("credential file %s is damaged; kept it as %s and ignoring it", path.c_str(), aside.c_str());
    } else {
      out.writable = false;
      engine::log("credential file %s is damaged and cannot be kept aside; ignoring it", path.c_str());
    }
  }
  return out;
}

[[nodiscard]] bool save(const std::string& path, const std::map<std::string, std::string>& values) {
  return engine::FileUtils::writeFileAtomically(path, engine::SettingsStore::encode(values), 0600);
}

}  // namespace

std::string CredentialStore::filePath() {
  return engine::FileUtils::join(engine::FileUtils::instance().getWritablePath(), kFileName);
}

std::string CredentialStore::get(const std::string& name) {
  Loaded loaded = load(filePath());
  auto it = loaded.values.find(name);
  return it == loaded.values.end() ? std::string() : it->second;
}

bool CredentialStore::set(const std::string& name, const std::string& value) {
  std::string path = filePath();
  Loaded loaded = load(path);
  if (!loaded.writable) return false;
  loaded.values[name] = value;
  return save(path, loaded.values);
}

bool CredentialStore::remove(const std::string& name) {
  std::string path = filePath();
  Loaded loaded = load(path);
  if (!loaded.values.erase(name)) return true;
  if (!loaded.writable) return false;
  return save(path, loaded.values);
}

}  // namespace device
