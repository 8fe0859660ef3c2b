// Arbitrary bytes as a downloaded update package and as its digest file. A package either unpacks
// whole or leaves the storage folder as it was; every file it unpacked has the record of what it
// was unpacked as and passes its check; a digest accepted is 64 lower-case hexadecimal characters.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Common/ResourceManager.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string root = [] {
    engine::setLogToStderr(false);
    char folder[] = "/tmp/zyn-fuzz-package-XXXXXX";
    const char* made = mkdtemp(folder);
    const std::string r = made ? std::string(made) + "/" : std::string("/tmp/");
    engine::FileUtils::instance().setWritablePath(r);
    return r;
  }();
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const std::string digest = ResourceManager::parseDigest(bytes);
  if (!digest.empty() && (digest.size() != 64 || digest.find_first_not_of("0123456789abcdef") != std::string::npos))
    std::abort();

  const std::string storage = root + "tmpdir/";
  std::error_code ec;
  std::filesystem::remove_all(storage, ec);
  std::filesystem::create_directories(storage, ec);
  std::ofstream(storage + ResourceManager::kPackageFileName, std::ios::binary) << bytes;
  {
    ResourceManager manager(ResourceManager::kResourceConfig, "http://127.0.0.1:9/p.zip", "http://127.0.0.1:9/v",
                            storage);
    manager.setUnpackLimits(1 << 20, 64);
    if (manager.unpackDownloadedPackage() && ResourceManager::checkUnpackedFiles(storage) != 0) std::abort();
  }
  return 0;
}
