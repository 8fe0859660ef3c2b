#include "host/HostOptions.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/storage/FileUtils.h"

#ifndef ZYN_HOST_BUILD_DIR
#define ZYN_HOST_BUILD_DIR ""
#endif
#ifndef ZYN_HOST_SERVER_BIN
#define ZYN_HOST_SERVER_BIN ""
#endif

namespace host {

namespace {

bool parseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end && *end == '\0';
}

bool parseSize(const std::string& text, float& w, float& h) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  double dw = 0, dh = 0;
  if (!parseNumber(text.substr(0, x), dw) || !parseNumber(text.substr(x + 1), dh)) return false;
  if (dw < 1 || dh < 1 || dw > 10000 || dh > 10000) return false;
  w = static_cast<float>(dw);
  h = static_cast<float>(dh);
  return true;
}

std::string parentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool isExecutable(const std::string& path) { return !path.empty() && access(path.c_str(), X_OK) == 0; }

}  // namespace

std::string hostUsage() {
  return "usage: zyn [--server URL] [--script FILE] [--data DIR] [--res DIR] [--server-bin PATH]\n"
         "           [--user ID] [--device-id TEXT] [--size WxH] [--timeout SECONDS] [--verbose]\n";
}

bool parseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      out.help = true;
      continue;
    }
    if (arg == "--verbose" || arg == "-v") {
      out.verbose = true;
      continue;
    }
    if (i + 1 >= argc) {
      error = arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unknown argument " + arg;
      return false;
    }
    const std::string value = argv[++i];
    if (arg == "--server") {
      if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
        error = "--server needs an http:// or https:// address";
        return false;
      }
      out.serverUrl = value;
      while (out.serverUrl.size() > 8 && out.serverUrl.back() == '/') out.serverUrl.pop_back();
    } else if (arg == "--script") {
      out.scriptFile = value;
    } else if (arg == "--data") {
      out.dataDir = value;
    } else if (arg == "--res") {
      out.resourceRoot = value;
    } else if (arg == "--server-bin") {
      out.serverBinary = value;
    } else if (arg == "--user") {
      if (value.empty()) {
        error = "--user needs a non-empty id";
        return false;
      }
      out.userId = value;
    } else if (arg == "--device-id") {
      out.deviceId = value;
    } else if (arg == "--size") {
      if (!parseSize(value, out.width, out.height)) {
        error = "--size needs WIDTHxHEIGHT, e.g. 640x960";
        return false;
      }
    } else if (arg == "--timeout") {
      double t = 0;
      if (!parseNumber(value, t) || t <= 0) {
        error = "--timeout needs a positive number of seconds";
        return false;
      }
      out.untilTimeout = t;
    } else {
      error = "unknown argument " + arg;
      return false;
    }
  }
  return true;
}

void resolveHostDefaults(HostOptions& options, const std::string& exePath) {
  // Run from a build folder, the executable is <build>/host/zyn: the resources are in <build>/res and
  // the server in <build>/tools/server.
  const std::string build = exePath.empty() ? std::string() : parentOf(parentOf(exePath));
  if (options.resourceRoot.empty()) {
    if (!build.empty() && engine::FileUtils::isDirectoryExist(build + "/res"))
      options.resourceRoot = build;
    else
      options.resourceRoot = ZYN_HOST_BUILD_DIR;
  }
  if (options.serverBinary.empty()) {
    const std::string beside = build.empty() ? std::string() : build + "/tools/server/zyn-server";
    options.serverBinary = isExecutable(beside) ? beside : std::string(ZYN_HOST_SERVER_BIN);
  }
  if (options.dataDir.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg)
      options.dataDir = std::string(xdg) + "/zyn";
    else if (home && *home)
      options.dataDir = std::string(home) + "/.local/share/zyn";
    else
      options.dataDir = "zyn-data";
  }
  // Both folders are made absolute once, here: every later read and write of them (the host's own
  // files and the game's through the file utilities) then reaches the same place.
  options.resourceRoot = engine::FileUtils::absoluteFolder(options.resourceRoot);
  options.dataDir = engine::FileUtils::absoluteFolder(options.dataDir);
  while (options.resourceRoot.size() > 1 && options.resourceRoot.back() == '/') options.resourceRoot.pop_back();
  while (options.dataDir.size() > 1 && options.dataDir.back() == '/') options.dataDir.pop_back();
}

}  // namespace host
