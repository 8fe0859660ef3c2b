/*
 * Turns file names into paths on disk and reads, writes and creates files there. The root, the
 * writable folder and the search list sit behind one mutex; lookups copy what they need under it
 * and touch the disk after letting it go. Reads and existence checks go through locate(), while
 * the static calls for folders, removal and writing take a path as given. Stored folders end in
 * "/", and the prefix test in locate() depends on that.
 */
#include "engine/storage/FileUtils.h"

#include <cstring>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

// An empty path becomes "/", the filesystem root, so callers deal with an empty folder before they
// get here.
std::string withSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// A variable that is set but empty counts as unset, so it falls through to the fallback.
std::string envOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return (v && *v) ? std::string(v) : fallback;
}

std::string currentFolder() {
  char buf[4096];
  if (getcwd(buf, sizeof buf)) return buf;
  return ".";
}

bool isRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

FileUtils& FileUtils::instance() {
  static FileUtils* utils = new FileUtils();  // lives until exit: used during static teardown
  return *utils;
}

FileUtils::FileUtils() {
  resourceRoot_ = absoluteFolder(envOr("ZYN_RESOURCE_ROOT", envOr("ZYN_BINARY_DIR", currentFolder())));
  std::string home = envOr("HOME", "/tmp");
  writablePath_ = absoluteFolder(envOr("ZYN_WRITABLE_PATH", join(home, ".local/share/zyn")));
  searchPaths_.push_back("");
}

std::string FileUtils::getResourceRoot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return resourceRoot_;
}

void FileUtils::setResourceRoot(const std::string& root) {
  std::lock_guard<std::mutex> lock(mutex_);
  resourceRoot_ = absoluteFolder(root);
  searchPaths_.assign(1, "");
}

std::string FileUtils::getWritablePath() const {
  // The path is copied first so that the disk is touched without the lock. It is returned even
  // when creating the folder fails.
  std::string path;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    path = writablePath_;
  }
  if (!isDirectoryExist(path) && !createDirectory(path)) log("can not create writable folder %s", path.c_str());
  return path;
}

void FileUtils::setWritablePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  writablePath_ = absoluteFolder(path);
}

std::string FileUtils::absoluteFolder(const std::string& path) {
  if (path.empty()) return withSlash(currentFolder());
  if (isAbsolutePath(path)) return withSlash(path);
  std::string relative = path;
  // Strips leading "./" parts and the slashes after each: with the process in "/home",
  // ".//./build" becomes "build" and then "/home/build/". Parts written ".." stay in the path.
  while (relative.compare(0, 2, "./") == 0) {
    relative.erase(0, 2);
    while (!relative.empty() && relative[0] == '/') relative.erase(0, 1);
  }
  if (relative == ".") relative.clear();
  return withSlash(join(currentFolder(), relative));
}

std::vector<std::string> FileUtils::getSearchPaths() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  out.reserve(searchPaths_.size());
  for (const auto& p : searchPaths_) out.push_back(resolveEntry(p));
  return out;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  std::lock_guard<std::mutex> lock(mutex_);
  searchPaths_ = paths;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (front)
    searchPaths_.insert(searchPaths_.begin(), path);
  else
    searchPaths_.push_back(path);
}

// Takes no lock itself: getSearchPaths() calls it with the non-recursive mutex_ held, and locking
// again would deadlock.
std::string FileUtils::resolveEntry(const std::string& entry) const {
  if (isAbsolutePath(entry)) return withSlash(entry);
  if (entry.empty()) return resourceRoot_;
  return withSlash(join(resourceRoot_, entry));
}

bool FileUtils::locate(const std::string& name, std::string& path, const std::string& skipFolder) const {
  path.clear();
  if (name.empty()) return false;
  if (isAbsolutePath(name)) {
    path = name;
    return isRegularFile(name);
  }
  std::vector<std::string> folders = getSearchPaths();
  const bool bare = name.compare(0, 4, "res/") != 0;
  // The added "/" keeps the prefix test to whole folder names: skipping "/w/up" leaves out
  // "/w/up/" and "/w/up/res/" but not "/w/update/". The comparison is textual, so links are not
  // followed.
  const std::string skip = skipFolder.empty() ? std::string() : withSlash(skipFolder);
  for (const auto& folder : folders) {
    if (!skip.empty() && folder.compare(0, skip.size(), skip) == 0) continue;
    std::string candidate = join(folder, name);
    if (isRegularFile(candidate)) {
      path = candidate;
      return true;
    }
    if (bare) {
      candidate = join(join(folder, "res"), name);
      if (isRegularFile(candidate)) {
        path = candidate;
        return true;
      }
    }
  }
  return false;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  std::string path;
  if (isAbsolutePath(name) || !locate(name, path)) return name;
  return path;
}

std::string FileUtils::fullPathOutside(const std::string& name, const std::string& folder) const {
  std::string path;
  if (isAbsolutePath(name) || !locate(name, path, folder)) return std::string();
  return path;
}

bool FileUtils::isFileExist(const std::string& name) const {
  std::string path;
  return locate(name, path);
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool FileUtils::isDirectoryExist(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::readFile(const std::string& name, std::string& out) const {
  out.clear();
  std::string path;
  if (!locate(name, path)) return false;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  // fread() returns 0 both at the end and on an error; ferror() tells them apart and must be asked
  // before fclose().
  bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) {
    log("can not read file %s", path.c_str());
    out.clear();
  }
  return ok;
}

std::string FileUtils::getFileData(const std::string& name) const {
  std::string out;
  (void)readFile(name, out);  // empty when the file cannot be read
  return out;
}

bool FileUtils::createDirectory(const std::string& path) {
  if (path.empty()) return false;
  if (isDirectoryExist(path)) return true;
  std::string partial;
  size_t pos = 0;
  // Makes the parents from left to right: "/a/b" gives "" (skipped), "/a" and "/a/b". EEXIST is
  // let through because another process may have made the folder in between; the last check
  // catches a plain file of that name.
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    partial = path.substr(0, next);
    if (!partial.empty() && !isDirectoryExist(partial)) {
      if (::mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    pos = next + 1;
  }
  return isDirectoryExist(path);
}

bool FileUtils::removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data, mode_t mode) {
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) {
    // errno is saved across log() and put back, since callers such as SettingsStore::flush()
    // report it.
    const int err = errno;
    log("can not create file %s: %s", tmp.c_str(), std::strerror(err));
    errno = err;
    return false;
  }
  ::fchmod(fd, mode);  // the umask may have narrowed or the file existed with other bits
  size_t done = 0;
  int err = 0;
  // write() may take only part of the data, so each round goes on from done.
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // fsync() comes before the rename so that after a crash the final name does not stand for data
  // that never reached the disk. err keeps the first failure, and close() runs in either case to
  // free the descriptor.
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err) {
    // The reason goes with the line: a full disk says so.
    log("can not write file %s: %s", path.c_str(), std::strerror(err));
    ::unlink(tmp.c_str());
    errno = err;
    return false;
  }
  return true;
}

// Slashes at the seam are collapsed: "/a//" and "/b" give "/a/b", and "/" with "b" gives "/b". An
// empty name gives "/a/"; an empty folder returns the name untouched.
std::string FileUtils::join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  size_t end = folder.size();
  while (end > 1 && folder[end - 1] == '/') --end;
  size_t start = 0;
  while (start < name.size() && name[start] == '/') ++start;
  std::string out = folder.substr(0, end);
  if (out != "/") out += '/';
  out.append(name, start, std::string::npos);
  return out;
}

}  // namespace engine
