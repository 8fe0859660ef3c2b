#pragma once
// Runs the built zyn as a user would, with a bound, and the loopback helpers its tests need.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace zyntest {

struct ProgramRun {
  int status = -1;  // exit status, -1 when killed at the bound
  std::string output;
};

// Runs zyn with its output and error on one pipe and no input. `onOutput`, when given, sees the
// output so far after each read and may send the program a signal. A run still going at the bound
// is killed.
ProgramRun runZyn(const std::vector<std::string>& args, double boundSeconds = 120,
                  const std::function<void(const std::string&, pid_t)>& onOutput = nullptr);

// True when something accepts a connection on 127.0.0.1:port.
bool connectTo(int port);
// A loopback port that is free now, with the one after it free too (for a push channel); 0 when
// none was found.
int freePort();

// The lines of a zyn.log that report a file the game names as missing or unreadable: pictures,
// frames, sheets, particles, sounds, armatures, layouts, scripts and tables. A road's log must have
// none.
std::vector<std::string> missingFiles(const std::string& log);

// The lines of a zyn.log that name a text whose format its arguments did not fill.
std::vector<std::string> textFaults(const std::string& log);

// One failure per such line (a missing file or an unfilled text) of the zyn.log in the data folder
// `data`: a road's log must have none.
void expectCleanLog(const std::string& data);
inline void expectNoFileMissing(const std::string& data) { expectCleanLog(data); }

}  // namespace zyntest
