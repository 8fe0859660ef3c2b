#pragma once
// The update package the content host serves: a zip of a folder of resources, its SHA-256 digest and
// the version file.
//
//   <out>/res_1.0.2.zip         every file under the folder, each folder listed (as "name/") before
//                               the files in it, names in byte order, fixed time stamps (the same
//                               sources give the same bytes)
//   <out>/ver_1.0.2             the version text, byte for byte
//   <out>/ver_1.0.2.sha256      "<64 hex digits>  res_1.0.2.zip\n"

#include <string>
#include <vector>

class UpdatePackage {
 public:
  static constexpr const char* kPackageName = "res_1.0.2.zip";
  static constexpr const char* kVersionName = "ver_1.0.2";
  static constexpr const char* kDigestName = "ver_1.0.2.sha256";

  struct Entry {
    std::string name;  // "/"-separated; a folder ends in "/"
    std::string data;
  };

  // The entries of a folder's tree, folders before their files. False (and the reason) on a read error.
  [[nodiscard]] static bool collect(const std::string& folder, std::vector<Entry>& entries, std::string& error);
  // Writes the entries as a zip file in the given order; names are written as they are.
  [[nodiscard]] static bool writeZip(const std::string& path, const std::vector<Entry>& entries, std::string& error);
  // Lower-case hexadecimal SHA-256 of the bytes.
  static std::string sha256Hex(const std::string& bytes);
  // The three files of the content host from a folder and a version text.
  [[nodiscard]] static bool build(const std::string& folder, const std::string& versionText, const std::string& outDir,
                    std::string& error);
};
