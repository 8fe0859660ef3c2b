#pragma once
// A zyn-server child process: started with its arguments and its output on a pipe, its first line
// ("zyn-server http://127.0.0.1:<port> ws://127.0.0.1:<port>/") read within a bound, and
// stopped (SIGTERM, then SIGKILL when it does not go) at stop() or destruction. The child also gets
// SIGTERM when the host dies without stopping it.

#include <sys/types.h>

#include <string>
#include <vector>

namespace host {

class ServerProcess {
 public:
  ServerProcess() = default;
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Starts `binary` with `args`; its standard error goes to `errorLog` (appended; empty: inherited).
  // False with a reason when it cannot be started or does not announce its address within
  // `timeoutSeconds`; the reason then ends with what the server wrote to its error log.
  [[nodiscard]] bool start(const std::string& binary, const std::vector<std::string>& args, const std::string& errorLog,
             double timeoutSeconds, std::string& error);
  // Stops the child; true when it ended by the signal or exited normally. Safe to call twice.
  [[nodiscard]] bool stop();
  bool running() const { return pid_ > 0; }
  // True once when the child has ended by itself; `how` says with what status or signal.
  bool endedUnasked(std::string& how);
  // Reads and drops what the server wrote to its output since (it never fills the pipe).
  void drain();

  // "http://127.0.0.1:<port>" once started.
  const std::string& url() const { return url_; }
  const std::string& pushUrl() const { return pushUrl_; }

  // Reads the address from the server's first output line; false when the line is not one.
  [[nodiscard]] static bool parseAnnouncement(const std::string& line, std::string& url, std::string& pushUrl);
  // True when something already listens on 127.0.0.1:port.
  static bool portTaken(int port);

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string url_, pushUrl_;
};

}  // namespace host
