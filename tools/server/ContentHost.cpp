/*
 * Serves files from one folder and counts them by name. Routed requests and direct calls both go
 * through answer, which checks the name before touching the disk, reads the whole file into
 * memory, and raises a counter only once the file is read.
 */
#include "tools/server/ContentHost.h"

#include <httplib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace zyn_server {

bool ContentHost::isServableName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  // Single dots are allowed characters, so a name such as "a..b" passes the loop and is refused
  // here.
  return name.find("..") == std::string::npos;
}

int ContentHost::served(const std::string& name) const {
  if (name == "ver_1.0.2") return versionServed_;
  if (name == "ver_1.0.2.sha256") return digestServed_;
  if (name == "res_1.0.2.zip") return packageServed_;
  // Other names share one count, so this is their total and not the count of the name asked for.
  return otherServed_;
}

void ContentHost::addRoutes(httplib::Server& http) {
  // The route captures this, so the host must outlive the server's use of it.
  http.Get("/content/(.*)",
           [this](const httplib::Request& req, httplib::Response& res) { answer(req.matches[1], res); });
}

void ContentHost::answer(const std::string& name, httplib::Response& res) {
  {
    // Only a regular file by a plain name (a stream never opened would read as good).
    const std::string path = folder_ + "/" + name;
    struct stat info {};
    std::ifstream in;
    // The name is tested first, so a refused one never reaches stat; S_ISREG keeps folders out.
    if (isServableName(name) && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
      in.open(path, std::ios::binary);
    if (!in.is_open() || !in) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    std::ostringstream body;
    body << in.rdbuf();
    if (name == "ver_1.0.2")
      ++versionServed_;
    else if (name == "ver_1.0.2.sha256")
      ++digestServed_;
    else if (name == "res_1.0.2.zip")
      ++packageServed_;
    else
      ++otherServed_;
    const bool zip = name.size() > 4 && name.compare(name.size() - 4, 4, ".zip") == 0;
    res.status = 200;
    res.set_content(body.str(), zip ? "application/zip" : "text/plain");
  }
}

}  // namespace zyn_server
