#include "host/ServerProcess.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

// Waits for the child to end within the deadline; true when it was reaped.
bool reap(pid_t pid, Clock::time_point deadline, int& status) {
  for (;;) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return true;
    if (r < 0 && errno != EINTR) return true;  // not our child any more
    if (Clock::now() >= deadline) return false;
    // No child-exit descriptor to wait on: poll nothing for a short while.
    poll(nullptr, 0, 5);
  }
}

}  // namespace

// How the child ended matters to nobody once its owner is gone.
ServerProcess::~ServerProcess() { (void)stop(); }

bool ServerProcess::parseAnnouncement(const std::string& line, std::string& url, std::string& pushUrl) {
  std::istringstream in(line);
  std::string word, http, ws;
  if (!(in >> word >> http >> ws) || word != "zyn-server") return false;
  if (http.rfind("http://", 0) != 0 || ws.rfind("ws://", 0) != 0) return false;
  url = http;
  pushUrl = ws;
  return true;
}

bool ServerProcess::portTaken(int port) {
  // A listener answers a connection; what is left of closed connections (TIME_WAIT) does not.
  int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool taken = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
  close(s);
  return taken;
}

bool ServerProcess::start(const std::string& binary, const std::vector<std::string>& args,
                          const std::string& errorLog, double timeoutSeconds, std::string& error) {
  if (running()) {
    error = "the server is already running";
    return false;
  }
  if (binary.empty() || access(binary.c_str(), X_OK) != 0) {
    error = "no zyn-server at \"" + binary + "\" (build the zyn-server target or pass --server URL)";
    return false;
  }
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  int errFd = -1;
  off_t logStart = 0;
  if (!errorLog.empty()) {
    errFd = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (errFd < 0) {
      error = "cannot open " + errorLog + ": " + std::strerror(errno);
      close(pipeFds[0]);
      close(pipeFds[1]);
      return false;
    }
    logStart = lseek(errFd, 0, SEEK_END);
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) {
    error = std::string("fork: ") + std::strerror(errno);
    close(pipeFds[0]);
    close(pipeFds[1]);
    if (errFd >= 0) close(errFd);
    return false;
  }
  if (pid == 0) {
    // The child: only async-signal-safe calls until exec.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    // Its own process group: a Ctrl-C at the terminal reaches the host, which stops the server.
    setpgid(0, 0);
    int nullFd = open("/dev/null", O_RDONLY);
    if (nullFd >= 0) dup2(nullFd, 0);
    dup2(pipeFds[1], 1);
    if (errFd >= 0) dup2(errFd, 2);
    // The host may have blocked signals; the server waits for SIGTERM with its own mask.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  if (errFd >= 0) close(errFd);
  pid_ = pid;
  out_ = pipeFds[0];

  // What the server wrote to its error log in this run, for a failure's reason.
  auto withLog = [&](std::string why) {
    if (errorLog.empty()) return why;
    std::string said;
    if (FILE* f = std::fopen(errorLog.c_str(), "rb")) {
      if (std::fseek(f, static_cast<long>(logStart), SEEK_SET) == 0) {
        char buf[1024];
        size_t n = std::fread(buf, 1, sizeof(buf), f);
        said.assign(buf, n);
      }
      std::fclose(f);
    }
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
    return said.empty() ? why : why + ": " + said;
  };

  // Read the first line within the bound.
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(static_cast<long long>(timeoutSeconds * 1000));
  std::string line;
  for (;;) {
    size_t nl = line.find('\n');
    if (nl != std::string::npos) {
      line.resize(nl);
      break;
    }
    pollfd p{out_, POLLIN, 0};
    int ready = poll(&p, 1, msLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      (void)stop();  // the start has failed; the reason below says why
      error = withLog("zyn-server did not announce its address within " +
                      std::to_string(static_cast<int>(timeoutSeconds)) + " s");
      return false;
    }
    char buf[256];
    ssize_t n = read(out_, buf, sizeof(buf));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      (void)stop();  // the start has failed; the reason below says why
      error = withLog("zyn-server ended before announcing its address");
      return false;
    }
    line.append(buf, static_cast<size_t>(n));
    if (line.size() > 4096) {
      error = "zyn-server wrote no address line";
      (void)stop();  // the start has failed; the error says why
      return false;
    }
  }
  if (!parseAnnouncement(line, url_, pushUrl_)) {
    error = "zyn-server announced \"" + line + "\", not its address";
    (void)stop();  // the start has failed; the error says why
    return false;
  }
  return true;
}

bool ServerProcess::endedUnasked(std::string& how) {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
  how = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                            : "exited with status " + std::to_string(WEXITSTATUS(status));
  pid_ = -1;
  if (out_ >= 0) close(out_);
  out_ = -1;
  return true;
}

void ServerProcess::drain() {
  if (out_ < 0) return;
  char buf[4096];
  for (;;) {
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) return;
    if (read(out_, buf, sizeof(buf)) <= 0) return;
  }
}

bool ServerProcess::stop() {
  if (pid_ <= 0) return true;
  bool clean = false;
  int status = 0;
  kill(pid_, SIGTERM);
  if (reap(pid_, Clock::now() + std::chrono::seconds(5), status)) {
    clean = (WIFEXITED(status) && WEXITSTATUS(status) == 0) || (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  } else {
    kill(pid_, SIGKILL);
    reap(pid_, Clock::now() + std::chrono::seconds(5), status);
  }
  pid_ = -1;
  if (out_ >= 0) close(out_);
  out_ = -1;
  url_.clear();
  pushUrl_.clear();
  return clean;
}

}  // namespace host
