/*
 * Runs HTTP transfers on one worker thread with a libcurl multi handle. start() queues a transfer
 * and wakes the worker; run() takes the whole queue, sets up an easy handle for each transfer,
 * drives them together and calls each done callback on the worker thread. Easy handles belong to
 * the worker alone, so the mutex guards just the queue and the stop flag. The destructor sets the
 * flag, wakes and joins the worker, and then frees the multi handle.
 */
#include "engine/net/CurlHttpBackend.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/base/Log.h"

namespace engine {
namespace {

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// The static makes the global setup run once, even when several threads get here together.
void ensureCurlGlobal() { static CurlGlobal global; }

// Everything one transfer needs until it ends. libcurl keeps pointers to this object, its error
// buffer, header list and request body, so it lives behind a unique_ptr and must not move. Take
// the easy handle out of the multi handle before destroying it.
struct Running {
  HttpTransfer transfer;
  HttpBackend::Done done;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::string headerText;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {0};

  ~Running() {
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<Running*>(user);
  size_t n = size * count;
  // Tested before appending, so body never passes the limit. The flag lets run() tell this abort
  // from other write errors.
  if (r->body.size() + n > CurlHttpBackend::kMaxBodyBytes) {
    r->tooLarge = true;
    return 0;  // aborts the transfer
  }
  r->body.append(data, n);
  return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<Running*>(user);
  size_t n = size * count;
  if (r->headerText.size() + n > 1024 * 1024) return 0;
  r->headerText.append(data, n);
  return n;
}

// Rounds to the nearest millisecond: 0.25 gives 250. Zero or less gives 0, which libcurl takes as
// its own default.
long toMillis(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000.0 + 0.5) : 0; }

bool setUp(Running& r, const CurlHttpBackend::Options& options) {
  r.easy = curl_easy_init();
  if (!r.easy) return false;
  CURL* e = r.easy;
  const HttpTransfer& t = r.transfer;
  curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options.caFile.c_str());
  // Keeps libcurl from using signals for timeouts, which is unsuitable off the main thread.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, toMillis(t.connectTimeout));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, toMillis(t.timeout));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &r);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &r);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r.error);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &r);

  for (const auto& line : t.headers) {
    size_t brk = line.find_first_of("\r\n");
    if (brk != std::string::npos) {  // never let a value add header lines; the value is not logged
      // Cuts at the colon or the break, whichever comes first: "X-A: 1\r\nX-B: 2" has them at 3
      // and 6, so "X-A" is logged.
      std::string name = line.substr(0, std::min(brk, line.find(':')));
      log("http: header %s not sent: it holds a line break", name.c_str());
      continue;
    }
    r.headers = curl_slist_append(r.headers, line.c_str());
  }
  r.headers = curl_slist_append(r.headers, "Expect:");  // no 100-continue: one response per request
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, r.headers);

  switch (t.method) {
    case 0:
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
      break;
    case 1:
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      // The explicit size lets the body hold zero bytes. POSTFIELDS does not copy, so the data
      // must stay in r.transfer.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data());
      break;
    case 2:
      // POSTFIELDS alone would send a POST; this replaces just the verb.
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data());
      break;
    case 3:
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
      break;
    default:
      return false;
  }
  return true;
}

}  // namespace

CurlHttpBackend::CurlHttpBackend() : CurlHttpBackend(Options()) {}

CurlHttpBackend::CurlHttpBackend(Options options) : options_(std::move(options)) {
  ensureCurlGlobal();
  multi_ = curl_multi_init();
  worker_ = std::thread([this] { run(); });
}

CurlHttpBackend::~CurlHttpBackend() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  if (worker_.joinable()) worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpBackend::start(HttpTransfer transfer, Done done) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    incoming_.emplace_back(std::move(transfer), std::move(done));
  }
  // A wakeup sent before the worker reaches its poll is not lost: that poll then returns at once.
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlHttpBackend::run() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::map<CURL*, std::unique_ptr<Running>> running;
  for (;;) {
    std::deque<std::pair<HttpTransfer, Done>> batch;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) break;
      // Taking the batch by swap keeps the lock short, and done callbacks run without it, so they
      // may call start().
      batch.swap(incoming_);
    }
    for (auto& item : batch) {
      auto r = std::make_unique<Running>();
      r->transfer = std::move(item.first);
      r->done = std::move(item.second);
      if (!setUp(*r, options_)) {
        r->done(r->transfer.id, HttpResult::failure("can not start the transfer"));
        continue;
      }
      curl_multi_add_handle(multi, r->easy);
      running[r->easy] = std::move(r);
    }

    int still = 0;
    curl_multi_perform(multi, &still);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      CURLcode code = msg->data.result;
      auto it = running.find(easy);
      // This invalidates msg, which is why the handle and result code were copied out first.
      curl_multi_remove_handle(multi, easy);
      if (it == running.end()) continue;
      std::unique_ptr<Running> r = std::move(it->second);
      running.erase(it);
      HttpResult result;
      if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        result = HttpResult::fromStatus(status, std::move(r->body), std::move(r->headerText));
      } else if (r->tooLarge) {
        result = HttpResult::failure("response body larger than the limit");
      } else {
        result = HttpResult::failure(r->error[0] ? std::string(r->error) : std::string(curl_easy_strerror(code)));
      }
      r->done(r->transfer.id, std::move(result));
    }
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Transfers cut off by the stop get no done call. Handles leave the multi handle before clear()
  // frees them.
  for (auto& kv : running) curl_multi_remove_handle(multi, kv.first);
  running.clear();
}

}  // namespace engine
