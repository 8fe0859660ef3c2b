/*
 * Parses the head of an HTTP/1.x request into method, target, headers and the facts needed to read
 * the body and decide whether to keep the connection. The text is split into lines, the request
 * line is checked, then each header, and last the body size and keep-alive. The first breach ends
 * the parse with false, an error text and the HTTP status to answer with; the fields may then be
 * partly filled and should not be used.
 */
#include "tools/server/RequestHead.h"

namespace zyn_server {

namespace {

// The characters HTTP allows in a method or a header name; spaces, colons and control bytes are
// not among them.
bool isTokenChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+': case '-': case '.':
    case '^': case '_': case '`': case '|': case '~':
      return true;
    default:
      return false;
  }
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool sameWord(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  // Both must end together, otherwise "close" would match "closed".
  return i == a.size() && b[i] == '\0';
}

// True when the comma-separated list holds the word (any case).
bool listHas(const std::string& list, const char* word) {
  size_t start = 0;
  // "keep-alive, Close" is tried as "keep-alive" and "Close". After the last element start is one
  // past the size, which ends the loop.
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    size_t a = start, b = end;
    while (a < b && (list[a] == ' ' || list[a] == '\t')) ++a;
    while (b > a && (list[b - 1] == ' ' || list[b - 1] == '\t')) --b;
    if (sameWord(list.substr(a, b - a), word)) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool RequestHead::parse(const std::string& head, size_t maxBody, int& status, std::string& error) {
  // The status for most failures below; the others set their own.
  status = 400;
  method.clear();
  target.clear();
  headers.clear();
  contentLength = 0;
  expectContinue = false;
  std::vector<std::string> lines;
  size_t start = 0;
  // The head must come without its closing blank line or a final line break: either leaves an
  // empty last line, which is refused below.
  while (start <= head.size()) {
    size_t end = head.find('\n', start);
    if (end == std::string::npos) end = head.size();
    size_t stop = end;
    // A bare LF ends a line too. Just one CR is dropped, and any other fails the later checks.
    if (stop > start && head[stop - 1] == '\r') --stop;
    lines.push_back(head.substr(start, stop - start));
    start = end + 1;
  }
  if (lines.empty() || lines[0].empty()) {
    error = "no request line";
    return false;
  }
  const std::string& line = lines[0];
  const size_t sp1 = line.find(' ');
  const size_t sp2 = sp1 == std::string::npos ? sp1 : line.find(' ', sp1 + 1);
  // Exactly two spaces are required, so "GET /a b HTTP/1.1" and a doubled space are both refused.
  if (sp1 == std::string::npos || sp2 == std::string::npos || line.find(' ', sp2 + 1) != std::string::npos) {
    error = "a request line that is not \"METHOD target HTTP/1.x\"";
    return false;
  }
  method = line.substr(0, sp1);
  target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  const std::string version = line.substr(sp2 + 1);
  // The target must be a path: "*" and full URLs fail here.
  if (method.empty() || target.empty() || target[0] != '/') {
    error = "a request line without a method or a path";
    return false;
  }
  for (char c : method) {
    if (!isTokenChar(c)) {
      error = "a method that is not a word";
      return false;
    }
  }
  for (char c : target) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f) {
      error = "a path with a control or non-ASCII byte";
      return false;
    }
  }
  if (version == "HTTP/1.1")
    minorVersion = 1;
  else if (version == "HTTP/1.0")
    minorVersion = 0;
  else {
    error = "not HTTP/1.0 or HTTP/1.1";
    status = 505;
    return false;
  }
  bool closeAsked = false, keepAliveAsked = false, lengthSeen = false;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& field = lines[i];
    if (field.empty()) {
      error = "an empty line inside the head";
      return false;
    }
    // A continuation line is refused instead of being joined to the header before it.
    if (field[0] == ' ' || field[0] == '\t') {
      error = "a folded header line";
      return false;
    }
    const size_t colon = field.find(':');
    if (colon == std::string::npos || colon == 0) {
      error = "a header line without a name";
      return false;
    }
    std::string name = field.substr(0, colon);
    // This also refuses a space before the colon, as in "Host : x".
    for (char c : name) {
      if (!isTokenChar(c)) {
        error = "a header name that is not a word";
        return false;
      }
    }
    size_t a = colon + 1, b = field.size();
    while (a < b && (field[a] == ' ' || field[a] == '\t')) ++a;
    while (b > a && (field[b - 1] == ' ' || field[b - 1] == '\t')) --b;
    std::string value = field.substr(a, b - a);
    for (char c : value) {
      const unsigned char u = static_cast<unsigned char>(c);
      // Tabs and bytes from 0x80 up are let through.
      if ((u < 0x20 && c != '\t') || u == 0x7f) {
        error = "a header value with a control byte";
        return false;
      }
    }
    if (sameWord(name, "content-length")) {
      // Eighteen digits stay below the 64-bit limit, so stoull cannot overflow and throw. Signs
      // and lists such as "5, 5" fail the digit test.
      if (value.empty() || value.size() > 18 || value.find_first_not_of("0123456789") != std::string::npos) {
        error = "a Content-Length that is not a number";
        return false;
      }
      const size_t length = static_cast<size_t>(std::stoull(value));
      // A repeated header with the same length is accepted.
      if (lengthSeen && length != contentLength) {
        error = "two different Content-Lengths";
        return false;
      }
      lengthSeen = true;
      contentLength = length;
    } else if (sameWord(name, "transfer-encoding")) {
      // Refused whatever the coding: if it were ignored, the body's bytes could be taken for the
      // next request.
      error = "a transfer coding (only Content-Length bodies are taken)";
      status = 501;
      return false;
    } else if (sameWord(name, "connection")) {
      // Several Connection headers add up.
      closeAsked = closeAsked || listHas(value, "close");
      keepAliveAsked = keepAliveAsked || listHas(value, "keep-alive");
    } else if (sameWord(name, "expect")) {
      if (!sameWord(value, "100-continue")) {
        error = "an expectation other than 100-continue";
        status = 417;
        return false;
      }
      expectContinue = true;
    }
    // Stored last, because the move empties both strings. Order, duplicates and the spelling of
    // names are kept.
    headers.emplace_back(std::move(name), std::move(value));
  }
  // A body of exactly maxBody bytes still passes.
  if (contentLength > maxBody) {
    error = "a body of " + std::to_string(contentLength) + " bytes (at most " + std::to_string(maxBody) + ")";
    status = 413;
    return false;
  }
  // HTTP/1.1 stays open unless close is asked; HTTP/1.0 closes unless keep-alive is asked. When
  // both are named, close wins.
  keepAlive = minorVersion == 1 ? !closeAsked : keepAliveAsked && !closeAsked;
  status = 200;
  return true;
}

}  // namespace zyn_server
