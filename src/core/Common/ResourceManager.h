#pragma once
// The resource updater: fetches a version file from the content host and, when its text differs
// from the version stored after the last complete update, downloads the zip package on a worker
// thread, checks it against the SHA-256 digest published beside the version file and unpacks it
// into the storage folder ("tmpdir/" of the writable folder), which then goes first in the search
// paths.
//
// Threads: the version check runs on the main thread (bounded by the connection time-out and an
// overall transfer limit). The worker only writes files under the storage path and queues messages
// on the Helper's locked list; the Helper hands one message per frame to the main thread, where the
// settings are written and the delegate is called.
//
// Digest: the file at <version-file URL> + ".sha256" holds the package's SHA-256 digest as 64
// hexadecimal characters (anything after the first word is ignored, so "sha256sum" output works).
// A package that cannot be checked, or does not match, is never unpacked (error 3).
//
// Version file: 1 to 64 printable, non-space ASCII bytes, optionally ended by one line end; any other
// body is not a version (error 4) and is never stored. The body is compared byte for byte.
//
// Unpacking goes into a staging folder next to the storage folder (<storage>.staging/); only when
// every entry was written are the files moved over the storage folder's content, so a failure
// leaves the storage folder as it was. Entries with an absolute name or a ".." component are refused.
// Folder entries are optional: the folders of a file are made as it is written. A package of more
// entries than the entry limit, or whose entries unpack to more bytes than the size limit, is refused.
//
// A package that fails its digest, cannot be opened or cannot be unpacked (error 3) is deleted and
// its downloaded version cleared, so the next update downloads it again.

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

typedef void CURL;

class ResourceManagerDelegate {
 public:
  virtual ~ResourceManagerDelegate() = default;
  // A ResourceManager::ErrorCode.
  virtual void onError(int code) = 0;
  virtual void onProgress(int percent, int received, int expected) = 0;
  virtual void onSuccess() = 0;
};

class ResourceManager {
 public:
  enum ResourceType { kResourceUI = 0, kResourceConfig = 1, kResourceScript = 2 };
  enum ErrorCode {
    kCreateFile = 0,    // the package file cannot be created
    kNetwork = 1,       // the version file or the package was not fetched
    kNoNewVersion = 2,  // the stored version is the published one
    kUncompress = 3,    // the package fails its digest or cannot be unpacked
    kBadVersionFile = 4,  // the content host answered, but not with a version file (an error status,
                          // or a body that is not a version)
  };

  static constexpr const char* kPackageFileName = "game_update_package.zip";
  static constexpr const char* kDigestSuffix = ".sha256";
  // Limit of the version-file transfer once connected, in seconds (a stalled host counts as error 1).
  static constexpr long kVersionTransferLimit = 10;
  // A package download that moves fewer than 1 byte a second for this long is abandoned (error 1).
  static constexpr long kStallSeconds = 30;
  // Default limits of a package's content.
  static constexpr uint64_t kMaxUnpackedBytes = 64ull * 1024 * 1024;
  static constexpr uint64_t kMaxEntries = 10000;
  static constexpr size_t kMaxVersionBytes = 64;

  struct _Message {
    enum What { kUncompressed = 0, kDownloaded = 1, kProgress = 2, kError = 3 };
    int what = kError;
    int percent = 0;
    int received = 0;
    int expected = 0;
    int code = 0;
  };

  // Queues messages from any thread and delivers one per frame on the main thread. Scheduled on the
  // director's scheduler from its construction until detach().
  class Helper : public engine::Ref {
   public:
    explicit Helper(ResourceManager* manager);
    ~Helper() override;
    // Appends a message; a progress message with the same percent as the last queued one is dropped.
    void sendMessage(const _Message& message);
    // Takes the first message off the list, if any, and handles it.
    void update(float dt);
    // Unschedules, forgets the manager and drops the queued messages.
    void detach();
    size_t pendingCount() const;

   private:
    void handleMessage(const _Message& message);

    mutable std::mutex mutex_;
    std::list<_Message> messages_;
    ResourceManager* manager_;
  };

  ResourceManager(ResourceType type, const std::string& packageUrl, const std::string& versionFileUrl,
                  const std::string& storagePath);
  virtual ~ResourceManager();
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  void setDelegate(ResourceManagerDelegate* delegate) { delegate_ = delegate; }
  ResourceManagerDelegate* getDelegate() const { return delegate_; }
  void setConnectionTimeout(unsigned seconds) { connectionTimeout_ = seconds; }
  unsigned getConnectionTimeout() const { return connectionTimeout_; }

  // Starts a check and, for a new version, the worker. False when nothing was started: a worker is
  // still running, or the URLs are empty or the package is not a zip file.
  virtual bool update();
  // The synchronous version check: true when a new version was published.
  virtual bool checkUpdate();

  const std::string& getPackageUrl() const { return packageUrl_; }
  const std::string& getVersionFileUrl() const { return versionFileUrl_; }
  const std::string& getStoragePath() const { return storagePath_; }
  void setStoragePath(const std::string& path);
  const std::string& getNewVersion() const { return newVersion_; }
  // The stored current version of the type, and its reset to empty.
  std::string getVersion() const;
  void deleteVersion();
  bool isWorkerRunning() const { return workerRunning_.load(); }
  // Blocks until the worker, if any, has ended. For tests and teardown.
  void waitForWorker();
  Helper* getHelper() const { return helper_; }

  // The stored-settings keys of a type.
  static const char* currentVersionKey(ResourceType type);
  static const char* downloadedVersionKey(ResourceType type);
  // Whole percent of a transfer, 0 while the expected size is unknown, within 0..100.
  static int percentOf(int64_t received, int64_t expected);
  // Whether a zip entry name stays inside the folder it is unpacked into.
  static bool isSafeEntryName(const std::string& name);
  // Lower-case hexadecimal SHA-256 of a file; empty when it cannot be read.
  static std::string sha256OfFile(const std::string& path);
  // The same of bytes in memory.
  static std::string sha256Of(const std::string& bytes);
  // A file of the storage folder that was copied there from a shipped resource has a record of its
  // origin beside it (this suffix added to its name); a file without one came from a package.
  static constexpr const char* kCopyOriginSuffix = ".origin";
  // A file a package unpacked into the storage folder has a record beside it (this suffix added
  // to its name) of what it was unpacked as: "<size> <sha256>" of its bytes.
  static constexpr const char* kUnpackedSuffix = ".unpacked";
  static std::string recordOf(const std::string& bytes);
  // Checks a file against its unpacked record, if it has one. True when it has none or matches;
  // otherwise the file is kept aside ("<file>.damaged"), the record removed and the stored current
  // versions cleared so that the next update unpacks the package again (one log line), and false.
  static bool checkUnpackedFile(const std::string& path);
  // The same for every file of a storage folder that has a record; the number found damaged.
  static int checkUnpackedFiles(const std::string& storagePath);
  // The first word of a digest file, lower-cased, when it is 64 hexadecimal characters; else empty.
  static std::string parseDigest(const std::string& text);
  // Unpacks the package file already in the storage folder, as the worker does after its check
  // (no worker may run); false when it cannot be unpacked. For tools and tests.
  [[nodiscard]] bool unpackDownloadedPackage();
  // Whether a version file's body is a version (see above).
  static bool isVersionText(const std::string& text);
  // Limits of what one package may unpack to (the defaults above).
  void setUnpackLimits(uint64_t maxBytes, uint64_t maxEntries) {
    maxUnpackedBytes_ = maxBytes;
    maxEntries_ = maxEntries;
  }

 private:
  friend class Helper;
  void worker();
  bool downloadPackage();
  bool verifyPackage();
  bool uncompress();
  bool moveStagedFiles(const std::string& staging);
  std::string stagingPath() const;
  std::string packagePath() const { return storagePath_ + kPackageFileName; }
  void freeHandle();
  friend struct TransferCallbacks;
  // Queues a progress message; false asks the transfer to stop (the manager is being deleted).
  bool onTransferProgress(int64_t expected, int64_t received);
  void joinFinishedWorker();

  ResourceType type_;
  std::string packageUrl_;
  std::string versionFileUrl_;
  std::string storagePath_;
  std::string newVersion_;
  std::string downloadedVersion_;
  CURL* curl_ = nullptr;
  unsigned connectionTimeout_ = 0;
  ResourceManagerDelegate* delegate_ = nullptr;
  engine::RefPtr<Helper> helper_;
  std::thread thread_;
  std::atomic<bool> workerRunning_{false};
  std::atomic<bool> cancel_{false};
  int lastLoggedPercent_ = -1;
  uint64_t maxUnpackedBytes_ = kMaxUnpackedBytes;
  uint64_t maxEntries_ = kMaxEntries;
};
