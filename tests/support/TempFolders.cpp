/*
 * Makes a uniquely named folder with `root` and `writable` inside, points the shared FileUtils at
 * them, and on destruction puts the old settings back and deletes the folder. Because FileUtils is
 * one shared instance, objects whose lifetimes overlap must be destroyed in reverse order of
 * creation.
 */
#include "tests/support/TempFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/storage/FileUtils.h"

namespace tests {

namespace fs = std::filesystem;

TempFolders::TempFolders() {
  std::string pattern = (fs::temp_directory_path() / "zyn-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable buffer, and `pattern` afterwards
  // holds the real folder name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  base_ = pattern;
  root_ = base_ + "/root/";
  writable_ = base_ + "/writable/";
  fs::create_directories(root_);
  fs::create_directories(writable_);
  auto& fu = engine::FileUtils::instance();
  oldRoot_ = fu.getResourceRoot();
  oldWritable_ = fu.getWritablePath();
  oldSearch_ = fu.getSearchPaths();
  fu.setResourceRoot(root_);
  fu.setWritablePath(writable_);
}

TempFolders::~TempFolders() {
  auto& fu = engine::FileUtils::instance();
  fu.setResourceRoot(oldRoot_);
  fu.setSearchPaths(oldSearch_);
  fu.setWritablePath(oldWritable_);
  std::error_code ec;
  // The error_code overload reports failure without throwing; an exception leaving a destructor
  // would end the program.
  fs::remove_all(base_, ec);
}

void TempFolders::writeFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolders::readFile(const std::string& path) {
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void TempFolders::writeResource(const std::string& name, const std::string& bytes) const {
  writeFile(root_ + name, bytes);
}

void TempFolders::writeWritable(const std::string& name, const std::string& bytes) const {
  writeFile(writable_ + name, bytes);
}

}  // namespace tests
