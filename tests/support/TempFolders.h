#pragma once
// A fresh resource root and writable folder for one test, installed in the engine's file utilities
// and removed again afterwards. The previous folders and search paths come back on destruction.

#include <string>
#include <vector>

namespace tests {

class TempFolders {
 public:
  TempFolders();
  ~TempFolders();
  TempFolders(const TempFolders&) = delete;
  TempFolders& operator=(const TempFolders&) = delete;

  const std::string& resourceRoot() const { return root_; }  // ends in "/"
  const std::string& writable() const { return writable_; }  // ends in "/"

  // Writes a file below the resource root or the writable folder (folders created as needed).
  void writeResource(const std::string& name, const std::string& bytes) const;
  void writeWritable(const std::string& name, const std::string& bytes) const;
  static void writeFile(const std::string& path, const std::string& bytes);
  static std::string readFile(const std::string& path);

 private:
  std::string base_, root_, writable_;
  std::string oldRoot_, oldWritable_;
  std::vector<std::string> oldSearch_;
};

}  // namespace tests
