/*
 * Serves HTTP with one loop thread that owns the connections and a pool of workers that run the
 * handler. The loop accepts clients, collects bytes until a request is whole and queues it as a
 * job; a worker runs the handler, sends what the socket takes at once and hands the rest back
 * through the done list, waking the loop by an eventfd. The loop then finishes the reply and
 * closes the connection or reads the next request from it. A periodic sweep enforces the time
 * limits. The calls go in the order bind, start, stop.
 */
#include "tools/server/HttpFront.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "tools/server/RequestHead.h"

namespace zyn_server {

namespace {

using SteadyClock = std::chrono::steady_clock;
// These values travel in epoll's user data. Connection ids start above the two fixed tags and only
// count up, so a late event or finished job for a closed connection cannot hit a newer one that
// got the same descriptor number.
constexpr uint64_t kListenTag = 0, kWakeTag = 1, kFirstConnection = 2;
// Serves both as the longest epoll wait and as the least gap between sweeps, so a time limit takes
// effect somewhat after it runs out.
constexpr auto kSweepEvery = std::chrono::milliseconds(25);
constexpr auto kAcceptBackOff = std::chrono::milliseconds(100);
constexpr size_t kMaxConnectionsCap = 16384;

const char* reasonOf(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 417: return "Expectation Failed";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Status";
  }
}

std::string plainReply(int status, const std::string& text, bool keepAlive) {
  return "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) +
         "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(text.size()) +
         (keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n") + text;
}

// The handler's own Content-Length and Connection headers are dropped, because both are written
// here from the real body size and the decision already made about the connection. A second,
// differing length would make the client misread where the reply ends.
std::string serialize(const httplib::Response& res, bool keepAlive) {
  std::string out = "HTTP/1.1 " + std::to_string(res.status) + " " + reasonOf(res.status) + "\r\n";
  for (const auto& h : res.headers) {
    if (h.first == "Content-Length" || h.first == "Connection") continue;
    out += h.first + ": " + h.second + "\r\n";
  }
  out += "Content-Length: " + std::to_string(res.body.size()) + "\r\n";
  out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
  out += res.body;
  return out;
}

// One log line per kind of event a second at most, with the count of those not logged.
class QuietLog {
 public:
  // Five calls within one second print the first line and count four; the next call after that
  // second prints its own line with "and 4 more". There is no lock, so one instance belongs to one
  // thread.
  void say(const std::string& line) {
    const auto now = SteadyClock::now();
    if (now - last_ < std::chrono::seconds(1)) {
      ++quiet_;
      return;
    }
    if (quiet_ > 0)
      std::fprintf(stderr, "zyn-server: %s (and %llu more like it)\n", line.c_str(),
                   static_cast<unsigned long long>(quiet_));
    else
      std::fprintf(stderr, "zyn-server: %s\n", line.c_str());
    quiet_ = 0;
    last_ = now;
  }

 private:
  SteadyClock::time_point last_{};
  uint64_t quiet_ = 0;
};

}  // namespace

struct HttpFront::Impl {
  struct Connection {
    int fd = -1;
    uint32_t address = 0;
    std::string addressText;
    int peerPort = 0;
    // Reading goes to Working when a whole request is queued, to Writing when the worker is done,
    // and back to Reading on a kept connection. A refused request goes from Reading straight to
    // Writing.
    enum class State { Reading, Working, Writing } state = State::Reading;
    bool started = false;  // the first byte of a request has come
    // The start of the current wait: accept or the end of the last reply while idle, the first
    // byte once a request has begun, and the start of writing in Writing. The sweep measures each
    // limit from it.
    SteadyClock::time_point since;
    // May hold more than one request when the client sends the next without waiting for the reply.
    std::string in;
    std::string out;
    size_t written = 0;
    bool closeAfter = false;
    bool continueSent = false;
    bool peerDone = false;  // the client has shut its side: answer what came, then close
    bool gone = false;      // broke while at a worker: closed once the worker is done with it
  };
  struct Done {
    uint64_t id;
    std::string bytes;  // what is left to write (the worker writes what the socket takes at once)
    bool close;
  };

  Impl(Limits l, Handler h) : limits(l), handler(std::move(h)) {}

  Limits limits;
  Handler handler;
  int listenFd = -1, epollFd = -1, wakeFd = -1;
  std::thread loopThread;
  std::vector<std::thread> workers;
  std::atomic<bool> stopping{false};

  // The loop thread's own.
  std::unordered_map<uint64_t, Connection> connections;
  std::unordered_map<uint32_t, size_t> perAddress;
  uint64_t nextId = kFirstConnection;
  bool listening = true;
  SteadyClock::time_point resumeAccept{};
  QuietLog acceptLog, addressLog, fullLog;

  // Shared with the workers.
  std::mutex jobsMutex;
  std::condition_variable jobsReady;
  std::deque<std::function<void()>> jobs;
  bool workersStop = false;
  std::mutex doneMutex;
  std::vector<Done> done;

  // A copy of connections.size() that other threads can read without touching the loop's map.
  std::atomic<size_t> open{0};
  mutable std::mutex closedMutex;
  Closed closedCounts;

  void count(uint64_t Closed::*which) {
    std::lock_guard<std::mutex> lock(closedMutex);
    ++(closedCounts.*which);
  }

  void watch(uint64_t id, int fd, uint32_t events, int op) {
    epoll_event ev{};
    ev.events = events;
    ev.data.u64 = id;
    epoll_ctl(epollFd, op, fd, &ev);
  }

  void wake() {
    const uint64_t one = 1;
    ssize_t n = ::write(wakeFd, &one, sizeof one);
    (void)n;
  }

  // Erasing the entry ends every reference to that Connection, so callers must not use theirs
  // afterwards. Closing the descriptor also takes it out of epoll. An unknown id is ignored.
  void closeConnection(uint64_t id) {
    auto it = connections.find(id);
    if (it == connections.end()) return;
    ::close(it->second.fd);
    auto a = perAddress.find(it->second.address);
    if (a != perAddress.end() && --a->second == 0) perAddress.erase(a);
    connections.erase(it);
    open = connections.size();
  }

  void acceptAll() {
    for (;;) {
      sockaddr_in from{};
      socklen_t len = sizeof from;
      const int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&from), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) return;
        if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO) continue;
        // Out of descriptors or memory: the queued clients wait in the listen queue a moment.
        acceptLog.say(std::string("accepting a connection failed (") + std::strerror(errno) +
                      "); trying again in 100 ms");
        // The listener stays readable while clients are queued, so leaving it watched would wake
        // the loop again at once and spin. The sweep turns it back on after the pause.
        watch(kListenTag, listenFd, 0, EPOLL_CTL_MOD);
        listening = false;
        resumeAccept = SteadyClock::now() + kAcceptBackOff;
        return;
      }
      const uint32_t address = ntohl(from.sin_addr.s_addr);
      char text[INET_ADDRSTRLEN] = "?";
      inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
      if (connections.size() >= limits.maxConnections) {
        count(&Closed::tooMany);  // counted before the client can see the close
        ::close(fd);
        fullLog.say("all " + std::to_string(limits.maxConnections) + " connections are taken; one from " + text +
                    " is closed");
        continue;
      }
      // Looking up the address creates its count at 0. The increment below is matched by the
      // decrement in closeConnection, which drops the entry at 0 so that the map does not grow
      // with every address ever seen.
      size_t& held = perAddress[address];
      if (held >= limits.perAddress) {
        count(&Closed::perAddress);
        ::close(fd);
        addressLog.say(std::string(text) + " holds " + std::to_string(held) +
                       " connections, its most; another one is closed");
        continue;
      }
      ++held;
      int yes = 1;
      // Without this a small reply could be held back by the kernel while earlier data is still
      // unacknowledged.
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
      const uint64_t id = nextId++;
      Connection& c = connections[id];
      c.fd = fd;
      c.address = address;
      c.addressText = text;
      c.peerPort = ntohs(from.sin_port);
      c.since = SteadyClock::now();
      open = connections.size();
      watch(id, fd, EPOLLIN | EPOLLRDHUP, EPOLL_CTL_ADD);
    }
  }

  // Writes what it can; true when the reply is out (or the connection is gone).
  bool writeSome(uint64_t id, Connection& c) {
    while (c.written < c.out.size()) {
      const ssize_t n = ::send(c.fd, c.out.data() + c.written, c.out.size() - c.written, MSG_NOSIGNAL);
      if (n > 0) {
        c.written += static_cast<size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
      // A true result can mean that the connection is already erased, so the caller must not touch
      // c after it. MSG_NOSIGNAL above turns a broken pipe into this error path instead of a
      // signal that ends the process.
      closeConnection(id);
      return true;
    }
    afterReply(id, c);
    return true;
  }

  // Writes at once and asks for EPOLLOUT only when the socket is full. Empty bytes are normal: the
  // worker has then sent the whole reply, and this goes straight on to afterReply.
  void reply(uint64_t id, Connection& c, std::string bytes, bool close) {
    c.state = Connection::State::Writing;
    c.out = std::move(bytes);
    c.written = 0;
    c.closeAfter = close;
    c.since = SteadyClock::now();
    if (!writeSome(id, c)) watch(id, c.fd, EPOLLOUT, EPOLL_CTL_MOD);
  }

  // Bytes already in the buffer raise no new epoll event, so a following request has to be parsed
  // from here. The watch is set before that, because parse switches it off again when it hands the
  // request to a worker.
  void afterReply(uint64_t id, Connection& c) {
    if (c.closeAfter) {
      closeConnection(id);
      return;
    }
    c.state = Connection::State::Reading;
    c.out.clear();
    c.written = 0;
    c.started = !c.in.empty();
    c.continueSent = false;
    c.since = SteadyClock::now();
    watch(id, c.fd, EPOLLIN | EPOLLRDHUP, EPOLL_CTL_MOD);
    if (c.started) parse(id, c);
  }

  // Reads until the socket is empty, the client is done or the buffer exceeds the largest allowed
  // request; the 4 stands for the blank line's "\r\n\r\n". Whatever is left in the socket is
  // reported again later, as epoll is level-triggered here.
  void readSome(uint64_t id, Connection& c) {
    char buf[16384];
    for (;;) {
      const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
      if (n > 0) {
        if (!c.started) {
          c.started = true;
          c.since = SteadyClock::now();
        }
        c.in.append(buf, static_cast<size_t>(n));
        if (c.in.size() > limits.maxHead + limits.maxBody + 4) break;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      if (n < 0) {
        closeConnection(id);  // the connection broke
        return;
      }
      c.peerDone = true;
      break;
    }
    // This can answer and close the connection, which erases c, so the check after it looks the id
    // up afresh.
    parse(id, c);
    // A client that closed before its request was whole is gone.
    auto it = connections.find(id);
    if (it != connections.end() && it->second.peerDone && it->second.state == Connection::State::Reading)
      closeConnection(id);
  }

  // After a malformed request there is no telling where the next one starts, so the buffered bytes
  // are dropped and the connection closes after the reply.
  void refuse(uint64_t id, Connection& c, int status, const std::string& why) {
    count(&Closed::malformed);
    c.in.clear();
    reply(id, c, plainReply(status, why, false), true);
  }

  // Hands a whole request to a worker, or answers a malformed one.
  void parse(uint64_t id, Connection& c) {
    // Starts over on each call and leaves the buffer alone until the request is whole. With the
    // blank line at 200 and a body of 50, the body begins at 204 and the request needs 254 bytes;
    // with fewer it returns and waits for more.
    size_t end = c.in.find("\r\n\r\n");
    if (end == std::string::npos) {
      if (c.in.size() > limits.maxHead) refuse(id, c, 431, "the request's head is too long");
      return;
    }
    if (end > limits.maxHead) {
      refuse(id, c, 431, "the request's head is too long");
      return;
    }
    RequestHead head;
    int status = 0;
    std::string error;
    if (!head.parse(c.in.substr(0, end), limits.maxBody, status, error)) {
      refuse(id, c, status, error);
      return;
    }
    const size_t bodyAt = end + 4;
    if (c.in.size() < bodyAt + head.contentLength) {
      // The client may hold its body back until it gets this. Body bytes can arrive in many reads,
      // so the flag keeps it to one per request, and afterReply resets it.
      if (head.expectContinue && !c.continueSent) {
        c.continueSent = true;
        const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
        ssize_t n = ::send(c.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL);
        (void)n;
      }
      return;
    }
    auto req = std::make_shared<httplib::Request>();
    req->method = head.method;
    req->target = head.target;
    req->path = head.target.substr(0, head.target.find('?'));
    req->version = head.minorVersion == 1 ? "HTTP/1.1" : "HTTP/1.0";
    for (auto& h : head.headers) req->headers.emplace(std::move(h.first), std::move(h.second));
    req->body = c.in.substr(bodyAt, head.contentLength);
    req->remote_addr = c.addressText;
    req->remote_port = c.peerPort;
    // Removes just this request, so bytes of the next one stay for afterReply.
    c.in.erase(0, bodyAt + head.contentLength);
    c.state = Connection::State::Working;
    // With no events asked for, further requests wait in the socket while the worker runs, which
    // keeps replies in order and this buffer from growing. epoll still reports hang-ups and
    // errors.
    watch(id, c.fd, 0, EPOLL_CTL_MOD);
    const bool keepAlive = head.keepAlive && !c.peerDone;
    const int fd = c.fd;  // not closed while the request is at its worker
    {
      std::lock_guard<std::mutex> lock(jobsMutex);
      // The job carries the id and copies, not the Connection, which only the loop thread may
      // touch. The request sits in a shared_ptr because std::function needs a copyable callable.
      jobs.emplace_back([this, id, fd, req, keepAlive] {
        httplib::Response res;
        try {
          // Several workers call the same handler at once, so it must bear concurrent calls.
          handler(*req, res);
        } catch (const std::exception& e) {
          std::fprintf(stderr, "zyn-server: failed %s %s: %s\n", req->method.c_str(), req->path.c_str(), e.what());
          res = httplib::Response();
          res.status = 500;
          res.set_content("server fault", "text/plain");
        }
        // A handler that sets no status leaves httplib's unset value, which counts as success
        // here.
        if (res.status <= 0) res.status = 200;
        Done d{id, serialize(res, keepAlive), !keepAlive};
        // Most replies fit the socket's buffer: sent from here, the reply does not wait for the
        // serving thread; what the socket does not take now, that thread writes.
        const ssize_t n = ::send(fd, d.bytes.data(), d.bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        // On failure the bytes stay whole, and the loop thread's own send then either succeeds or
        // finds the error and closes.
        if (n > 0) d.bytes.erase(0, static_cast<size_t>(n));
        {
          // The entry must be in the list before the wake, or the loop could wake, find nothing
          // and go back to waiting.
          std::lock_guard<std::mutex> lock2(doneMutex);
          done.push_back(std::move(d));
        }
        wake();
      });
    }
    jobsReady.notify_one();
  }

  // One read clears the wakes of several workers, so the whole list is taken. Reading comes before
  // the swap: a reply added after the swap then raises the counter again, where the opposite order
  // could clear its wake and leave it waiting.
  void takeDone() {
    uint64_t counter = 0;
    ssize_t n = ::read(wakeFd, &counter, sizeof counter);
    (void)n;
    std::vector<Done> ready;
    {
      std::lock_guard<std::mutex> lock(doneMutex);
      ready.swap(done);
    }
    for (Done& d : ready) {
      auto it = connections.find(d.id);
      if (it == connections.end() || it->second.state != Connection::State::Working) continue;
      if (it->second.gone) {
        closeConnection(d.id);
        continue;
      }
      reply(d.id, it->second, std::move(d.bytes), d.close);
    }
  }

  // Late connections are gathered first and closed afterwards, since closing erases from the map
  // being walked. Working has no limit here: its descriptor is in use by a worker and must stay
  // open.
  void sweep() {
    const auto now = SteadyClock::now();
    std::vector<std::pair<uint64_t, int>> late;  // 0 idle, 1 request deadline, 2 write deadline
    for (auto& [id, c] : connections) {
      if (c.state == Connection::State::Reading) {
        if (!c.started && now - c.since >= limits.idleTimeout) late.emplace_back(id, 0);
        if (c.started && now - c.since >= limits.requestDeadline) late.emplace_back(id, 1);
      } else if (c.state == Connection::State::Writing && now - c.since >= limits.writeDeadline) {
        late.emplace_back(id, 2);
      }
    }
    for (const auto& [id, why] : late) {
      if (why == 1) {
        count(&Closed::requestDeadline);
        // Said once, without waiting: a client that sends this slowly may not read either.
        const std::string bytes = plainReply(408, "the request did not arrive in time", false);
        ssize_t n = ::send(connections[id].fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        (void)n;
      } else {
        count(why == 0 ? &Closed::idle : &Closed::writeDeadline);
      }
      closeConnection(id);
    }
    if (!listening && now >= resumeAccept && !stopping) {
      listening = true;
      watch(kListenTag, listenFd, EPOLLIN, EPOLL_CTL_MOD);
    }
  }

  void loop() {
    std::vector<epoll_event> events(512);
    auto lastSweep = SteadyClock::now();
    while (!stopping) {
      // On an error such as an interrupting signal n is -1, so the event loop below is skipped and
      // only the sweep may run.
      const int n = epoll_wait(epollFd, events.data(), static_cast<int>(events.size()),
                               static_cast<int>(kSweepEvery.count()));
      for (int i = 0; i < n; ++i) {
        const uint64_t tag = events[static_cast<size_t>(i)].data.u64;
        const uint32_t what = events[static_cast<size_t>(i)].events;
        if (tag == kListenTag) {
          acceptAll();
          continue;
        }
        if (tag == kWakeTag) {
          takeDone();
          continue;
        }
        auto it = connections.find(tag);
        // An earlier event of the same batch may have closed this connection.
        if (it == connections.end()) continue;
        Connection& c = it->second;
        if (c.state == Connection::State::Reading && (what & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR))) {
          readSome(tag, c);
        } else if (c.state == Connection::State::Writing && (what & (EPOLLOUT | EPOLLHUP | EPOLLERR))) {
          writeSome(tag, c);
        } else if (c.state == Connection::State::Working && (what & (EPOLLHUP | EPOLLERR))) {
          c.gone = true;  // the client is gone; its request still runs, its reply is dropped
        }
      }
      const auto now = SteadyClock::now();
      // Checked after each batch, not just on a timeout, so steady traffic cannot hold the sweep
      // off.
      if (now - lastSweep >= kSweepEvery) {
        sweep();
        lastSweep = now;
      }
    }
  }

  void closeAll() {
    std::vector<uint64_t> ids;
    for (const auto& c : connections) ids.push_back(c.first);
    for (uint64_t id : ids) closeConnection(id);
  }

  void work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock<std::mutex> lock(jobsMutex);
        jobsReady.wait(lock, [this] { return workersStop || !jobs.empty(); });
        // Stopping comes before the queue, so requests not yet begun are dropped. The job itself
        // runs outside the lock, letting other workers take theirs.
        if (workersStop) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      job();
    }
  }
};

HttpFront::HttpFront(Limits limits, Handler handler) {
  // Zero means choose by the descriptor limit: 1024 gives 512, 20 gives the floor of 16 and 100000
  // gives the cap of 16384. With no limit, or none readable, it is 512.
  if (limits.maxConnections == 0) {
    rlimit files{};
    size_t room = 512;
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY)
      room = static_cast<size_t>(files.rlim_cur) / 2;  // the rest: the push channel and the world file
    limits.maxConnections = std::min(std::max<size_t>(room, 16), kMaxConnectionsCap);
  }
  // Zero follows the processor count within 8 to 32, so 4 gives 8, 12 gives 12 and 64 gives 32. An
  // unknown count is reported as 0 and gives 8.
  if (limits.workers == 0)
    limits.workers = std::min<size_t>(32, std::max<size_t>(8, std::thread::hardware_concurrency()));
  impl_ = std::make_unique<Impl>(limits, std::move(handler));
}

// stop joins the threads first, since they use the epoll and wake descriptors until they end.
HttpFront::~HttpFront() {
  stop();
  if (impl_->listenFd >= 0) ::close(impl_->listenFd);
  if (impl_->epollFd >= 0) ::close(impl_->epollFd);
  if (impl_->wakeFd >= 0) ::close(impl_->wakeFd);
}

// Linux cuts a listen backlog down to this setting, so it is the largest value that has an effect.
int HttpFront::systemBacklog() {
  std::ifstream in("/proc/sys/net/core/somaxconn");
  int n = 0;
  if (in >> n && n > 0) return n;
  return SOMAXCONN;
}

// Listens on the loopback address alone, so clients on other machines cannot connect directly. On
// failure the descriptor is closed and nothing is kept.
bool HttpFront::bind(unsigned short port, std::string& error) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("no socket: ") + std::strerror(errno);
    return false;
  }
  // The port is this server's alone: SO_REUSEADDR only lets it bind over the last run's closed
  // connections; without SO_REUSEPORT a second server cannot share it.
  int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(port);
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  backlog_ = systemBacklog();
  if (::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(fd, backlog_) != 0) {
    error = std::string(std::strerror(errno));
    ::close(fd);
    return false;
  }
  // Port 0 lets the system choose, so the real number is read back from the socket.
  socklen_t len = sizeof at;
  getsockname(fd, reinterpret_cast<sockaddr*>(&at), &len);
  port_ = ntohs(at.sin_port);
  impl_->listenFd = fd;
  return true;
}

// Does nothing without a bound socket or when already started. Both watches are in place before
// the threads run.
void HttpFront::start() {
  Impl& m = *impl_;
  if (m.listenFd < 0 || m.loopThread.joinable()) return;
  m.epollFd = epoll_create1(EPOLL_CLOEXEC);
  m.wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  m.watch(kListenTag, m.listenFd, EPOLLIN, EPOLL_CTL_ADD);
  m.watch(kWakeTag, m.wakeFd, EPOLLIN, EPOLL_CTL_ADD);
  for (size_t i = 0; i < m.limits.workers; ++i) m.workers.emplace_back([&m] { m.work(); });
  m.loopThread = std::thread([&m] { m.loop(); });
}

// Only the first call does the work. The loop ends first, so that no new jobs appear and its
// connections may be closed from this thread; then each worker finishes the request it is on.
void HttpFront::stop() {
  Impl& m = *impl_;
  if (m.stopping.exchange(true)) return;
  if (m.loopThread.joinable()) {
    m.wake();
    m.loopThread.join();
  }
  {
    std::lock_guard<std::mutex> lock(m.jobsMutex);
    // Set under the lock, so a worker that has just found no job cannot fall asleep after missing
    // the notification.
    m.workersStop = true;
    m.jobs.clear();
  }
  m.jobsReady.notify_all();
  for (std::thread& t : m.workers) t.join();
  m.workers.clear();
  m.closeAll();  // after the workers, which may still be writing a reply
  if (m.listenFd >= 0) {
    ::close(m.listenFd);
    m.listenFd = -1;
  }
}

size_t HttpFront::openConnections() const { return impl_->open; }

// Copies under the lock, so the counts belong to one moment.
HttpFront::Closed HttpFront::closed() const {
  std::lock_guard<std::mutex> lock(impl_->closedMutex);
  return impl_->closedCounts;
}

}  // namespace zyn_server
