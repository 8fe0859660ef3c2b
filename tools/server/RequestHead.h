#pragma once
// The head of one HTTP/1.x request as it arrives from outside: the request line and the header
// fields, up to the blank line. Reading is strict and bounded: a line that is not
// "METHOD SP target SP HTTP/1.x", a field without ":", a Content-Length that is not a plain number
// (or two that differ), or any transfer coding makes the whole head malformed.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace zyn_server {

struct RequestHead {
  std::string method;
  std::string target;  // as sent: path and query, still percent-encoded
  int minorVersion = 1;
  std::vector<std::pair<std::string, std::string>> headers;  // names as sent, values trimmed
  size_t contentLength = 0;
  bool keepAlive = true;        // HTTP/1.1 unless "Connection: close"; HTTP/1.0 only with "keep-alive"
  bool expectContinue = false;  // "Expect: 100-continue"

  // Reads the head (the bytes before the blank line, which is not included). False with the HTTP
  // status to answer (400, 413, 501) and the reason when it is not a head this server takes.
  [[nodiscard]] bool parse(const std::string& head, size_t maxBody, int& status, std::string& error);
};

}  // namespace zyn_server
