/*
 * Drives many HTTP clients as small state machines over one epoll set. next() picks the request
 * for a player's step and ask() formats it, connects if need be and starts sending; socket events
 * then lead to writeSome() and readSome(), and a complete reply goes to digest(), which checks it,
 * raises the step and calls next() again. A player has at most one request in flight and ends
 * through finish(), which lowers active_ until run() can stop. A failure ends that player alone.
 * Steps and active_ are not reset, so a Crowd is good for one run.
 */
#pragma once
// A crowd of players of zyn-server, all at once, driven from one thread without blocking (so that
// two thousand of them cost a test or a benchmark little memory): each player has one kept-alive
// connection from a loopback address of its own group (as from its own machine) and goes through
// its road in turn: the channel login, the session, then the game requests of its plan, each signed
// with the session's token over the next counter as the game signs them. Every reply must be the
// request's own; what came back otherwise is recorded.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"
#include "tools/server/Signature.h"

namespace server_test {

class Crowd {
 public:
  struct Request {
    std::string method, path;
    std::vector<std::pair<std::string, std::string>> fields;
    int replyId = 0;  // the reply it must get
  };
  // The k-th game request of player i.
  using Plan = std::function<Request(int i, int k)>;

  // After run() a player has either finished set or a text in wrong, never both. The channel login
  // and the session count as well: a finished player with 3 game requests shows 5 sent and 5
  // answered.
  struct Result {
    int sent = 0, answered = 0;
    bool loggedIn = false, finished = false;
    std::string wrong;  // the first thing that came back other than expected
  };

  Crowd(int port, int players, int perAddress, int gameRequests, Plan plan)
      : port_(port), perAddress_(perAddress), gameRequests_(gameRequests), plan_(std::move(plan)),
        players_(static_cast<size_t>(players)) {
    // The index is the key epoll hands back and also picks the player's name and address, so it
    // must match the place in players_.
    for (int i = 0; i < players; ++i) players_[static_cast<size_t>(i)].index = i;
  }
  ~Crowd() {
    for (Player& p : players_) closeConnection(p);
  }

  static std::string user(int i) { return "crowd-" + std::to_string(i); }
  static std::string password(int i) { return "pw-" + std::to_string(i); }
  // The source address of player i: 127.0.<8 + group / 250>.<1 + group % 250>.
  std::string addressOf(int i) const {
    const int group = i / perAddress_;
    return "127.0." + std::to_string(8 + group / 250) + "." + std::to_string(1 + group % 250);
  }

  // Plays every road to its end, or until the bound; each request may wait requestSeconds.
  void run(double boundSeconds, double requestSeconds) {
    const auto start = std::chrono::steady_clock::now();
    const auto bound = start + std::chrono::duration<double>(boundSeconds);
    requestTime_ = std::chrono::duration<double>(requestSeconds);
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    // The epoll set must exist by now, since connectPlayer() registers each socket with it. The
    // connects do not block, so this only sets every road going.
    for (Player& p : players_) next(p);
    std::vector<epoll_event> events(1024);
    auto lastSweep = start;
    while (active_ > 0 && std::chrono::steady_clock::now() < bound) {
      // The 50 ms limit brings the loop round even when no socket stirs, so the bound and the
      // request times are still checked.
      const int n = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), 50);
      for (int e = 0; e < n; ++e) {
        Player& p = players_[events[static_cast<size_t>(e)].data.u64];
        if (events[static_cast<size_t>(e)].events & EPOLLOUT) writeSome(p);
        // writeSome() may just have failed the player and closed its socket; readSome() then
        // returns at once on fd -1.
        if (events[static_cast<size_t>(e)].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) readSome(p);
      }
      const auto now = std::chrono::steady_clock::now();
      // Checking the deadlines walks the whole crowd, so it is done at most once in 50 ms and not
      // after every batch of events.
      if (now - lastSweep < std::chrono::milliseconds(50)) continue;
      lastSweep = now;
      for (Player& p : players_) {
        if (p.busy && now - p.askedAt > requestTime_) fail(p, "no reply within the request's time");
      }
    }
    for (Player& p : players_) {
      // A player not yet done is busy here, because digest() leaves it either waiting for its next
      // reply or ended.
      if (p.busy) fail(p, "the run's bound passed");
    }
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(epoll_);
    epoll_ = -1;
  }

  const Result& result(int i) const { return players_[static_cast<size_t>(i)].result; }
  int players() const { return static_cast<int>(players_.size()); }
  double seconds() const { return seconds_; }
  long long requests() const {
    long long n = 0;
    for (const Player& p : players_) n += p.result.answered;
    return n;
  }

 private:
  struct Player {
    int index = 0;
    int fd = -1;
    int step = 0;  // 0 channel login, 1 session, 2.. game requests
    bool busy = false, done = false;
    std::string out, in;
    size_t written = 0;
    int expectId = 0;
    std::chrono::steady_clock::time_point askedAt;
    // token holds the channel's token until the session reply replaces it with the session's own.
    std::string playerId, token, cookie;
    int beat = 0;
    uint32_t watching = 0;
    Result result;
  };

  static std::string form(const std::vector<std::pair<std::string, std::string>>& fields) {
    static const char* hex = "0123456789ABCDEF";
    std::string body;
    for (const auto& [k, v] : fields) {
      if (!body.empty()) body += '&';
      body += k + '=';
      for (char ch : v) {
        // A plain char may be negative, which isalnum() does not accept and which would index
        // outside hex. Only values are escaped, so "a/b" goes out as a%2Fb, while names are sent
        // as they are.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
          body += ch;
        } else {
          body += '%';
          body += hex[c >> 4];
          body += hex[c & 15];
        }
      }
    }
    return body;
  }

  void ask(Player& p, const std::string& method, const std::string& path, const std::string& body,
           const std::string& headers) {
    const bool get = method == "GET";
    p.out = method + " " + path + (get && !body.empty() ? "?" + body : "") + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
            headers + (get ? "" : "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                      std::to_string(body.size()) + "\r\n") +
            "\r\n" + (get ? "" : body);
    p.written = 0;
    p.in.clear();
    // Must be set before writeSome(), which sends nothing for a player that is not busy.
    p.busy = true;
    p.askedAt = std::chrono::steady_clock::now();
    ++p.result.sent;
    if (p.fd < 0 && !connectPlayer(p)) return;
    writeSome(p);
  }

  bool connectPlayer(Player& p) {
    p.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, addressOf(p.index).c_str(), &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port_));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int yes = 1;
    setsockopt(p.fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    if (p.fd < 0 || ::bind(p.fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        (::connect(p.fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS)) {
      fail(p, std::string("cannot connect: ") + std::strerror(errno));
      return false;
    }
    epoll_event ev{};
    // EPOLLOUT also reports the end of a connect still in progress, and writeSome() then sends
    // what could not go before.
    ev.events = EPOLLIN | EPOLLOUT;
    ev.data.u64 = static_cast<uint64_t>(p.index);
    epoll_ctl(epoll_, EPOLL_CTL_ADD, p.fd, &ev);
    p.watching = ev.events;
    return true;
  }

  void closeConnection(Player& p) {
    // Closing the socket also takes it out of the epoll set, and fd -1 makes the next ask() open a
    // fresh connection.
    if (p.fd >= 0) ::close(p.fd);
    p.fd = -1;
    p.watching = 0;
  }

  // Writes what it can; the connection is watched for writing only while a request is unsent.
  void writeSome(Player& p) {
    while (p.fd >= 0 && p.busy && p.written < p.out.size()) {
      // MSG_NOSIGNAL turns a write to a closed connection into an error for this player; otherwise
      // SIGPIPE could end the whole process.
      const ssize_t n = ::send(p.fd, p.out.data() + p.written, p.out.size() - p.written, MSG_NOSIGNAL);
      if (n > 0) {
        p.written += static_cast<size_t>(n);
        continue;
      }
      // A full send buffer and an unfinished connect both mean waiting: the rest goes out from
      // written onwards at the next EPOLLOUT.
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOTCONN)) {
        watch(p, EPOLLIN | EPOLLOUT);
        return;
      }
      fail(p, std::string("send: ") + std::strerror(errno));
      return;
    }
    // epoll is level-triggered here and an idle socket is nearly always writable, so leaving
    // EPOLLOUT on would wake the loop again and again for nothing.
    if (p.fd >= 0) watch(p, EPOLLIN);
  }
  void watch(Player& p, uint32_t events) {
    if (p.watching == events) return;
    epoll_event ev{};
    ev.events = events;
    ev.data.u64 = static_cast<uint64_t>(p.index);
    epoll_ctl(epoll_, EPOLL_CTL_MOD, p.fd, &ev);
    p.watching = events;
  }

  void readSome(Player& p) {
    char buf[8192];
    for (;;) {
      if (p.fd < 0) return;
      const ssize_t n = ::recv(p.fd, buf, sizeof buf, 0);
      if (n > 0) {
        p.in.append(buf, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      // Closed by the server: an answer under way is lost.
      closeConnection(p);
      if (p.busy) fail(p, "the server closed the connection");
      return;
    }
    // A reply may come in pieces; until it is whole this returns and waits for more. With the head
    // ending at 120 and a length of 30, 120 + 4 + 30 = 154 bytes must be in. Without a
    // Content-Length the body counts as empty.
    const size_t end = p.in.find("\r\n\r\n");
    if (!p.busy || end == std::string::npos) return;
    // Head and body are copied out because digest() can lead to ask(), which clears p.in.
    const std::string head = p.in.substr(0, end);
    const size_t at = head.find("Content-Length: ");
    const size_t length = at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + 16, nullptr, 10);
    if (p.in.size() < end + 4 + length) return;
    const std::string body = p.in.substr(end + 4, length);
    if (head.find("Connection: close") != std::string::npos) closeConnection(p);
    // Cleared before digest(), which may start the next request and set it again; the other way
    // round that request would be forgotten.
    p.busy = false;
    digest(p, head, body);
  }

  void fail(Player& p, const std::string& why) {
    // Only the first reason is kept. The step is turned back into the plan's own count, so step 5
    // reads "request 3".
    if (p.result.wrong.empty())
      p.result.wrong = (p.step == 0 ? "channel login" : p.step == 1 ? "session" : "request " + std::to_string(p.step - 2)) +
                       ": " + why;
    p.busy = false;
    closeConnection(p);
    finish(p);
  }

  void finish(Player& p) {
    // active_ must fall just once per player, or run() would stop while others are still on their
    // road.
    if (p.done) return;
    p.done = true;
    --active_;
  }

  // What came back for the player's step; then its next step.
  void digest(Player& p, const std::string& head, const std::string& body) {
    if (p.step == 0) {
      // {"token":"...","user_id":"..."}: the token is hexadecimal.
      const size_t at = body.find("\"token\":\"");
      if (at == std::string::npos) return fail(p, "no channel token in " + body.substr(0, 80));
      p.token = body.substr(at + 9, body.find('"', at + 9) - at - 9);
      ++p.result.answered;
    } else {
      game::m_message env;
      if (!env.ParseFromString(body)) return fail(p, "not an envelope: " + head.substr(0, 40));
      if (env.id() != p.expectId) {
        game::m_error e;
        // 9999 marks an error reply, whose data holds the code; any other unexpected reply is
        // reported with code 0.
        const int code = env.id() == 9999 && e.ParseFromString(env.data()) ? e.error_code() : 0;
        return fail(p, "reply " + std::to_string(env.id()) + " error " + std::to_string(code) + ", not " +
                           std::to_string(p.expectId));
      }
      ++p.result.answered;
      if (p.step == 1) {
        game::m_sessions_create s;
        if (!s.ParseFromString(env.data())) return fail(p, "a session reply that does not decode");
        p.playerId = s.id();
        p.token = s.token();
        const size_t at = head.find("Set-Cookie: ");
        if (at == std::string::npos) return fail(p, "no session cookie");
        const size_t from = at + 12;
        // Keeps the name and value without the attributes: "a=b; Path=/" gives "a=b". When neither
        // ';' nor a line end follows, the count is huge and substr() stops at the end of head.
        p.cookie = head.substr(from, head.find_first_of(";\r", from) - from);
        p.result.loggedIn = true;
      }
    }
    ++p.step;
    next(p);
  }

  void next(Player& p) {
    if (p.step == 0) {
      p.expectId = 0;
      ask(p, "POST", "/channel/login", form({{"user_id", user(p.index)}, {"password", password(p.index)}}), "");
    } else if (p.step == 1) {
      p.expectId = 104;
      ask(p, "POST", "/sessions",
          form({{"userId", user(p.index)}, {"channel", "local"}, {"token", p.token}, {"productCode", "zyn"},
                {"udid", "crowd"}, {"source", "quelmora"}}),
          "");
    } else if (p.step - 2 < gameRequests_) {
      const Request r = plan_(p.index, p.step - 2);
      p.expectId = r.replyId;
      // The counter rises once for each signed request, starting at 1, and carries on over a
      // reconnect. The path is signed as the plan gives it; the fields are not part of the
      // signature call.
      const std::string sign = zyn_server::expectedSign(r.method, r.path, p.playerId, ++p.beat, p.token);
      ask(p, r.method, r.path, form(r.fields),
          "token: " + p.token + "\r\nsign: " + sign + "\r\nver: 1.0.3\r\nCookie: " + p.cookie + "\r\n");
    } else {
      p.result.finished = true;
      closeConnection(p);
      finish(p);
    }
  }

  int port_, perAddress_, gameRequests_;
  Plan plan_;
  std::vector<Player> players_;
  int epoll_ = -1;
  // Initialised from players_, so it must stay declared after it: members are initialised in the
  // order of their declaration.
  int active_ = static_cast<int>(players_.size());
  std::chrono::duration<double> requestTime_{60};
  double seconds_ = 0;
};

}  // namespace server_test
