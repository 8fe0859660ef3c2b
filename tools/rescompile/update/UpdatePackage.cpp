/*
 * Builds an update package from a folder tree. build drives the steps in a fixed order: collect
 * loads the tree into memory as sorted entries, writeZip stores them, and the finished zip is read
 * back so that sha256Hex covers the bytes on disk. The version text and digest are written last,
 * after the zip is complete. The methods keep no state; entries and an error string pass between
 * them.
 */
#include "UpdatePackage.h"

#include <openssl/evp.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

[[nodiscard]] bool readAll(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  // An empty file sets the fail flag on buffer, not on in, so it still counts as read; bad()
  // reports a real read error.
  return !in.bad();
}

[[nodiscard]] bool writeAll(const fs::path& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  // Flushing here lets a failed write of buffered data show in the result.
  return static_cast<bool>(out.flush());
}

}  // namespace

bool UpdatePackage::collect(const std::string& folder, std::vector<Entry>& entries, std::string& error) {
  std::error_code ec;
  const fs::path root(folder);
  if (!fs::is_directory(root, ec)) {
    error = "not a folder: " + folder;
    return false;
  }
  std::vector<std::pair<std::string, bool>> names;  // name, is folder
  // The increment that takes an error code reports trouble through ec instead of throwing; the
  // loop then ends and the check below turns it into a failure.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    // Names are relative to the root and use '/' on every platform, as zip entry names require.
    std::string rel = fs::relative(it->path(), root, ec).generic_string();
    if (ec) break;
    if (it->is_directory()) {
      names.emplace_back(rel + "/", true);
    } else if (it->is_regular_file()) {
      names.emplace_back(rel, false);
    }
  }
  if (ec) {
    error = "cannot list " + folder + ": " + ec.message();
    return false;
  }
  // Byte order puts "a/" before "a/x" and after "a", so every folder precedes its files.
  std::sort(names.begin(), names.end());
  // Cleared only after the listing succeeded; a read error further down leaves the entries
  // gathered so far.
  entries.clear();
  for (const auto& [name, isFolder] : names) {
    Entry entry{name, std::string()};
    if (!isFolder && !readAll(root / name, entry.data)) {
      error = "cannot read " + (root / name).string();
      return false;
    }
    entries.push_back(std::move(entry));
  }
  return true;
}

bool UpdatePackage::writeZip(const std::string& path, const std::vector<Entry>& entries, std::string& error) {
  zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!zf) {
    error = "cannot create " + path;
    return false;
  }
  bool ok = true;
  for (const Entry& entry : entries) {
    zip_fileinfo info = {};
    // A fixed date, 1 January 2014 (months count from 0), keeps file times out of the zip, so
    // unchanged sources do not give a different digest.
    info.tmz_date.tm_year = 2014;
    info.tmz_date.tm_mon = 0;
    info.tmz_date.tm_mday = 1;
    const bool isFolder = !entry.name.empty() && entry.name.back() == '/';
    // Folder entries have no data, so they are stored with method 0 instead of being deflated.
    if (zipOpenNewFileInZip(zf, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                            isFolder ? 0 : Z_DEFLATED, isFolder ? 0 : Z_DEFAULT_COMPRESSION) != ZIP_OK) {
      ok = false;
    } else {
      // An empty file skips the write but still has its entry opened and closed, so it appears in
      // the zip.
      if (!entry.data.empty() &&
          zipWriteInFileInZip(zf, entry.data.data(), static_cast<unsigned>(entry.data.size())) != ZIP_OK)
        ok = false;
      if (zipCloseFileInZip(zf) != ZIP_OK) ok = false;
    }
    if (!ok) {
      error = "cannot write entry " + entry.name;
      break;
    }
  }
  // Close runs even after a failed entry, to release the handle. Testing ok last keeps the entry's
  // message from being replaced by this one.
  if (zipClose(zf, nullptr) != ZIP_OK && ok) {
    error = "cannot finish " + path;
    ok = false;
  }
  return ok;
}

std::string UpdatePackage::sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned len = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha256(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  // Two digits per byte, high half first: 0xAF becomes "af", and 32 digest bytes give 64
  // characters.
  for (unsigned i = 0; i < len; ++i) {
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 0xf]);
  }
  return out;
}

bool UpdatePackage::build(const std::string& folder, const std::string& versionText, const std::string& outDir,
                          std::string& error) {
  std::vector<Entry> entries;
  if (!collect(folder, entries, error)) return false;
  std::error_code ec;
  // The result is not examined here; if the folder is missing, creating the zip fails next and
  // reports it.
  fs::create_directories(outDir, ec);
  const fs::path out(outDir);
  const std::string zipPath = (out / kPackageName).string();
  if (!writeZip(zipPath, entries, error)) return false;
  std::string zipBytes;
  if (!readAll(zipPath, zipBytes)) {
    error = "cannot read back " + zipPath;
    return false;
  }
  // The digest line has two spaces between digest and name, the form that sha256sum reads when
  // checking. A failure here leaves the new zip in place.
  if (!writeAll(out / kVersionName, versionText) ||
      !writeAll(out / kDigestName, sha256Hex(zipBytes) + "  " + kPackageName + "\n")) {
    error = "cannot write the version files in " + outDir;
    return false;
  }
  return true;
}
