#pragma once
// The content host of the resource update: plain files from one folder under "/content/<name>"
// (the version file "ver_1.0.2", its digest "ver_1.0.2.sha256" and the package "res_1.0.2.zip", as
// built by tools/rescompile/update). Files are read at every request, so a test may change them
// while the server runs. Names are single path segments of letters, digits, ".", "_" and "-"; any
// other name, or a missing file, is answered with HTTP 404.

#include <atomic>
#include <string>

namespace httplib {
class Server;
struct Response;
}

namespace zyn_server {

class ContentHost {
 public:
  static constexpr const char* kPrefix = "/content/";

  explicit ContentHost(std::string folder) : folder_(std::move(folder)) {}
  // Answers GET /content/<name> (the name percent-decoded): the file, or 404.
  void answer(const std::string& name, httplib::Response& res);
  // Serves the same on a server of the HTTP library (a content host of its own, for tests).
  void addRoutes(httplib::Server& http);

  const std::string& folder() const { return folder_; }
  // Files served so far, by name ("res_1.0.2.zip" counts the package downloads).
  int served(const std::string& name) const;

  static bool isServableName(const std::string& name);

 private:
  std::string folder_;
  std::atomic<int> versionServed_{0};
  std::atomic<int> digestServed_{0};
  std::atomic<int> packageServed_{0};
  std::atomic<int> otherServed_{0};
};

}  // namespace zyn_server
