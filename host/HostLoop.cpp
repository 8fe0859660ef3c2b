#include "host/HostLoop.h"

#include "host/BattleWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

#include <google/protobuf/stubs/logging.h>

#include "game/AppDelegate.h"
#include "game/Common/LoadingLayer.h"
#include "game/Layer/GuideLayer.h"
#include "game/Scene/FightScene.h"
#include "game/Scene/SCUpdateResource.h"
#include "game/Scene/SceneMgr.h"
#include "game/SLayer/ShareLayerManager.h"
#include "core/Net/Client.h"
#include "device/java/JavaSide.h"
#include "device/sdk/GameProxy.h"
#include "device/sdk/LocalChannelSdk.h"
#include "engine/app/AppRunner.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Widget.h"
#include "engine/storage/SettingsStore.h"

namespace host {

struct HostLoop::LogSink {
  std::mutex mutex;
  FILE* file = nullptr;
  // The settings file the game could not save, when it could not (reported on the terminal).
  std::string unsavedSettings;
};

namespace {

using Clock = std::chrono::steady_clock;

// What keeps a screen from being still though its view may not have changed yet: a request whose
// reply has not been handled (the reply changes the screen, however long it takes on a loaded
// machine), the busy cover, or an animation with an end still running on a shown widget of the
// scene (a card turning over shows what it won, and what comes next, only when the turn ends; a
// panel sliding in). Endless animations (a glow pulsing for ever), those of a paused node and the
// scenery's sprites (a leaf drifting over the login screen, sent again and again) do not count.
bool screenIsMoving(engine::Scene* scene) {
  if (engine::HttpClient::hasInstance() && engine::HttpClient::getInstance()->pendingCount() > 0) return true;
  // The busy cover claims every touch until the game closes it or its time-out does.
  if (LoadingLayer::isShowing()) return true;
  engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
  if (!scene || !actions || actions->totalActionCount() == 0) return false;
  bool moving = false;
  forEachNode(scene, [&](engine::Node* node) {
    if (moving || !dynamic_cast<engine::Widget*>(node) || actions->isTargetPaused(node)) return;
    for (const engine::Node* n = node; n; n = n->getParent())
      if (!n->isVisible()) return;
    for (engine::Action* a : actions->getActionsForTarget(node))
      if (a && !a->isDone() && dynamic_cast<engine::FiniteTimeAction*>(a)) moving = true;
  });
  return moving;
}

std::string randomHex(size_t bytes) {
  std::random_device rd;
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < bytes; ++i) {
    unsigned v = rd() & 0xffu;
    out += digits[v >> 4];
    out += digits[v & 15];
  }
  return out;
}

size_t collect(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

// A POST to the local channel at the server: /channel/login with the user and password, or
// /channel/recover with the user, the world's recovery secret and a new password. Both answer
// {"user_id":..,"token":".."}; an empty token (with the reason) when refused or not reached.
std::string channelPost(const std::string& serverUrl, const std::string& what,
                        const std::vector<std::pair<std::string, std::string>>& fields, const std::string& userId,
                        std::string& error) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    error = "cannot start the channel login";
    return std::string();
  }
  auto escape = [curl](const std::string& text) {
    char* e = curl_easy_escape(curl, text.c_str(), static_cast<int>(text.size()));
    std::string out = e ? e : "";
    curl_free(e);
    return out;
  };
  const std::string url = serverUrl + "/channel/" + what;
  std::string form;
  for (const auto& f : fields) form += f.first + "=" + escape(f.second) + "&";
  std::string body;
  long status = 0;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
  const CURLcode rc = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (rc == CURLE_OPERATION_TIMEDOUT) {
    error = "the channel login at " + url + " did not answer within 10 s (is the server busy or stopped?)";
    return std::string();
  }
  if (rc != CURLE_OK) {
    error = "the channel login at " + url + " failed: " + curl_easy_strerror(rc);
    return std::string();
  }
  const std::string token = channelTokenOf(body);
  if (token.empty()) {
    error = "the channel refused the " + std::string(what == "recover" ? "recovery" : "login") + " of " + userId +
            " (HTTP " + std::to_string(status) + ")";
    return std::string();
  }
  return token;
}

bool makeFolder(const std::string& path) {
  if (engine::FileUtils::isDirectoryExist(path)) return true;
  size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !makeFolder(path.substr(0, slash))) return false;
  return mkdir(path.c_str(), 0700) == 0 || engine::FileUtils::isDirectoryExist(path);
}

[[nodiscard]] bool readLines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return true;
}


// The view with every running clock's digits masked ("0:09:59", "12:30"): what a count-down's tick
// leaves the same.
ScreenView withoutClocks(ScreenView view) {
  auto mask = [](std::string& text) {
    bool clock = false;
    for (size_t i = 1; i + 2 < text.size() && !clock; ++i)
      clock = text[i] == ':' && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
              std::isdigit(static_cast<unsigned char>(text[i + 1])) &&
              std::isdigit(static_cast<unsigned char>(text[i + 2]));
    if (clock)
      for (char& c : text)
        if (std::isdigit(static_cast<unsigned char>(c))) c = '#';
  };
  for (size_t i = 0; i < view.partCount(); ++i) {
    ScreenPart& part = i == 0 ? view.screen : view.popups[i - 1];
    for (std::string& text : part.texts) mask(text);
  }
  return view;
}

}  // namespace

std::string channelTokenOf(const std::string& body) {
  // {"user_id":"..","token":".."}: the token is hexadecimal; anything else is no token.
  const std::string key = "\"token\":\"";
  const size_t at = body.find(key);
  if (at == std::string::npos) return std::string();
  const size_t end = body.find('"', at + key.size());
  if (end == std::string::npos || end == at + key.size() || end - at - key.size() > 256) return std::string();
  std::string token = body.substr(at + key.size(), end - at - key.size());
  if (token.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::string();
  return token;
}

HostLoop::HostLoop(HostOptions options, FILE* out) : options_(std::move(options)), out_(out) {}

HostLoop::~HostLoop() {
  runner_.reset();
  GameProxy::releaseResource();
  (void)server_.stop();  // run() has stopped it and said how; this only covers a loop that never ran
  if (logListener_ >= 0) engine::removeLogListener(logListener_);
  if (logSink_) {
    std::lock_guard<std::mutex> lock(logSink_->mutex);
    if (logSink_->file) std::fclose(logSink_->file);
    logSink_->file = nullptr;
  }
}

void HostLoop::say(const std::string& line) {
  std::fputs(line.c_str(), out_);
  if (line.empty() || line.back() != '\n') std::fputc('\n', out_);
  std::fflush(out_);
}

std::string HostLoop::channelToken(std::string& problem) {
  // The local channel account's password, one per user and data folder, made at its first login and
  // kept in a file only the user can read. A file that cannot be read is never written over.
  std::string name;
  for (char c : options_.userId) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  const std::string path = options_.dataDir + "/channel-" + name + ".key";
  std::string password;
  std::string damage;
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) {
    std::ifstream in(path);
    std::string line, rest;
    if (!S_ISREG(st.st_mode) || !in || !std::getline(in, line))
      damage = "it cannot be read";
    else if (line.size() != 32 || line.find_first_not_of("0123456789abcdef") != std::string::npos ||
             std::getline(in, rest))
      damage = "it does not hold a key";
    else
      password = line;
  }
  if (!password.empty()) {
    std::string error;
    const std::string token =
        channelPost(serverUrl_, "login", {{"user_id", options_.userId}, {"password", password}}, options_.userId, error);
    if (token.empty())
      problem = error + (error.find("refused") != std::string::npos
                             ? "; the key in " + path + " is not this server's for that account"
                             : std::string());
    return token;
  }
  if (!damage.empty()) {
    // Kept aside as it is, so that nothing in it is lost; the account is reached below.
    std::string aside = path + ".damaged";
    for (int n = 2; ::lstat(aside.c_str(), &st) == 0; ++n) aside = path + ".damaged." + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
      problem = "the channel key " + path + " is damaged (" + damage + ") and cannot be moved aside (" +
                std::strerror(errno) + "); nothing was changed";
      return std::string();
    }
    say("zyn: the channel key " + path + " is damaged (" + damage + "); kept it as " + aside);
  }
  // A new key: a new channel user takes it at once; a known one only through the recovery of the
  // server zyn started, whose secret lies beside its world file in this data folder.
  const std::string fresh = randomHex(16);
  std::string error;
  std::string token =
      channelPost(serverUrl_, "login", {{"user_id", options_.userId}, {"password", fresh}}, options_.userId, error);
  const std::string recoveryFile = worldFile_.empty() ? std::string() : worldFile_ + ".recovery";
  if (token.empty() && error.find("refused") != std::string::npos && !recoveryFile.empty()) {
    std::string secret;
    std::ifstream in(recoveryFile);
    if (in) std::getline(in, secret);
    std::string recoverError;
    token = channelPost(serverUrl_, "recover",
                        {{"user_id", options_.userId}, {"recovery", secret}, {"password", fresh}}, options_.userId,
                        recoverError);
    if (token.empty()) {
      problem = recoverError + " with the secret in " + recoveryFile;
      return std::string();
    }
    say("zyn: the channel account " + options_.userId + " was recovered with the recovery secret of the zyn-server " +
        "zyn started (" + recoveryFile + ")");
  } else if (token.empty()) {
    problem = error;
    if (error.find("refused") != std::string::npos)
      problem += ": this data folder holds no key for that account (it was made from another data folder, or its "
                 "key was lost); start zyn without --server on the data folder whose world.db holds the account, "
                 "which recovers it, or copy that folder's " +
                 path.substr(path.rfind('/') + 1) + " here";
    return std::string();
  }
  if (!engine::FileUtils::writeFileAtomically(path, fresh + "\n", 0600))
    say("zyn: could not store the channel key in " + path + " (" + std::strerror(errno) +
        "); this run plays, and the next one recovers the account again");
  return token;
}

void HostLoop::pointRecentServersAtOwnServer() {
  // The game remembers the servers it entered by address; zyn's own server may now listen on
  // another port of this machine. The remembered local servers follow it.
  engine::SettingsStore& settings = engine::SettingsStore::instance();
  bool changed = false;
  for (const char* key : {"server1", "server2"}) {
    const std::string value = settings.getStringForKey(key);
    const size_t a = value.find(','), b = a == std::string::npos ? a : value.find(',', a + 1);
    if (b == std::string::npos) continue;
    const std::string url = value.substr(a + 1, b - a - 1);
    if (url == serverUrl_ || url.rfind("http://127.0.0.1:", 0) != 0) continue;
    settings.setStringForKey(key, value.substr(0, a + 1) + serverUrl_ + value.substr(b));
    changed = true;
  }
  if (changed && !settings.flush()) say("zyn: could not point the game's recent servers at " + serverUrl_);
}

std::string HostLoop::ensureDeviceId() {
  if (!options_.deviceId.empty()) return options_.deviceId;
  // One identifier per data folder, made once, like a device's. A damaged one is kept aside.
  const std::string path = options_.dataDir + "/device-id";
  std::string id;
  struct stat st;
  const bool present = ::lstat(path.c_str(), &st) == 0;
  if (present && S_ISREG(st.st_mode)) {
    std::ifstream in(path);
    if (in) std::getline(in, id);
  }
  if (id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos) return id;
  if (present) {
    std::string aside = path + ".damaged";
    for (int n = 2; ::lstat(aside.c_str(), &st) == 0; ++n) aside = path + ".damaged." + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
      say("zyn: the device identifier " + path + " is damaged and cannot be moved aside (" + std::strerror(errno) +
          "); this run uses a new one");
      return randomHex(16);
    }
    say("zyn: the device identifier " + path + " is damaged; kept it as " + aside + " and made a new one");
  }
  id = randomHex(16);
  if (!engine::FileUtils::writeFileAtomically(path, id + "\n", 0600))
    say("zyn: could not store the device identifier in " + path + " (" + std::strerror(errno) + ")");
  return id;
}

bool HostLoop::setUp(std::string& error) {
  // Folders.
  if (!makeFolder(options_.dataDir)) {
    error = "cannot create the data folder " + options_.dataDir;
    return false;
  }
  if (!engine::FileUtils::isDirectoryExist(options_.resourceRoot + "/res")) {
    error = "no res/ folder under " + options_.resourceRoot + " (build the res target or pass --res DIR)";
    return false;
  }
  engine::FileUtils& files = engine::FileUtils::instance();
  files.setResourceRoot(options_.resourceRoot + "/");
  files.setWritablePath(options_.dataDir + "/");

  // The engine's log goes to a file in the data folder (and to stderr with --verbose).
  logSink_ = std::make_shared<LogSink>();
  const std::string logPath = options_.dataDir + "/zyn.log";
  int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd >= 0) logSink_->file = fdopen(fd, "a");
  if (!logSink_->file) say("zyn: cannot write " + logPath + "; the game's log is not kept");
  std::shared_ptr<LogSink> sink = logSink_;
  logListener_ = engine::addLogListener([sink](const std::string& line) {
    static const char kUnsaved[] = "can not save settings to ";
    std::lock_guard<std::mutex> lock(sink->mutex);
    if (line.rfind(kUnsaved, 0) == 0) sink->unsavedSettings = line.substr(sizeof(kUnsaved) - 1);
    if (!sink->file) return;
    std::fputs(line.c_str(), sink->file);
    if (line.empty() || line.back() != '\n') std::fputc('\n', sink->file);
    std::fflush(sink->file);
  });
  engine::setLogToStderr(options_.verbose);
  // The protocol library's own complaints go to the same log, not to the terminal.
  google::protobuf::SetLogHandler([](google::protobuf::LogLevel, const char* file, int line, const std::string& message) {
    engine::log("protobuf: %s (%s:%d)", message.c_str(), file ? file : "?", line);
  });

  // Commands.
  if (!options_.scriptFile.empty()) {
    scripted_ = true;
    if (engine::FileUtils::isDirectoryExist(options_.scriptFile) || !readLines(options_.scriptFile, script_)) {
      error = "cannot read the script " + options_.scriptFile;
      return false;
    }
  }
  echo_ = scripted_ || !isatty(0);

  // The server: its own, on the world file of the data folder at one address across runs, so that
  // what the game stored of its last server stays valid; or the one given.
  if (options_.serverUrl.empty()) {
    for (int port : {options_.port, options_.port + 1}) {
      if (!ServerProcess::portTaken(port)) continue;
      error = "port " + std::to_string(port) + " on 127.0.0.1 is taken by another program (another zyn?); stop it, "
              "or pass --port N for another port or --server URL for a running server";
      return false;
    }
    worldFile_ = options_.dataDir + "/world.db";
    // The local payment provider's key: the server makes it once in the data folder, and only the
    // channel SDK stand-in reads it (the game never sees it).
    std::vector<std::string> args = {"--port",      std::to_string(options_.port),
                                     "--push-port", std::to_string(options_.port + 1),
                                     "--db",        worldFile_,
                                     "--payment-key", options_.dataDir + "/payment.key"};
    if (options_.clock >= 0) {
      args.push_back("--clock");
      args.push_back(std::to_string(options_.clock));
    }
    if (!server_.start(options_.serverBinary, args, options_.dataDir + "/zyn-server.log", 20, error)) return false;
    serverUrl_ = server_.url();
    say("zyn: started zyn-server at " + serverUrl_ + " on " + worldFile_);
  } else {
    serverUrl_ = options_.serverUrl;
    say("zyn: using the server at " + serverUrl_);
  }
  if (!worldFile_.empty()) pointRecentServersAtOwnServer();
  Client::setAccountHost(serverUrl_);
  SCUpdateResource::setContentHost(serverUrl_ + "/content");

  // The Java side's methods and the local channel account.
  device::JavaSide& java = device::JavaSide::instance();
  java.reset();
  java.registerMainClass(ensureDeviceId());
  device::LocalChannelSdk::Config sdk;
  // Without the channel's token the game still starts, and its channel login fails with the reason.
  std::string loginError;
  const std::string token = channelToken(loginError);
  if (token.empty()) {
    say("zyn: " + loginError);
    sdk.loginSucceeds = false;
    sdk.loginFailureReason = loginError;
  }
  sdk.user = XMUser(options_.userId, options_.userId, token, "local", "zyn", options_.userId, "local");
  sdk.reportPayments = true;
  // The key of the server zyn started (or of one started with --payment-key on this data folder's
  // file); without it the server refuses the payment notices.
  {
    std::ifstream keyFile(options_.dataDir + "/payment.key");
    std::getline(keyFile, sdk.paymentKey);
  }
  GameProxy::install(std::make_unique<device::LocalChannelSdk>(sdk));
  battleWatch_ = std::make_unique<BattleWatch>([this](const std::string& line) { say(line); });
  return true;
}

void HostLoop::readTerminal() {
  if (scripted_ || inputClosed_) return;
  for (;;) {
    // Only what is there: poll first, so the read never waits (the terminal stays blocking for
    // the shell after us).
    pollfd p{0, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return;
    char buf[1024];
    ssize_t n = read(0, buf, sizeof(buf));
    if (n < 0) {
      if (errno == EAGAIN || errno == EINTR) return;
      inputClosed_ = true;
      return;
    }
    if (n == 0) {
      inputClosed_ = true;
      if (!partial_.empty()) typed_.push_back(partial_);
      partial_.clear();
      return;
    }
    partial_.append(buf, static_cast<size_t>(n));
    size_t nl;
    while ((nl = partial_.find('\n')) != std::string::npos) {
      typed_.push_back(partial_.substr(0, nl));
      partial_.erase(0, nl + 1);
    }
    if (partial_.size() > 65536) partial_.clear();  // a line that never ends is dropped
  }
}

bool HostLoop::nextLine(std::string& line, int& lineNo) {
  if (scripted_) {
    if (scriptPos_ >= script_.size()) return false;
    line = script_[scriptPos_++];
    lineNo = static_cast<int>(scriptPos_);
    return true;
  }
  readTerminal();
  if (typed_.empty()) return false;
  line = typed_.front();
  typed_.pop_front();
  lineNo = ++lineNo_;
  return true;
}

void HostLoop::fail(const std::string& why) {
  if (current_.optional) {
    say("skipped: " + (scripted_ ? options_.scriptFile + ":" + std::to_string(lineNo_) + ": " : std::string()) + why);
    return;
  }
  if (scripted_)
    say("error: " + options_.scriptFile + ":" + std::to_string(lineNo_) + ": " + why);
  else
    say("error: " + why);
  if (scripted_) {
    failed_ = true;
    quit_ = true;
  }
}

void HostLoop::printScreen() {
  ScreenView view = readScreen(engine::Director::getInstance()->getRunningScene());
  printedView_ = view;
  printedAny_ = true;
  say(view.format());
}

std::string HostLoop::errorPopupText(const ScreenView& view) const {
  std::string text;
  for (const ScreenPart& p : view.popups) {
    if (!isErrorPopup(p)) continue;
    for (const std::string& t : p.texts) {
      if (t == "OK" || std::find(p.buttons.begin(), p.buttons.end(), t) != p.buttons.end()) continue;
      text += (text.empty() ? "" : " ") + t;
    }
    if (text.empty()) text = p.title;
  }
  return text;
}

bool HostLoop::boundPassed() {
  if (framesLeft_-- > 0) return false;
  return !options_.fast || Clock::now() >= wallDeadline_;
}

bool HostLoop::begin(const Command& c) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  const double fps = 1.0 / engine::Director::getInstance()->getAnimationInterval();
  auto bound = [&](double seconds) {
    framesLeft_ = static_cast<long long>(seconds * fps + 0.5);
    wallDeadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  };
  using K = Command::Kind;
  switch (c.kind) {
    case K::None:
      return true;
    case K::Show:
      printScreen();
      return true;
    case K::Tap:
    case K::Touch:
      if (gameAwaitsAnswer()) {
        awaitAnswers(bound);
        return false;
      }
      tapNow(c);
      return true;
    case K::Hold: {
      std::string touched;
      std::string why = driver_.pressDown(scene, c.args[0], "", &touched);
      if (!why.empty()) {
        fail(why);
        return true;
      }
      say("holding " + touched);
      framesLeft_ = static_cast<long long>(c.seconds * fps + 0.5);
      return false;
    }
    case K::Drag: {
      // The move was checked when the line was read.
      const double dx = std::strtod(c.args[1].c_str(), nullptr);
      const double dy = std::strtod(c.args[2].c_str(), nullptr);
      // A list may be dragged by its name wherever the finger lands inside it.
      std::string touched;
      std::string why = driver_.pressDownToDrag(scene, c.args[0], &touched);
      if (!why.empty()) {
        fail(why);
        return true;
      }
      say("dragging " + touched);
      framesLeft_ = kDragFrames;
      dragStepX_ = static_cast<float>(dx / kDragFrames);
      dragStepY_ = static_cast<float>(dy / kDragFrames);
      return false;
    }
    case K::Type: {
      std::string done;
      std::string why = driver_.type(scene, c.args[0], c.args[1], &done);
      if (!why.empty())
        fail(why);
      else
        say(done);
      return true;
    }
    case K::Wait:
      if (gameAwaitsAnswer()) {
        awaitAnswers(bound);
        return false;
      }
      framesLeft_ = static_cast<long long>(c.seconds * fps + 0.5);
      return framesLeft_ <= 0;
    case K::Settle:
      settleView_ = ScreenView();
      settleFrames_ = -1;
      bound(c.seconds > 0 ? c.seconds : options_.untilTimeout);
      return progress();
    case K::Until:
    case K::Screen:
    case K::Step:
      bound(c.seconds > 0 ? c.seconds : options_.untilTimeout);
      return progress();
    case K::Background:
    case K::Foreground: {
      const bool toBackground = c.kind == K::Background;
      const char* where = toBackground ? "background" : "foreground";
      if (runner_->isInBackground() == toBackground) {
        fail(std::string("the game is already in the ") + where);
        return true;
      }
      if (toBackground)
        runner_->enterBackground();
      else
        runner_->enterForeground();
      say(std::string("zyn: the game is in the ") + where);
      return true;
    }
    case K::Back:
      // The device's back key: the Java side tells the game, which answers it as it does on a phone.
      device::JavaSide::instance().notifyExit();
      return true;
    case K::Skip:
      skipSawBattle_ = false;
      bound(options_.untilTimeout);
      return progress();
    case K::Fight: {
      const std::string why = BattleWatch::playFile(scene, c.args[0]);
      if (!why.empty()) fail(why);
      return true;
    }
    case K::Echo: {
      std::string text;
      for (const std::string& a : c.args) text += (text.empty() ? "" : " ") + a;
      say(text);
      return true;
    }
    case K::Help:
      say(commandHelp());
      return true;
    case K::Quit:
      quit_ = true;
      return true;
  }
  return true;
}

bool HostLoop::tutorialStepShows(engine::Scene* scene, int step) {
  GuideLayer* guide = GuideLayer::peekInstance();
  if (!scene || !guide || guide->getShowingStep() != step || guide->getParent() != scene) return false;
  const engine::Point spot = guide->getSpotPosition();
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  char where[96];
  if (spot.x < 0 || spot.y < 0 || spot.x > win.width || spot.y > win.height)
    std::snprintf(where, sizeof(where), "its spotlight lies off the window: any touch plays it");
  else
    std::snprintf(where, sizeof(where), "its spotlight at (%g, %g)", static_cast<double>(spot.x), static_cast<double>(spot.y));
  say("tutorial step " + std::to_string(step) + " shows, " + where);
  return true;
}

bool HostLoop::gameAwaitsAnswer() const {
  if (engine::HttpClient::hasInstance() && engine::HttpClient::getInstance()->pendingCount() > 0) return true;
  if (engine::Director::getInstance()->getNextScene()) return true;
  return SceneMgr::peekInstance() && SceneMgr::peekInstance()->isReplacePending();
}

void HostLoop::awaitAnswers(const std::function<void(double)>& bound) {
  awaitingAnswers_ = true;
  bound(options_.untilTimeout);
}

void HostLoop::tapNow(const Command& c) {
  using K = Command::Kind;
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  std::string touched;
  std::string why;
  if (c.kind == K::Touch) {
    // The point was checked when the line was read.
    why = driver_.touchAt(std::strtof(c.args[0].c_str(), nullptr), std::strtof(c.args[1].c_str(), nullptr), &touched);
  } else if (c.args[0] == "screen" && c.args.size() == 1) {
    // Anywhere on the window: its middle.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    why = driver_.touchAt(win.width / 2, win.height / 2, &touched);
  } else {
    why = driver_.tap(scene, c.args[0], c.args.size() > 1 ? c.args[1] : std::string(), &touched);
  }
  if (!why.empty())
    fail(why);
  else
    say(std::string(c.kind == K::Touch || c.args[0] == "screen" ? "touched " : "tapped ") + touched);
}

bool HostLoop::progress() {
  using K = Command::Kind;
  if (awaitingAnswers_) {
    // A tap or a wait begun while a request was in flight (or a switch of screens pending) starts
    // once its answer has come and any switch it brought is done: with --fast many frames pass first.
    if (gameAwaitsAnswer()) {
      if (!boundPassed()) return false;
      awaitingAnswers_ = false;
      char seconds[32];
      std::snprintf(seconds, sizeof(seconds), "%g", options_.untilTimeout);
      fail(std::string("the game was still waiting for the server's answer (or a change of screens) after ") +
           seconds + " seconds (the game's server is " + serverUrl_ + "; its log is " + options_.dataDir +
           "/zyn-server.log)");
      return true;
    }
    awaitingAnswers_ = false;
    if (current_.kind == K::Tap || current_.kind == K::Touch) {
      tapNow(current_);
      return true;
    }
    framesLeft_ = static_cast<long long>(current_.seconds / engine::Director::getInstance()->getAnimationInterval() + 0.5);
    return framesLeft_ <= 0;
  }
  switch (current_.kind) {
    case K::Hold:
      if (--framesLeft_ > 0) return false;
      driver_.release();
      return true;
    case K::Drag:
      driver_.moveBy(dragStepX_, dragStepY_);
      if (--framesLeft_ > 0) return false;
      driver_.release();
      return true;
    case K::Wait:
      return --framesLeft_ <= 0;
    case K::Until:
    case K::Screen:
    case K::Step: {
      engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
      const std::string& want = current_.args[0];
      ScreenView view = readScreen(scene);
      bool done;
      if (current_.kind == K::Step) {
        done = tutorialStepShows(scene, std::atoi(want.c_str()));
      } else if (current_.kind == K::Until) {
        done = view.shows(want);
      } else {
        // One scene or any of a comma-separated list.
        done = false;
        for (size_t from = 0; scene && !done && from <= want.size();) {
          size_t comma = want.find(',', from);
          if (comma == std::string::npos) comma = want.size();
          const std::string one = want.substr(from, comma - from);
          done = kindOf(scene) == one || std::to_string(sceneStateOf(scene)) == one;
          from = comma + 1;
        }
      }
      if (done) return true;
      const std::string what = current_.kind == K::Until  ? "\"" + want + "\" was not shown"
                               : current_.kind == K::Step ? "tutorial step " + want + " did not show"
                                                          : "screen " + want + " did not come";
      // An error pop-up ends the wait at once, one that was up when the wait began too: nothing
      // closes it but a tap.
      const std::string error = errorPopupText(view);
      if (!error.empty()) {
        fail(what + ": an error pop-up came instead: \"" + error + "\" (the game's server is " + serverUrl_ +
             "; its log is " + options_.dataDir + "/zyn.log); the screen:\n" + view.format());
        return true;
      }
      if (!boundPassed()) return false;
      fail(what + " in time; the screen:\n" + view.format());
      return true;
    }
    case K::Skip: {
      // Waits for the skip button to become active (a battle may still be on its way), then taps it.
      engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
      using S = BattleWatch::SkipState;
      const S state = BattleWatch::skipState(scene);
      switch (state) {
        case S::Ready: {
          std::string touched;
          const std::string why = BattleWatch::skip(scene, driver_, &touched);
          if (!why.empty())
            fail(why);
          else
            say("tapped " + touched);
          return true;
        }
        case S::Impossible:
          fail("this battle cannot be skipped");
          return true;
        case S::Ended:
          fail("the battle has ended");
          return true;
        case S::NoBattle:
          if (skipSawBattle_) {
            fail("the battle ended before its skip button was active");
            return true;
          }
          break;
        case S::NotYet:
          skipSawBattle_ = true;
          break;
      }
      if (!boundPassed()) return false;
      fail(state == S::NoBattle ? "no battle came in time" : "the skip button did not become active in time");
      return true;
    }
    case K::Settle: {
      engine::Director* director = engine::Director::getInstance();
      ScreenView view = readScreen(director->getRunningScene());
      // The shared overlays ignore touches for a moment after they move onto a screen: a tap then
      // would be lost, so the screen has not settled until they take touches again.
      const ShareLayerManager* overlays = ShareLayerManager::peekInstance();
      bool changing = director->getNextScene() || (SceneMgr::peekInstance() && SceneMgr::GetSingletonPtr()->isReplacePending()) ||
                      (overlays && overlays->isTouchPending()) || screenIsMoving(director->getRunningScene());
      const bool first = settleFrames_ < 0;
      if (first || view != settleView_ || changing) {
        settleView_ = view;
        settleFrames_ = 0;
      } else {
        ++settleFrames_;
      }
      // With --fast a quarter of a second of real time too: a reply on its way changes nothing for
      // many fast frames. A running clock's tick is no change for that real-time hold (under --fast a
      // count-down ticks many times a real second); the view still holds still a quarter of a
      // second of game time between two ticks.
      ScreenView steady = withoutClocks(view);
      if (first || changing || steady != settleSteady_) {
        settleSteady_ = std::move(steady);
        settleSince_ = Clock::now();
      }
      const bool still = settleFrames_ >= kSettleFrames &&
                         (!options_.fast || Clock::now() - settleSince_ >= std::chrono::milliseconds(250));
      if (still) return true;
      if (!boundPassed()) return false;
      fail("the screen did not settle in time; the screen:\n" + view.format());
      return true;
    }
    default:
      return true;
  }
}

void HostLoop::housekeeping(bool waitEnded) {
  device::JavaSide& java = device::JavaSide::instance();
  // The desktop plays no video: it reports each one finished between the next frames.
  if (videoFinishPending_ > 0) {
    --videoFinishPending_;
    java.notifyVideoFinish();
  }
  while (videosSeen_ < java.videosPlayed().size()) {
    say("video " + java.videosPlayed()[videosSeen_++]);
    ++videoFinishPending_;
  }
  if (java.exitRequested()) {
    say("zyn: the game asked to exit");
    quit_ = true;
  }
  if (runner_->quitRequested()) {
    say("zyn: the game ended");
    quit_ = true;
  }
  reportUnsavedSettings();
  std::string how;
  if (server_.endedUnasked(how)) {
    say("zyn: zyn-server " + how + " (its log is " + options_.dataDir + "/zyn-server.log)");
  }
  server_.drain();
  if (quit_) return;
  // Print the screen once what it shows changed and then held still a little: in full for another
  // scene or other pop-ups, else only what changed.
  ScreenView view = readScreen(engine::Director::getInstance()->getRunningScene());
  if (view != seenView_) {
    seenView_ = view;
    settleAt_ = frames_ + kSettleFrames;
    seenSince_ = Clock::now();
  }
  const bool still = settleAt_ >= 0 && frames_ >= settleAt_ &&
                     (!options_.fast || Clock::now() - seenSince_ >= std::chrono::milliseconds(250));
  if (still || (waitEnded && settleAt_ >= 0)) {
    settleAt_ = -1;
    if (!printedAny_ || view.outline() != printedView_.outline()) {
      say(view.format());
    } else if (view != printedView_) {
      // A battle tells itself in its "battle:" lines, not in a change per damage number.
      if (!dynamic_cast<FightScene*>(engine::Director::getInstance()->getRunningScene()))
        say(view.formatChanges(printedView_));
    }
    printedView_ = view;
    printedAny_ = true;
  }
}

void HostLoop::reportUnsavedSettings() {
  std::string path;
  {
    std::lock_guard<std::mutex> lock(logSink_->mutex);
    path.swap(logSink_->unsavedSettings);
  }
  if (path.empty() || settingsReported_) return;
  settingsReported_ = true;
  say("zyn: the game's settings could not be saved to " + path + "; changed settings are lost at exit (" +
      options_.dataDir + "/zyn.log has every failure)");
}

int HostLoop::run() {
  runner_ = std::make_unique<engine::AppRunner>(std::make_unique<GameApplication>(),
                                                engine::Size(options_.width, options_.height));
  if (!runner_->launch()) {
    say("zyn: the game did not start");
    return 2;
  }
  say(std::string("zyn: the game is running") + (options_.fast ? " fast" : "") + " (type help for the commands)");
  engine::Director* director = engine::Director::getInstance();
  Clock::time_point next = Clock::now();
  int interrupted = 0;
  while (!quit_) {
    if (quitSignal_) {
      interrupted = quitSignal_;
      say("zyn: interrupted");
      break;
    }
    // A new command between frames; waiting ones carry on after each frame.
    bool metAtOnce = false;
    if (!busy_) {
      std::string line;
      int lineNo = 0;
      if (nextLine(line, lineNo)) {
        lineNo_ = lineNo;
        Command c;
        std::string error;
        if (!parseCommand(line, c, error)) {
          current_ = Command();
          fail(error);
        } else if (c.kind != Command::Kind::None) {
          if (echo_) say("> " + line);
          current_ = c;
          busy_ = !begin(current_);
          // A wait already met when it starts still shows what it waited for, as one met later does
          // (the next command may take it away at once, a card closed by the next tap).
          metAtOnce = !busy_ && (c.kind == Command::Kind::Until || c.kind == Command::Kind::Screen ||
                                 c.kind == Command::Kind::Step);
        }
      } else if (scripted_ || inputClosed_) {
        break;  // the end of the script or of the input
      }
    }
    if (quit_) break;

    const double interval = director->getAnimationInterval();
    if (!options_.fast) {
      next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
      Clock::time_point now = Clock::now();
      if (next > now)
        std::this_thread::sleep_until(next);
      else if (now - next > std::chrono::milliseconds(250))
        next = now;  // far behind (a stop in a debugger, a slow machine): no catching up
    }
    runner_->frame(interval);
    ++frames_;
    bool waitEnded = false;
    if (busy_ && progress()) {
      busy_ = false;
      waitEnded = true;
    }
    housekeeping(waitEnded || metAtOnce);
  }
  if (!interrupted && quitSignal_) interrupted = quitSignal_;
  say("zyn: shutting down");
  runner_->shutdown();
  GameProxy::releaseResource();
  reportUnsavedSettings();
  if (server_.running()) {
    if (server_.stop())
      say("zyn: stopped zyn-server");
    else
      say("zyn: stopped zyn-server, which did not end cleanly (its log is " + options_.dataDir + "/zyn-server.log)");
  }
  if (interrupted) return 128 + interrupted;
  return failed_ ? 1 : 0;
}

}  // namespace host
