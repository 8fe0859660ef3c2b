// A request's form, its session cookie and its path, as the router reads them: a form that reads
// answers its fields consistently, a cookie is a part of its header, a path decodes or is refused.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/server/Form.h"
#include "tools/server/Router.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  zyn_server::Form form;
  std::string error;
  if (form.parse(text, error)) {
    for (const char* name : {"userId", "token", "_method", "cards", "card_ghosts", "a"}) {
      int n = 0;
      if (form.integer(name, n) && !form.has(name)) std::abort();
      if (!form.has(name) && !form.field(name).empty()) std::abort();
      (void)form.list(name);
      (void)form.pairs(name);
    }
  } else if (error.empty()) {
    std::abort();
  }
  const std::string cookie = zyn_server::Router::sessionCookie(text);
  if (cookie.size() > text.size() || (!cookie.empty() && text.find(cookie) == std::string::npos)) std::abort();
  std::vector<std::string> segments;
  if (zyn_server::Router::decodePath(text, segments) && (text.empty() || text[0] != '/')) std::abort();
  std::string decoded;
  if (zyn_server::Form::decode(text, decoded) && decoded.size() > text.size()) std::abort();
  return 0;
}
