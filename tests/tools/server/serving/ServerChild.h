#pragma once
// zyn-server as a child process: started with its arguments, its standard output and error read
// through pipes, its first output line parsed for the port, killed or waited for within bounds.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace server_test {

class ServerChild {
 public:
  ServerChild() = default;
  ~ServerChild() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    closePipes();
  }
  ServerChild(const ServerChild&) = delete;
  ServerChild& operator=(const ServerChild&) = delete;

  // fileLimit: when not 0, the child may hold at most that many descriptors (soft and hard limit).
  bool start(const std::vector<std::string>& args, rlim_t fileLimit = 0) {
    int out[2], err[2];
    if (pipe(out) != 0) return false;
    if (pipe(err) != 0) return false;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(ZYN_SERVER_BIN));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      if (fileLimit > 0) {
        rlimit files{fileLimit, fileLimit};
        setrlimit(RLIMIT_NOFILE, &files);
      }
      dup2(out[1], 1);
      dup2(err[1], 2);
      ::close(out[0]);
      ::close(out[1]);
      ::close(err[0]);
      ::close(err[1]);
      execv(ZYN_SERVER_BIN, argv.data());
      _exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
    fcntl(out_, F_SETFL, O_NONBLOCK);
    fcntl(err_, F_SETFL, O_NONBLOCK);
    return pid_ > 0;
  }

  // Reads output until the announcement line, the child's end or the bound; the HTTP port or 0.
  int waitForPort(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (!pump(50)) break;
      const size_t eol = output.find('\n');
      if (eol == std::string::npos) continue;
      const std::string key = "http://127.0.0.1:";
      const size_t at = output.find(key);
      return at < eol ? std::atoi(output.c_str() + at + key.size()) : 0;
    }
    return 0;
  }

  // Reads output until the text appears on standard error (true) or the bound passes.
  bool waitForError(const std::string& text, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (errors.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() >= deadline || !pump(50)) return errors.find(text) != std::string::npos;
    }
    return true;
  }

  // Waits for the child to end by itself; its exit status, or -1 when it did not end within the
  // bound (it is killed then) or ended by a signal.
  int waitForExit(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (pid_ > 0) {
      pump(20);
      const pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        pid_ = -1;
        while (pump(0)) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        kill9();
        return -1;
      }
    }
    return -1;
  }

  // SIGKILL, nothing else: no handler runs, nothing is flushed or closed by the server.
  void kill9() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  std::string output, errors;

 private:
  // Reads what is there (waiting up to ms); false once both pipes are at their end.
  bool pump(int ms) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (out_ < 0 && err_ < 0) return false;
    ::poll(fds, 2, ms);
    bool open = false;
    open = readInto(out_, output) || open;
    open = readInto(err_, errors) || open;
    return open;
  }
  static bool readInto(int& fd, std::string& into) {
    if (fd < 0) return false;
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n > 0) {
        into.append(buf, static_cast<size_t>(n));
        continue;
      }
      if (n == 0) {
        ::close(fd);
        fd = -1;
        return false;
      }
      return true;  // nothing more for now
    }
  }
  void closePipes() {
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
    out_ = err_ = -1;
  }

  pid_t pid_ = -1;
  int out_ = -1, err_ = -1;
};

}  // namespace server_test
