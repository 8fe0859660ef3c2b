/*
 * Brings a storage folder up to date from a zip package on a server. The update call checks what
 * was unpacked earlier, fetches the version file on the calling thread and starts a worker only
 * when the version differs. The worker downloads the package, compares its SHA-256 with a
 * published digest, unpacks into a staging folder and moves the files into place. It reports
 * through the Helper's locked queue; the scheduler drains that queue, and the settings and the
 * delegate are handled there. The curl handle passes from checkUpdate to the worker, so the two
 * must not overlap.
 */
#include "core/Common/ResourceManager.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unzip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

// The name buffer in uncompress is one byte longer than this, for the terminator.
constexpr size_t kMaxEntryName = 512;
constexpr size_t kCopyBlock = 4096;
constexpr size_t kMaxSmallBody = 64 * 1024;  // version file and digest

// Where a small download collects, and the total it may reach. The string belongs to the caller
// and must outlive the transfer.
struct StringSink {
  std::string* out;
  size_t limit;
};

// Fetches a small text file on its own handle; false on any transfer error or a non-2xx status.
bool fetchSmall(const std::string& url, unsigned connectTimeout, std::string& body, std::string& error);

// Options shared by the small fetches and, because the worker reuses the handle, by the package
// download. NOSIGNAL keeps the library's timeouts from using signals, which don't suit a process
// with several threads. FAILONERROR turns a status of 400 or above into an error code, which
// checkUpdate relies on to tell an answering host from a dead network. A connect timeout of 0
// leaves the library's default.
void applyCommonOptions(CURL* curl, unsigned connectTimeout) {
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  if (connectTimeout) curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout));
}

}  // namespace

// The transfer library's callbacks, with access to the manager.
struct TransferCallbacks {
  // The limit counts the whole body, not one block: with 65000 bytes held and a limit of 65536, a
  // block of 1000 is refused. The transfer then ends with CURLE_WRITE_ERROR.
  static size_t toString(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<StringSink*>(user);
    size_t n = size * count;
    if (sink->out->size() + n > sink->limit) return 0;  // aborts the transfer
    sink->out->append(data, n);
    return n;
  }
  // The library passes a size of 1, so the item count from fwrite is also the byte count it
  // expects. A short write, as on a full disk, ends the transfer.
  static size_t toFile(char* data, size_t size, size_t count, void* user) {
    return std::fwrite(data, size, count, static_cast<FILE*>(user));
  }
  // A return other than 0 makes the library abort, which is how a cancelled update stops a running
  // download.
  static int progress(void* user, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
    return static_cast<ResourceManager*>(user)->onTransferProgress(expected, received) ? 0 : 1;
  }
};

namespace {

// Works on a handle of its own, since the worker has already freed the manager's when it needs the
// digest. After a failure the body may hold part of an answer and must not be used.
bool fetchSmall(const std::string& url, unsigned connectTimeout, std::string& body, std::string& error) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    error = "can not init curl";
    return false;
  }
  body.clear();
  StringSink sink{&body, kMaxSmallBody};
  applyCommonOptions(curl, connectTimeout);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, ResourceManager::kVersionTransferLimit);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &TransferCallbacks::toString);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  // The status has to be read before the cleanup, which destroys the handle it is kept in.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (rc != CURLE_OK) {
    error = std::string(curl_easy_strerror(rc)) + ", HTTP status " + std::to_string(status);
    return false;
  }
  return true;
}

// The one line that names a failed transfer: the address, the library's reason and the HTTP status
// (0 when no answer came).
void logFailedTransfer(CURL* curl, const std::string& url, CURLcode rc) {
  long status = 0;
  if (curl) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  engine::log("download of %s failed: %s, HTTP status %ld", url.c_str(), curl_easy_strerror(rc), status);
}

// Each byte gives two digits, high half first: 0xa7 becomes "a7". Lowercase matters, as
// parseDigest lowers its text for a plain comparison.
std::string toHex(const unsigned char* bytes, unsigned n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (unsigned i = 0; i < n; ++i) {
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 0xf]);
  }
  return out;
}

}  // namespace

// Takes the first word, so a line with a file name after the digest is accepted too. Anything but
// 64 hexadecimal digits gives an empty string, which verifyPackage treats as malformed.
std::string ResourceManager::parseDigest(const std::string& text) {
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  size_t end = start;
  while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
  std::string word = text.substr(start, end - start);
  if (word.size() != 64) return std::string();
  for (char& c : word) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::string();
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return word;
}

namespace {

// Folders are made with mode 0777 under the process's file-creation mask: the worker does not clear
// the mask, which is shared by every thread of the process. An existing folder counts as made.
bool makeDirectory(const std::string& path) {
  int rc = mkdir(path.c_str(), 0777);
  // EEXIST is also reported when a plain file has the name, hence the second look.
  return rc == 0 || (errno == EEXIST && engine::FileUtils::isDirectoryExist(path));
}

// Makes every folder of a safe relative entry name below a base folder (the last component, the
// file itself, excluded). False when one of them cannot be made, or a file stands in its place.
bool makeParents(const std::string& base, const std::string& entry) {
  // For "ui/icons/a.png" this makes "ui" and then "ui/icons", each parent before its child. The
  // base must end in a slash, because the parts are simply joined to it.
  size_t slash = entry.find('/');
  while (slash != std::string::npos) {
    if (slash > 0 && !makeDirectory(base + entry.substr(0, slash))) return false;
    slash = entry.find('/', slash + 1);
  }
  return true;
}

}  // namespace

// ---- Helper -------------------------------------------------------------------------------------

ResourceManager::Helper::Helper(ResourceManager* manager) : manager_(manager) {
  // The scheduler keeps this object as the key and calls update from then on, until detach takes
  // it off again.
  engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false,
                                                                 [this](float dt) { update(dt); });
}

ResourceManager::Helper::~Helper() = default;

// The Helper is reference counted and may outlive its manager, so the back pointer is cleared and
// later updates find nothing to do. Messages still queued are dropped without reaching the
// delegate.
void ResourceManager::Helper::detach() {
  if (engine::Director::hasInstance()) engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
  std::lock_guard<std::mutex> lock(mutex_);
  manager_ = nullptr;
  messages_.clear();
}

// Called from the worker and from the thread that runs checkUpdate. A progress message is dropped
// when the last one queued has the same percent, so 41, 41, 42 leaves two entries if none was
// taken in between. Other kinds are always queued, and order is kept.
void ResourceManager::Helper::sendMessage(const _Message& message) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!messages_.empty() && message.what == _Message::kProgress && messages_.back().what == _Message::kProgress &&
      messages_.back().percent == message.percent)
    return;
  messages_.push_back(message);
}

size_t ResourceManager::Helper::pendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return messages_.size();
}

// Handles one message per call. The lock is released before the handling, because a delegate may
// start a new update that sends a message itself, and locking this mutex twice on one thread would
// hang.
void ResourceManager::Helper::update(float) {
  _Message message;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (messages_.empty() || !manager_) return;
    message = messages_.front();
    messages_.pop_front();
  }
  handleMessage(message);
}

// Turns the worker's reports into settings and delegate calls. The delegate comes last in each
// case, so nothing of the manager is touched after it returns. Both final outcomes join the worker
// first.
void ResourceManager::Helper::handleMessage(const _Message& message) {
  ResourceManager* m = manager_;
  engine::SettingsStore& settings = engine::SettingsStore::instance();
  switch (message.what) {
    case _Message::kUncompressed: {
      m->joinFinishedWorker();
      settings.setStringForKey(currentVersionKey(m->type_), m->newVersion_);
      settings.setStringForKey(downloadedVersionKey(m->type_), "");
      // The settings are saved before the package is deleted. If the process ended between the two
      // in the other order, the stored download version could name a package that is gone, and the
      // next update would skip fetching it.
      settings.flush();
      engine::FileUtils::instance().addSearchPath(m->storagePath_, true);
      if (!engine::FileUtils::removeFile(m->packagePath()))
        engine::log("can not remove downloaded zip file %s", m->packagePath().c_str());
      if (m->delegate_) m->delegate_->onSuccess();
      break;
    }
    case _Message::kDownloaded:
      // Lets a later update reuse the complete package if the process ends before it is unpacked:
      // the worker skips the download when this value equals the new version.
      settings.setStringForKey(downloadedVersionKey(m->type_), m->newVersion_);
      settings.flush();
      break;
    case _Message::kProgress:
      if (m->delegate_) m->delegate_->onProgress(message.percent, message.received, message.expected);
      break;
    default:
      m->joinFinishedWorker();
      if (message.code == kUncompress) {
        // The package is no good: a later start fetches it again instead of re-checking this one.
        if (engine::FileUtils::removeFile(m->packagePath()))
          engine::log("removed the unusable package %s", m->packagePath().c_str());
        else if (errno != ENOENT)
          engine::log("can not remove downloaded zip file %s", m->packagePath().c_str());
        settings.setStringForKey(downloadedVersionKey(m->type_), "");
        settings.flush();
      }
      if (m->delegate_) m->delegate_->onError(message.code);
      break;
  }
}

// ---- ResourceManager ----------------------------------------------------------------------------

ResourceManager::ResourceManager(ResourceType type, const std::string& packageUrl, const std::string& versionFileUrl,
                                 const std::string& storagePath)
    : type_(type), packageUrl_(packageUrl), versionFileUrl_(versionFileUrl) {
  setStoragePath(storagePath);
  helper_ = engine::RefPtr<Helper>::adopt(new Helper(this));
}

// The order matters. Cancelling makes the worker stop at its next progress call or zip entry; the
// join comes before the handle is freed, because the worker may be using it; the Helper is
// detached last, because the worker sends to it until its end.
ResourceManager::~ResourceManager() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
  freeHandle();
  helper_->detach();
}

// Other methods append names directly to the path, so it must end in a slash: "data/res" becomes
// "data/res/".
void ResourceManager::setStoragePath(const std::string& path) {
  storagePath_ = path;
  if (storagePath_.empty() || storagePath_.back() != '/') storagePath_ += '/';
}

// Each type has its own key, so the packages are versioned independently. Renaming a key loses the
// stored version and makes the next update install the package again.
const char* ResourceManager::currentVersionKey(ResourceType type) {
  switch (type) {
    case kResourceUI:
      return "current_ui_version";
    case kResourceScript:
      return "current_script_version";
    default:
      return "current_config_version";
  }
}

const char* ResourceManager::downloadedVersionKey(ResourceType type) {
  switch (type) {
    case kResourceUI:
      return "downloaded_ui_version";
    case kResourceScript:
      return "downloaded_script_version";
    default:
      return "downloaded_config_version";
  }
}

std::string ResourceManager::getVersion() const {
  return engine::SettingsStore::instance().getStringForKey(currentVersionKey(type_));
}

// An empty version equals no text that isVersionText accepts, so the next update sees any valid
// version as new.
void ResourceManager::deleteVersion() {
  engine::SettingsStore::instance().setStringForKey(currentVersionKey(type_), "");
}

// An unknown total arrives as 0 and gives 0 percent. Fractions are cut off, so 999 of 1000 bytes
// is still 99; 512 of 2048 gives 25.
int ResourceManager::percentOf(int64_t received, int64_t expected) {
  if (expected <= 0 || received <= 0) return 0;
  if (received >= expected) return 100;
  return static_cast<int>(static_cast<double>(received) / static_cast<double>(expected) * 100.0);
}

// Accepts one line of printable ASCII without spaces, so an HTML page sent in place of the version
// is refused. One line ending is tolerated, as in "1.4.2\r\n", but it is not removed from the
// text: the version is stored and compared with it.
bool ResourceManager::isVersionText(const std::string& text) {
  size_t end = text.size();
  if (end > 0 && text[end - 1] == '\n') --end;
  if (end > 0 && text[end - 1] == '\r') --end;
  if (end == 0 || end > kMaxVersionBytes) return false;
  for (size_t i = 0; i < end; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c <= 0x20 || c >= 0x7f) return false;
  }
  return true;
}

// Rejects names that could point outside the folder they are joined to. Both slash kinds separate
// components, and only a component that is exactly ".." is refused: "ui/../a.png" fails while
// "ui/a..b.png" passes.
bool ResourceManager::isSafeEntryName(const std::string& name) {
  if (name.empty() || name.size() > kMaxEntryName) return false;
  if (name[0] == '/' || name[0] == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
  if (name.find('\0') != std::string::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

// Hashes the file in 64 KiB blocks, so a large package is not held in memory: 150000 bytes are
// read as 65536, 65536 and 18928. A file that can't be opened or read gives an empty string, which
// matches no digest.
std::string ResourceManager::sha256OfFile(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::string();
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1;
  std::vector<char> block(64 * 1024);
  while (ok) {
    size_t n = std::fread(block.data(), 1, block.size(), f);
    if (n > 0) ok = EVP_DigestUpdate(ctx, block.data(), n) == 1;
    // A short count means either the end of the file or a read error; ferror tells them apart, so
    // a partly read file gets no digest.
    if (n < block.size()) {
      ok = ok && !std::ferror(f);
      break;
    }
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned len = 0;
  ok = ok && EVP_DigestFinal_ex(ctx, digest, &len) == 1;
  EVP_MD_CTX_free(ctx);
  std::fclose(f);
  return ok ? toHex(digest, len) : std::string();
}

std::string ResourceManager::sha256Of(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned len = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha256(), nullptr) != 1) return std::string();
  return toHex(digest, len);
}

// Clearing the pointer makes a second call harmless, which the many exit paths depend on.
void ResourceManager::freeHandle() {
  if (curl_) curl_easy_cleanup(curl_);
  curl_ = nullptr;
}

// A finished std::thread stays joinable until joined, and assigning a new thread over a joinable
// one ends the process. While the worker runs, this does nothing instead of blocking.
void ResourceManager::joinFinishedWorker() {
  if (!workerRunning_ && thread_.joinable()) thread_.join();
}

// Blocks until the thread ends. Its messages still wait in the queue until the Helper's update
// takes them, so the delegate may not have been called yet.
void ResourceManager::waitForWorker() {
  if (thread_.joinable()) thread_.join();
}

// The length and the digest on one line; for a three-byte file that is "3 ", 64 digits and a
// newline, 67 characters. The text is compared whole, so changing its form makes every existing
// record look like damage.
std::string ResourceManager::recordOf(const std::string& bytes) {
  return std::to_string(bytes.size()) + " " + sha256Of(bytes) + "\n";
}

bool ResourceManager::checkUnpackedFile(const std::string& path) {
  auto& files = engine::FileUtils::instance();
  const std::string recordPath = path + kUnpackedSuffix;
  std::string record;
  if (!files.readFile(recordPath, record)) return true;  // not a package's file, or one from before records
  std::string bytes;
  struct stat st;
  // lstat doesn't follow links, so a link standing in the file's place counts as damage even if
  // its target has the right bytes.
  const bool present = ::lstat(path.c_str(), &st) == 0;
  if (present && S_ISREG(st.st_mode) && files.readFile(path, bytes) && recordOf(bytes) == record) return true;
  std::string aside;
  if (present) {
    aside = path + ".damaged";
    std::error_code ec;
    // An older copy is cleared first, since a rename onto a folder that isn't empty would fail.
    fs::remove_all(aside, ec);
    fs::rename(path, aside, ec);
    if (ec) aside.clear();
  }
  std::error_code ec;
  // Without its record the path is no longer checked, so the same damage is not reported again at
  // the next update.
  fs::remove(recordPath, ec);
  engine::SettingsStore& settings = engine::SettingsStore::instance();
  // The path doesn't tell which package it came from, so all three types forget their versions.
  // Emptying the download key as well makes the worker fetch the package anew.
  for (ResourceType type : {kResourceUI, kResourceConfig, kResourceScript}) {
    settings.setStringForKey(currentVersionKey(type), "");
    settings.setStringForKey(downloadedVersionKey(type), "");
  }
  (void)settings.flush();  // a failed save logs itself; the file is aside either way
  engine::log("the update's file %s %s; %s, the shipped file is used and the next update unpacks the package again",
              path.c_str(), present ? "does not match what it was unpacked as" : "is missing",
              aside.empty() ? "it could not be moved aside" : ("kept it as " + aside).c_str());
  return false;
}

// The paths are collected before any is checked, because a check renames and removes files in the
// very tree being walked. A storage folder that doesn't exist yet gives 0.
int ResourceManager::checkUnpackedFiles(const std::string& storagePath) {
  std::vector<std::string> found;
  std::error_code ec;
  const std::string suffix = kUnpackedSuffix;
  for (fs::recursive_directory_iterator it(storagePath, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().string();
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      found.push_back(name.substr(0, name.size() - suffix.size()));
  }
  int damaged = 0;
  for (const std::string& path : found)
    if (!checkUnpackedFile(path)) ++damaged;
  return damaged;
}

// False means that nothing was tried: a worker is still busy, or the addresses are unusable. True
// also covers a version check that failed or found nothing new; that result arrives through the
// delegate. The version request runs on the calling thread and holds it until it ends.
bool ResourceManager::update() {
  if (workerRunning_) return false;
  joinFinishedWorker();
  // What earlier updates unpacked is checked before this one is judged by the stored version.
  checkUnpackedFiles(storagePath_);
  if (versionFileUrl_.empty() || packageUrl_.empty() || packageUrl_.find(".zip") == std::string::npos) {
    engine::log("no version file url, or no package url, or the package is not a zip file");
    return false;
  }
  if (!checkUpdate()) return true;
  // Copied here so that the worker compares this value instead of reading the settings from its
  // own thread.
  downloadedVersion_ = engine::SettingsStore::instance().getStringForKey(downloadedVersionKey(type_));
  cancel_ = false;
  // Set before the thread starts; set afterwards, it could overwrite the false of a worker that
  // had already finished.
  workerRunning_ = true;
  thread_ = std::thread([this] { worker(); });
  return true;
}

// True leaves the handle open for the worker and the new version in newVersion_. The failures
// after a request free the handle and queue a message.
bool ResourceManager::checkUpdate() {
  if (versionFileUrl_.empty()) return false;
  freeHandle();
  curl_ = curl_easy_init();
  if (!curl_) {
    engine::log("can not init curl");
    return false;
  }
  newVersion_.clear();
  // The sink lives on this stack frame, so whoever uses the handle next must set a new write
  // target first, as the worker does.
  StringSink sink{&newVersion_, kMaxSmallBody};
  applyCommonOptions(curl_, connectionTimeout_);
  curl_easy_setopt(curl_, CURLOPT_URL, versionFileUrl_.c_str());
  curl_easy_setopt(curl_, CURLOPT_TIMEOUT, kVersionTransferLimit);
  curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &TransferCallbacks::toString);
  curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &sink);
  CURLcode rc = curl_easy_perform(curl_);
  if (rc != CURLE_OK) {
    // A host that answered with an error status, or with more than a version file can hold, is up:
    // what failed is its version file, not the network.
    const bool answered = rc == CURLE_HTTP_RETURNED_ERROR || rc == CURLE_WRITE_ERROR;
    _Message error;
    error.what = _Message::kError;
    error.code = answered ? kBadVersionFile : kNetwork;
    helper_->sendMessage(error);
    engine::log("can not get version file content, error code is %d", static_cast<int>(rc));
    logFailedTransfer(curl_, versionFileUrl_, rc);
    freeHandle();
    return false;
  }
  if (!isVersionText(newVersion_)) {
    _Message error;
    error.what = _Message::kError;
    error.code = kBadVersionFile;
    helper_->sendMessage(error);
    engine::log("can not get version file content: %s holds %zu bytes that are not a version",
                versionFileUrl_.c_str(), newVersion_.size());
    newVersion_.clear();
    freeHandle();
    return false;
  }
  // Versions are compared for equality, not order, so a server that goes back to an older version
  // also triggers an update.
  if (newVersion_ == getVersion()) {
    _Message error;
    error.what = _Message::kError;
    error.code = kNoNewVersion;
    helper_->sendMessage(error);
    engine::log("there is not new version");
    // Nothing will be unpacked this time, so the files of the earlier update are made visible to
    // lookups here.
    engine::FileUtils::instance().addSearchPath(storagePath_, true);
    freeHandle();
    return false;
  }
  engine::log("there is a new version: %s", newVersion_.c_str());
  return true;
}

// Runs on the worker's thread inside the download. The percent is worked out from the full 64-bit
// counts before they are clamped to int: 3000000000 bytes are reported as 2147483647, but the
// percent stays right.
bool ResourceManager::onTransferProgress(int64_t expected, int64_t received) {
  if (cancel_) return false;
  _Message message;
  message.what = _Message::kProgress;
  message.percent = percentOf(received, expected);
  message.received = static_cast<int>(std::min<int64_t>(std::max<int64_t>(received, 0), INT32_MAX));
  message.expected = static_cast<int>(std::min<int64_t>(std::max<int64_t>(expected, 0), INT32_MAX));
  helper_->sendMessage(message);
  if (message.percent != lastLoggedPercent_) {
    lastLoggedPercent_ = message.percent;
    engine::log("downloading ... %d%%", message.percent);
  }
  return true;
}

void ResourceManager::worker() {
  // The worker's last act: it touches nothing after queueing its final message.
  auto finish = [this](const _Message& message) {
    // Cleared before the message is queued: the handler joins only when it finds the flag false,
    // so the other order could let it skip the join.
    workerRunning_ = false;
    helper_->sendMessage(message);
  };
  _Message failed;
  failed.what = _Message::kError;
  // Equal versions mean that an earlier run got the whole package but did not finish installing
  // it, so the download is skipped. The digest check below still applies.
  if (downloadedVersion_ != newVersion_) {
    FILE* out = std::fopen(packagePath().c_str(), "wb");
    if (!out) {
      engine::log("can not create file %s", packagePath().c_str());
      freeHandle();
      failed.code = kCreateFile;
      finish(failed);
      return;
    }
    curl_easy_setopt(curl_, CURLOPT_URL, packageUrl_.c_str());
    // The handle still carries the version request's time limit, which a large package could
    // exceed. It is lifted, and the transfer fails only when it stays below one byte per second
    // for kStallSeconds.
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT, 0L);
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &TransferCallbacks::toFile);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, out);
    // The library calls the progress function only when this is switched off; without it there
    // would be neither progress nor cancelling during the download.
    curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &TransferCallbacks::progress);
    curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, this);
    CURLcode rc = curl_easy_perform(curl_);
    if (rc != CURLE_OK) logFailedTransfer(curl_, packageUrl_, rc);
    freeHandle();
    // Buffered bytes may reach the disk only at the close, so a failed close means an incomplete
    // package even after a good transfer.
    bool closed = std::fclose(out) == 0;
    if (rc != CURLE_OK || !closed) {
      engine::log("error when download package");
      if (rc == CURLE_OK) engine::log("can not write the package %s", packagePath().c_str());
      failed.code = kNetwork;
      finish(failed);
      return;
    }
    engine::log("succeed downloading package %s", packageUrl_.c_str());
    _Message downloaded;
    downloaded.what = _Message::kDownloaded;
    helper_->sendMessage(downloaded);
  } else {
    freeHandle();
  }
  // The digest comes before unpacking, so the worker opens no zip that doesn't match. A cancel
  // takes the same exit as a bad package.
  if (cancel_ || !verifyPackage() || !uncompress()) {
    failed.code = kUncompress;
    finish(failed);
    return;
  }
  _Message done;
  done.what = _Message::kUncompressed;
  finish(done);
}

// The digest's address is the version file's with a suffix added, so the two are published side by
// side. It is fetched each time, also for a package kept from an earlier run.
bool ResourceManager::verifyPackage() {
  std::string body, error;
  const std::string digestUrl = versionFileUrl_ + kDigestSuffix;
  if (!fetchSmall(digestUrl, connectionTimeout_, body, error)) {
    engine::log("can not get the package digest %s: %s", digestUrl.c_str(), error.c_str());
    return false;
  }
  const std::string expected = parseDigest(body);
  if (expected.empty()) {
    engine::log("the package digest %s is malformed", digestUrl.c_str());
    return false;
  }
  const std::string actual = sha256OfFile(packagePath());
  if (actual != expected) {
    engine::log("the downloaded package %s does not match its digest", packagePath().c_str());
    return false;
  }
  return true;
}

// Gives a sibling of the storage folder: "data/res/" becomes "data/res.staging/". Partly unpacked
// files thus stay out of the folder that resources are read from.
std::string ResourceManager::stagingPath() const {
  std::string base = storagePath_;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + ".staging/";
}

// Unpacks on the calling thread and sends no message. It refuses while the worker runs, as both
// would use the same staging folder.
bool ResourceManager::unpackDownloadedPackage() {
  if (workerRunning_) return false;
  return uncompress();
}

// Unpacks every entry into staging and moves the files only after the last one has succeeded, so a
// bad entry leaves the storage folder as it was. Leftovers of an interrupted run are removed at
// the start.
bool ResourceManager::uncompress() {
  const std::string zipPath = packagePath();
  const std::string staging = stagingPath();
  std::error_code ec;
  fs::remove_all(staging, ec);
  if (!makeDirectory(staging)) {
    engine::log("can not create directory %s", staging.c_str());
    return false;
  }
  auto fail = [&staging]() {
    std::error_code ignored;
    fs::remove_all(staging, ignored);
    return false;
  };

  unzFile zip = unzOpen(zipPath.c_str());
  if (!zip) {
    engine::log("can not open downloaded zip file %s", zipPath.c_str());
    return fail();
  }
  // Closes the zip on every return below, whichever check fails.
  struct Closer {
    unzFile z;
    ~Closer() { unzClose(z); }
  } closer{zip};
  unz_global_info global;
  if (unzGetGlobalInfo(zip, &global) != UNZ_OK) {
    engine::log("can not read file global info of %s", zipPath.c_str());
    return fail();
  }
  if (global.number_entry > maxEntries_) {
    engine::log("refused package %s: %lu entries, more than the limit of %llu", zipPath.c_str(),
                static_cast<unsigned long>(global.number_entry), static_cast<unsigned long long>(maxEntries_));
    return fail();
  }
  engine::log("start uncompressing");
  std::vector<char> buffer(kCopyBlock);
  uint64_t unpacked = 0;
  for (uLong i = 0; i < global.number_entry; ++i) {
    if (cancel_) return fail();
    unz_file_info info;
    char name[kMaxEntryName + 1] = {0};
    // A longer name would be cut to fit the buffer, so its stated size is checked as well.
    if (unzGetCurrentFileInfo(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.size_filename > kMaxEntryName) {
      engine::log("can not read file info");
      return fail();
    }
    // Built with the stated length, so a zero byte inside the name survives and isSafeEntryName
    // can refuse it.
    const std::string entry(name, info.size_filename);
    if (!isSafeEntryName(entry)) {
      engine::log("refused zip entry %s: it leaves the storage folder", entry.c_str());
      return fail();
    }
    const std::string target = staging + entry;
    if (!makeParents(staging, entry)) {
      engine::log("can not create directory %s", (staging + entry.substr(0, entry.rfind('/'))).c_str());
      return fail();
    }
    if (entry.back() == '/') {
      if (!makeDirectory(target)) {
        engine::log("can not create directory %s", target.c_str());
        return fail();
      }
    } else {
      // Written as a subtraction because adding the two sizes could overflow; unpacked is at most
      // the limit here. With a limit of 100 and 70 used, an entry of 40 exceeds the remaining 30.
      if (info.uncompressed_size > maxUnpackedBytes_ - unpacked) {
        engine::log("refused package %s: it unpacks to more than the limit of %llu bytes", zipPath.c_str(),
                    static_cast<unsigned long long>(maxUnpackedBytes_));
        return fail();
      }
      if (unzOpenCurrentFile(zip) != UNZ_OK) {
        engine::log("can not open file %s", entry.c_str());
        return fail();
      }
      FILE* out = std::fopen(target.c_str(), "wb");
      if (!out) {
        engine::log("can not open destination file %s", target.c_str());
        unzCloseCurrentFile(zip);
        return fail();
      }
      int n = 0;
      bool written = true;
      bool tooLarge = false;
      // The sizes in the entry's header are not trusted: the bytes actually written are counted.
      while ((n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
        unpacked += static_cast<uint64_t>(n);
        // Tested before the write, so the block that crosses the limit does not reach the disk.
        if (unpacked > maxUnpackedBytes_) {
          tooLarge = true;
          break;
        }
        if (std::fwrite(buffer.data(), 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) written = false;
      }
      if (tooLarge) {
        std::fclose(out);
        unzCloseCurrentFile(zip);
        engine::log("refused package %s: it unpacks to more than the limit of %llu bytes", zipPath.c_str(),
                    static_cast<unsigned long long>(maxUnpackedBytes_));
        return fail();
      }
      // The close stands first so that it runs even when a write has already failed.
      written = std::fclose(out) == 0 && written;
      // Closing the entry checks its CRC.
      int closed = unzCloseCurrentFile(zip);
      // A negative count is a read error and is the one logged; otherwise the close reports a CRC
      // mismatch.
      if (n < 0 || closed != UNZ_OK) {
        engine::log("can not read zip file %s, error code is %d", entry.c_str(), n < 0 ? n : closed);
        return fail();
      }
      if (!written) {
        engine::log("can not open destination file %s", target.c_str());
        return fail();
      }
    }
    // Not asked after the last entry, where the library answers with an end-of-list code that
    // would look like a failure.
    if (i + 1 < global.number_entry && unzGoToNextFile(zip) != UNZ_OK) {
      engine::log("can not read next file");
      return fail();
    }
  }
  if (!moveStagedFiles(staging)) return fail();
  fs::remove_all(staging, ec);
  engine::log("end uncompressing");
  return true;
}

// Works in two passes: the first makes the folders and lists the files, the second moves them, so
// the walk isn't disturbed by renames. The walk meets a folder before its contents, so parents
// exist in time. A failure in the second pass leaves the files already moved in place.
bool ResourceManager::moveStagedFiles(const std::string& staging) {
  std::error_code ec;
  const fs::path from(staging);
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path rel = fs::relative(it->path(), from, ec);
    if (ec) break;
    const std::string target = storagePath_ + rel.generic_string();
    if (it->is_directory()) {
      if (!makeDirectory(target)) {
        engine::log("can not create directory %s", target.c_str());
        return false;
      }
    } else {
      files.push_back(rel);
    }
  }
  // The walk ends early on an error, and a partial list must not be installed as if it were the
  // whole package.
  if (ec) {
    engine::log("can not read the staging folder %s", staging.c_str());
    return false;
  }
  for (const fs::path& rel : files) {
    const std::string target = storagePath_ + rel.generic_string();
    // The package's file replaces a copy of a shipped one: it is no longer a copy to keep in step.
    fs::remove(target + kCopyOriginSuffix, ec);
    // The record of what it was unpacked as goes first: a move cut short then shows as damage.
    std::string bytes;
    if (!engine::FileUtils::instance().readFile((from / rel).string(), bytes) ||
        !engine::FileUtils::writeFileAtomically(target + kUnpackedSuffix, recordOf(bytes))) {
      engine::log("can not record what %s was unpacked as", target.c_str());
      return false;
    }
    // The rename replaces an existing target in one step, so a reader finds either the old file or
    // the new one, not a half-written mix.
    fs::rename(from / rel, target, ec);
    if (ec) {
      engine::log("can not move %s into %s", rel.generic_string().c_str(), storagePath_.c_str());
      return false;
    }
  }
  return true;
}
