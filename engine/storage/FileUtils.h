#pragma once
// File access for the engine: the resource root, the writable folder and the search paths.
//
// Resolution rule (fullPathForFilename):
//  - an absolute name is used as it is;
//  - otherwise every search path is tried in order; a relative search path is taken relative to the
//    resource root, an absolute one as it is; for each path the name itself is tried first and then,
//    when the name does not already start with "res/", "res/" + name (so a bare picture name such as
//    "DL16.png" and "res/DL16.png" reach the same file, and an updated copy in an earlier search path
//    wins for both forms);
//  - the first existing regular file wins; a name that is found nowhere resolves to itself, and
//    existence checks and reads of it answer "missing" (a relative name is never looked up in the
//    current folder of the process).
// Doubled "/" and missing trailing "/" in search paths are tolerated. Nothing is cached.
//
// The resource root is the folder that contains "res/" (the build folder): the initial search path
// list holds exactly that root, so "res/hero.bin" resolves before any other path is added.
// All members are thread-safe.

#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils& instance();

  // Root folder against which relative search paths resolve. Ends in "/".
  // Default: $ZYN_RESOURCE_ROOT, else $ZYN_BINARY_DIR, else the current folder.
  std::string getResourceRoot() const;
  // Sets the root and resets the search paths to the single entry "" (the root itself).
  void setResourceRoot(const std::string& root);

  // Folder for files the game writes. Ends in "/". Created on first use if missing.
  // Default: $ZYN_WRITABLE_PATH, else $HOME/.local/share/zyn/.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& path);
  // Both folders are made absolute when they are set (a relative one against the current folder of
  // the process at that moment), so that a read and a write of the same name reach the same file
  // wherever the process's current folder is later.
  static std::string absoluteFolder(const std::string& path);

  std::vector<std::string> getSearchPaths() const;
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);

  // Resolves a name as described above.
  std::string fullPathForFilename(const std::string& name) const;
  // The same resolution skipping every search path inside `folder` (an absolute folder): the file a
  // name stands for when the copies kept in that folder are set aside. Empty when there is none.
  std::string fullPathOutside(const std::string& name, const std::string& folder) const;
  // True when the name resolves to an existing regular file.
  bool isFileExist(const std::string& name) const;
  static bool isAbsolutePath(const std::string& path);
  static bool isDirectoryExist(const std::string& path);

  // Whole-file read through the search paths. False (and `out` empty) when missing or unreadable.
  [[nodiscard]] bool readFile(const std::string& name, std::string& out) const;
  // Same, returning the bytes; empty when missing.
  std::string getFileData(const std::string& name) const;

  // Creates a folder and its missing parents (mode 0777 before the umask). True when it exists afterwards.
  static bool createDirectory(const std::string& path);
  static bool removeFile(const std::string& path);
  // Writes the file next to its destination and renames it into place, so readers see either the old
  // or the new content. The folder must exist. `mode` is applied to the new file.
  static bool writeFileAtomically(const std::string& path, const std::string& data, mode_t mode = 0644);

  // Joins a folder and a name with exactly one "/" between them.
  static std::string join(const std::string& folder, const std::string& name);

 private:
  FileUtils();
  std::string resolveEntry(const std::string& entry) const;  // caller holds mutex_
  // The existing file a name stands for; false (and `path` empty) when there is none.
  bool locate(const std::string& name, std::string& path, const std::string& skipFolder = std::string()) const;

  mutable std::mutex mutex_;
  std::string resourceRoot_;
  std::string writablePath_;
  std::vector<std::string> searchPaths_;
};

}  // namespace engine
