/*
 * Turns the command line into a HostOptions in two steps and builds the usage and help texts. The
 * parse checks each argument's form and range, stores what was given and stops at the first error
 * with a reason for the user. The second step fills the resource folder, server program and data
 * folder, but only where they are still empty, so it has to run after the parse or it would take
 * the place of the user's choices. One table of options serves both the help text and the test for
 * known names.
 */
#include "host/HostOptions.h"

#include <sys/stat.h>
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

// A decimal number as a person writes one: digits with at most one point ("nan", "1e3", "0x10" and
// signs are refused).
[[nodiscard]] bool parseNumber(const std::string& text, double& out) {
  // The length cap keeps the text short enough for a plain decimal; an empty text is refused here,
  // so front() and back() below have a character to read.
  if (text.empty() || text.size() > 12) return false;
  size_t points = 0, digits = 0;
  for (char c : text) {
    if (c == '.')
      ++points;
    else if (c >= '0' && c <= '9')
      ++digits;
    else
      return false;
  }
  // A point needs a digit on both sides: "2.5" passes, while "5.", ".5" and "1.2.3" are refused.
  if (points > 1 || digits == 0 || text.front() == '.' || text.back() == '.') return false;
  out = std::strtod(text.c_str(), nullptr);
  return true;
}

// Nine digits at most fit even a 32-bit long, so strtol cannot overflow. The number is stored
// before the range test, so out may hold a refused value when this returns false.
[[nodiscard]] bool parseWhole(const std::string& text, long min, long max, long& out) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::strtol(text.c_str(), nullptr, 10);
  return out >= min && out <= max;
}

// Splits at the first x, so "640x960" gives 640 and 960, while "640x960x2" fails because "960x2"
// is not all digits. Both sides are parsed into locals first, which leaves w and h untouched on
// failure.
[[nodiscard]] bool parseSize(const std::string& text, float& w, float& h) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  long dw = 0, dh = 0;
  if (!parseWhole(text.substr(0, x), 1, 10000, dw) || !parseWhole(text.substr(x + 1), 1, 10000, dh)) return false;
  w = static_cast<float>(dw);
  h = static_cast<float>(dh);
  return true;
}

// False for a path that does not exist too, so a missing script file passes the folder test in the
// parse.
bool isFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A null value marks a flag that stands alone; otherwise it is the placeholder the help shows for
// the argument that must follow.
struct OptionText {
  const char* name;
  const char* value;
  const char* what;
};

// An option with a value needs both a row here and a branch in parseHostOptions: without the row
// it is refused as unknown, and without the branch its value is read and dropped.
const OptionText kOptions[] = {
    {"--server", "URL", "use the server at URL (http:// or https://) instead of starting zyn-server"},
    {"--port", "N", "the port of the zyn-server zyn starts (default 4710; its push channel takes N+1)"},
    {"--server-bin", "PATH", "the zyn-server to start (default: the one built beside zyn)"},
    {"--clock", "SECONDS", "the time the started zyn-server's clock starts at, in seconds since 1970 (UTC);\n"
                           "                      it runs on from there (a later day, the crusade's hour)"},
    {"--script", "FILE", "run the commands of FILE unattended; the first failed step ends zyn with status 1"},
    {"--data", "DIR", "the writable folder: settings, the game's log zyn.log, the server's world.db\n"
                      "                      (default $XDG_DATA_HOME/zyn or ~/.local/share/zyn)"},
    {"--res", "DIR", "the folder holding res/ (default: the build folder zyn runs from)"},
    {"--user", "ID", "the local channel account that logs in (a seeded player of zyn-server, or a new one)"},
    {"--device-id", "TEXT", "what the device answers when the game asks for its identifier\n"
                            "                      (default: one made once per data folder)"},
    {"--size", "WxH", "the device window in points (default 640x960)"},
    {"--timeout", "SECONDS", "the bound of until and screen without their own (default 30)"},
    {"--fast", nullptr, "run frames as fast as the machine can, with the same 1/60 s step (for scripts)"},
    {"--verbose", nullptr, "write the game's log on stderr too"},
    {"--help", nullptr, "print this and exit"},
};

// "/a/zyn" gives "/a", "/zyn" gives "/", and a bare "zyn" gives ".".
std::string parentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool isExecutable(const std::string& path) { return !path.empty() && access(path.c_str(), X_OK) == 0; }

}  // namespace

std::string hostUsage() {
  return "usage: zyn [--server URL | [--port N] [--server-bin PATH] [--clock SECONDS]] [--script FILE] [--data DIR]\n"
         "           [--res DIR]"
         " [--user ID] [--device-id TEXT] [--size WxH] [--timeout SECONDS] [--fast] [--verbose]\n";
}

std::string hostHelp() {
  std::string out = hostUsage() + "options:\n";
  for (const OptionText& o : kOptions) {
    std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : std::string());
    // Pads the left part to 22 columns, the indent of the continuation lines in the table: "
    // --port N" is 10 characters and gets 12 spaces. A longer left part still gets one space.
    out += left + std::string(left.size() < 22 ? 22 - left.size() : 1, ' ') + o.what + "\n";
  }
  return out;
}

// On false, out may already hold the options read before the bad one. A repeated option keeps its
// last value, and --help does not end the parse, so a later bad argument still fails.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string& error) {
  // These record that the option was typed, which the stored value cannot tell: "--port 4710"
  // equals the default yet still conflicts with --server.
  bool portGiven = false, binaryGiven = false, clockGiven = false;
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
    if (arg == "--fast") {
      out.fast = true;
      continue;
    }
    bool known = false;
    // Flags are handled above, so only rows that take a value count as known here.
    for (const OptionText& o : kOptions) known = known || (arg == o.name && o.value);
    if (!known) {
      error = "unknown argument " + arg;
      return false;
    }
    if (i + 1 >= argc) {
      error = arg + " needs a value";
      return false;
    }
    // The next argument is taken as the value whatever it looks like: "--data --fast" names a
    // folder "--fast".
    const std::string value = argv[++i];
    auto nonEmpty = [&](const char* what) {
      if (!value.empty()) return true;
      error = arg + " needs " + what + ", not an empty text";
      return false;
    };
    if (arg == "--server") {
      if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
        error = "--server needs an http:// or https:// address";
        return false;
      }
      out.serverUrl = value;
      while (out.serverUrl.size() > 8 && out.serverUrl.back() == '/') out.serverUrl.pop_back();
    } else if (arg == "--port") {
      long port = 0;
      // The top is 65534 because the push channel takes the next port, and 65535 is the last one.
      if (!parseWhole(value, 1, 65534, port)) {
        error = "--port needs a port number from 1 to 65534";
        return false;
      }
      out.port = static_cast<int>(port);
      portGiven = true;
    } else if (arg == "--clock") {
      // Present-day times have ten digits, more than parseWhole accepts, so this reads up to
      // twelve into a long long; -1 marks a refused text.
      const bool whole = !value.empty() && value.size() <= 12 && value.find_first_not_of("0123456789") == std::string::npos;
      const long long seconds = whole ? std::strtoll(value.c_str(), nullptr, 10) : -1;
      if (seconds < 0) {
        error = "--clock needs whole seconds since 1970 (UTC), e.g. $(date -d 'tomorrow 20:05' +%s)";
        return false;
      }
      out.clock = seconds;
      clockGiven = true;
    } else if (arg == "--script") {
      if (!nonEmpty("a file")) return false;
      if (isFolder(value)) {
        error = "--script needs a file of commands; " + value + " is a folder";
        return false;
      }
      out.scriptFile = value;
    } else if (arg == "--data") {
      if (!nonEmpty("a folder")) return false;
      out.dataDir = value;
    } else if (arg == "--res") {
      if (!nonEmpty("a folder")) return false;
      out.resourceRoot = value;
    } else if (arg == "--server-bin") {
      if (!nonEmpty("a program")) return false;
      out.serverBinary = value;
      binaryGiven = true;
    } else if (arg == "--user") {
      if (!nonEmpty("an id")) return false;
      out.userId = value;
    } else if (arg == "--device-id") {
      if (!nonEmpty("a text")) return false;
      out.deviceId = value;
    } else if (arg == "--size") {
      if (!parseSize(value, out.width, out.height)) {
        error = "--size needs WIDTHxHEIGHT in whole points from 1 to 10000, e.g. 640x960";
        return false;
      }
    } else if (arg == "--timeout") {
      double t = 0;
      // No sign gets through parseNumber, so the lower test is there for zero, such as "0" or
      // "0.0".
      if (!parseNumber(value, t) || t <= 0 || t > 86400) {
        error = "--timeout needs a number of seconds above 0, e.g. 30 or 2.5";
        return false;
      }
      out.untilTimeout = t;
    }
  }
  // Checked after the loop so that the order of the arguments does not matter; with several
  // conflicts the message names just one.
  if (!out.serverUrl.empty() && (portGiven || binaryGiven || clockGiven)) {
    error = std::string(portGiven ? "--port" : binaryGiven ? "--server-bin" : "--clock") +
            " is for the zyn-server that zyn starts; it does not go with --server";
    return false;
  }
  return true;
}

void resolveHostDefaults(HostOptions& options, const std::string& exePath) {
  // Run from a build folder, the executable is <build>/host/zyn: the resources are in <build>/res and
  // the server in <build>/tools/server.
  const std::string build = exePath.empty() ? std::string() : parentOf(parentOf(exePath));
  if (options.resourceRoot.empty()) {
    // The folder beside the executable counts only if it really holds res; otherwise the path set
    // at build time is used.
    if (!build.empty() && engine::FileUtils::isDirectoryExist(build + "/res"))
      options.resourceRoot = build;
    else
      options.resourceRoot = ZYN_HOST_BUILD_DIR;
  }
  if (options.serverBinary.empty()) {
    const std::string beside = build.empty() ? std::string() : build + "/tools/server/zyn-server";
    // With no build folder known, beside is empty, which isExecutable refuses, so the build-time
    // path is taken.
    options.serverBinary = isExecutable(beside) ? beside : std::string(ZYN_HOST_SERVER_BIN);
  }
  if (options.dataDir.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as unset; otherwise the data folder would become
    // "/zyn" at the root.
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
  // Trailing slashes are cut only after this, and the size test keeps a lone "/" from becoming
  // empty.
  options.dataDir = engine::FileUtils::absoluteFolder(options.dataDir);
  while (options.resourceRoot.size() > 1 && options.resourceRoot.back() == '/') options.resourceRoot.pop_back();
  while (options.dataDir.size() > 1 && options.dataDir.back() == '/') options.dataDir.pop_back();
}

}  // namespace host
