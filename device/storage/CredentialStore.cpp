#include "device/storage/CredentialStore.h"

#include <map>
#include <sys/stat.h>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace device {
namespace {

std::map<std::string, std::string> load(const std::string& path) {
  std::map<std::string, std::string> values;
  if (!engine::FileUtils::isAbsolutePath(path)) return values;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return values;
  if ((st.st_mode & 077) != 0) ::chmod(path.c_str(), 0600);  // never leave it readable by others
  std::string text;
  if (!engine::FileUtils::instance().readFile(path, text) || !engine::SettingsStore::decode(text, values)) {
    engine::log("credential file %s is damaged, ignoring it", path.c_str());
    values.clear();
  }
  return values;
}

[[nodiscard]] bool save(const std::string& path, const std::map<std::string, std::string>& values) {
  return engine::FileUtils::writeFileAtomically(path, engine::SettingsStore::encode(values), 0600);
}

}  // namespace

std::string CredentialStore::filePath() {
  return engine::FileUtils::join(engine::FileUtils::instance().getWritablePath(), kFileName);
}

std::string CredentialStore::get(const std::string& name) {
  auto values = load(filePath());
  auto it = values.find(name);
  return it == values.end() ? std::string() : it->second;
}

bool CredentialStore::set(const std::string& name, const std::string& value) {
  std::string path = filePath();
  auto values = load(path);
  values[name] = value;
  return save(path, values);
}

bool CredentialStore::remove(const std::string& name) {
  std::string path = filePath();
  auto values = load(path);
  if (!values.erase(name)) return true;
  return save(path, values);
}

}  // namespace device
