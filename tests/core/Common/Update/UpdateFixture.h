#pragma once
// A content host on 127.0.0.1 serving a temporary folder, the package builder to publish versions,
// and a delegate that records what the updater reports.

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "UpdatePackage.h"
#include "core/Common/ResourceManager.h"
#include "engine/testing/Harness.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TempFolders.h"
#include "tools/server/ContentHost.h"

namespace tests {

class ContentServer {
 public:
  explicit ContentServer(const std::string& folder) : host_(folder) {
    host_.addRoutes(http_);
    port_ = http_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    // Stopping a server whose thread has not started listening yet would leave that thread waiting
    // for ever: wait (bounded) until it runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!http_.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  }
  ~ContentServer() {
    http_.stop();
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/content"; }
  const zyn_server::ContentHost& host() const { return host_; }

 private:
  httplib::Server http_;
  zyn_server::ContentHost host_;
  int port_ = 0;
  std::thread thread_;
};

// Publishes a version: the version file, the zip of the entries and (unless told otherwise) its digest.
inline void publish(const std::string& folder, const std::string& version,
                    const std::vector<UpdatePackage::Entry>& entries, const char* digestOverride = nullptr) {
  std::string error;
  TempFolders::writeFile(folder + UpdatePackage::kVersionName, version);
  ASSERT_TRUE(UpdatePackage::writeZip(folder + UpdatePackage::kPackageName, entries, error)) << error;
  const std::string zip = TempFolders::readFile(folder + UpdatePackage::kPackageName);
  TempFolders::writeFile(folder + UpdatePackage::kDigestName,
                         digestOverride ? digestOverride : UpdatePackage::sha256Hex(zip) + "  res_1.0.2.zip\n");
}

struct Recorder : ResourceManagerDelegate {
  void onError(int code) override { events.push_back("error " + std::to_string(code)); }
  void onProgress(int percent, int received, int expected) override {
    events.push_back("progress " + std::to_string(percent));
    lastReceived = received;
    lastExpected = expected;
  }
  void onSuccess() override { events.push_back("success"); }
  bool finished() const {
    for (const std::string& e : events)
      if (e == "success" || e.rfind("error", 0) == 0) return true;
    return false;
  }
  std::string last() const { return events.empty() ? std::string() : events.back(); }
  std::vector<std::string> events;
  int lastReceived = 0;
  int lastExpected = 0;
};

}  // namespace tests
