#pragma once
// A zyn-server child process on a free loopback port: started with its output on a pipe, its first
// line ("zyn-server http://127.0.0.1:<port> ws://127.0.0.1:<port>/") read within a bound, and
// stopped (SIGTERM, then SIGKILL when it does not go) at stop() or destruction. The child also gets
// SIGTERM when the host dies without stopping it.

#include <sys/types.h>

#include <string>

namespace host {

class ServerProcess {
 public:
  ServerProcess() = default;
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Starts `binary`; its standard error goes to `errorLog` (appended; empty: inherited). False with
  // a reason when it cannot be started or does not announce its address within `timeoutSeconds`.
  bool start(const std::string& binary, const std::string& errorLog, double timeoutSeconds, std::string& error);
  // Stops the child; true when it ended by the signal or exited normally. Safe to call twice.
  bool stop();
  bool running() const { return pid_ > 0; }

  // "http://127.0.0.1:<port>" once started.
  const std::string& url() const { return url_; }
  const std::string& pushUrl() const { return pushUrl_; }

  // Reads the address from the server's first output line; false when the line is not one.
  static bool parseAnnouncement(const std::string& line, std::string& url, std::string& pushUrl);

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string url_, pushUrl_;
};

}  // namespace host
