/*
 * Runs the zyn binary in a forked child, gathering what it prints through a pipe until end of file
 * or the deadline. The log helpers work on text instead: expectCleanLog reads a finished run's
 * zyn.log and turns each line that missingFiles or textFaults picks into a test failure.
 */
#include "tests/e2e/host/ZynRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <sstream>

#include "host/ServerProcess.h"
#include "tests/e2e/host/PortHolder.h"
#include "tests/support/TempFolders.h"

namespace zyntest {

ProgramRun runZyn(const std::vector<std::string>& args, double boundSeconds,
                  const std::function<void(const std::string&, pid_t)>& onOutput) {
  ProgramRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(ZYN_HOST_BIN));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    int devnull = open("/dev/null", O_RDONLY);
    dup2(devnull, 0);
    execv(ZYN_HOST_BIN, argv.data());
    // Reached only when execv fails; _exit leaves the exit handlers and buffered output inherited
    // from the test process alone.
    _exit(127);
  }
  // While the parent held its own write end, read would not report end of file after the child
  // exits.
  close(fds[1]);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(boundSeconds);
  bool killed = false;
  for (;;) {
    // Worked out anew on each pass, so the bound covers the whole run: 50 seconds into a bound of
    // 120, poll waits about 70000 ms at most.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      kill(pid, SIGKILL);
      killed = true;
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    // A timeout or an interrupted poll goes back to the deadline check, which decides.
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buf[4096];
    ssize_t n = read(fds[0], buf, sizeof(buf));
    if (n <= 0) break;
    run.output.append(buf, static_cast<size_t>(n));
    if (onOutput) onOutput(run.output, pid);
  }
  close(fds[0]);
  int status = 0;
  // Reaps the child on both ways out of the loop, so no zombie stays behind.
  waitpid(pid, &status, 0);
  // A child ended by a signal of its own also gives -1.
  run.status = !killed && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool connectTo(int port) { return host::ServerProcess::portTaken(port); }

// The holder dies on return, which frees the port for the program that will bind it.
int freePort() {
  PortHolder holder;
  return holder.port();
}

std::vector<std::string> missingFiles(const std::string& log) {
  static const std::regex missing(
      "^(sprite frame|sprite sheet|picture|picture manifest|particle file) .* not found$|^can not find sound file |"
      "^picture manifest .* cannot be read|^picture manifest .* is damaged: |"
      "^armature file .*: cannot be read|^armature file .*: sheet .* gave no frames|^armature .*: not loaded$|"
      "^can not read file |can not open script file |cannot read .*; the table stays empty|^layout .*: |"
      "^screen not shown whole: ");
  std::vector<std::string> out;
  std::istringstream lines(log);
  std::string line;
  while (std::getline(lines, line))
    if (std::regex_search(line, missing)) out.push_back(line);
  return out;
}

std::vector<std::string> textFaults(const std::string& log) {
  std::vector<std::string> out;
  std::istringstream lines(log);
  std::string line;
  // rfind from position 0 matches only at the start of a line.
  while (std::getline(lines, line))
    if (line.rfind("text format ", 0) == 0) out.push_back(line);
  return out;
}

void expectCleanLog(const std::string& data) {
  const std::string log = tests::TempFolders::readFile(data + "/zyn.log");
  // Both scans below would find nothing in an empty log, so it has to fail here.
  EXPECT_FALSE(log.empty()) << "no zyn.log in " << data;
  for (const std::string& line : missingFiles(log)) ADD_FAILURE() << "the log names a missing file: " << line;
  for (const std::string& line : textFaults(log)) ADD_FAILURE() << "the log names a text read wrong: " << line;
}

}  // namespace zyntest
