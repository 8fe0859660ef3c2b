#pragma once
// The command line of the desktop host.

#include <string>

namespace host {

// The address of the server zyn starts when no --port is given: the same on every run, so what the
// game stored of its last server stays valid.
constexpr int kDefaultServerPort = 4710;

struct HostOptions {
  std::string serverUrl;     // --server URL: an already running server; empty: start zyn-server
  std::string serverBinary;  // --server-bin PATH: the zyn-server to start (default: the one built with zyn)
  std::string scriptFile;    // --script FILE: commands run unattended; empty: commands from the terminal
  std::string resourceRoot;  // --res DIR: the folder holding res/ (default: the build folder)
  std::string dataDir;       // --data DIR: the writable folder (default: $XDG_DATA_HOME/zyn or ~/.local/share/zyn)
  std::string userId = "local-user";  // --user ID: the local channel account
  std::string deviceId;      // --device-id TEXT: what the Java side answers to getUUID (default: per data folder)
  int port = kDefaultServerPort;  // --port N: the started server's port (its push channel takes N+1)
  long long clock = -1;      // --clock SECONDS: the started server's clock starts there (seconds since 1970, UTC)
  float width = 640;         // --size WxH: the device window in points
  float height = 960;
  double untilTimeout = 30;  // --timeout SECONDS: the default bound of `until` and `screen`
  bool verbose = false;      // --verbose: the engine log on stderr too
  bool fast = false;         // --fast: frames as quickly as the machine runs them (same fixed step)
  bool help = false;         // --help
};

// Parses argv; false with a reason on a bad argument.
[[nodiscard]] bool parseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string& error);
// The usage line; hostHelp() adds one line per option.
std::string hostUsage();
std::string hostHelp();

// Fills the defaults that depend on the environment: the resource root, the server binary and the
// data folder. `exePath` is the running executable (may be empty).
void resolveHostDefaults(HostOptions& options, const std::string& exePath);

}  // namespace host
