#include "device/sdk/LocalChannelSdk.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"

namespace device {

// Deliveries hold this weakly: once the SDK is released or destroyed they do nothing. It also owns
// the payment callbacks not answered yet.
struct LocalChannelSdk::Life {
  LocalChannelSdk* sdk;
  std::vector<PayCallBack*> unanswered;
  ~Life() {
    for (PayCallBack* cb : unanswered) delete cb;
  }
  bool take(PayCallBack* cb) {
    for (auto it = unanswered.begin(); it != unanswered.end(); ++it)
      if (*it == cb) {
        unanswered.erase(it);
        return true;
      }
    return false;
  }
};

LocalChannelSdk::~LocalChannelSdk() = default;

std::shared_ptr<LocalChannelSdk::Life> LocalChannelSdk::life() {
  if (!life_) life_ = std::make_shared<Life>(Life{this, {}});
  return life_;
}

namespace {

template <typename Fn>
void later(const std::shared_ptr<void>& owner, Fn fn) {
  std::weak_ptr<void> weak = owner;
  engine::MainThreadQueue::instance().post([weak, fn]() mutable {
    if (weak.lock()) fn();
  });
}

// Percent-encodes a form value (letters and digits go out as they are).
std::string escape(const std::string& text) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      out += ch;
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

// The provider's sign of a payment notice: hexadecimal HMAC-SHA256 of
// "order=<order>&amount=<amount>&token=<token>" under the key it shares with the game server.
std::string noticeSign(const std::string& key, const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
       text.size(), digest, &len);
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < len; ++i) {
    out += digits[digest[i] >> 4];
    out += digits[digest[i] & 15];
  }
  return out;
}

}  // namespace

void LocalChannelSdk::login(const std::string& customParams) {
  later(life(), [this, customParams] {
    if (!listener_) return;
    if (config_.loginSucceeds)
      listener_->onLoginSuccess(config_.user, customParams.c_str());
    else
      listener_->onLoginFailed(config_.loginFailureReason.c_str(), customParams.c_str());
  });
}

void LocalChannelSdk::logout(const std::string& customParams) {
  later(life(), [this, customParams] {
    if (listener_) listener_->onLogout(customParams.c_str());
  });
}

void LocalChannelSdk::settle(PayCallBack* callback, const std::string& orderNo) {
  if (!callback) return;
  life()->unanswered.push_back(callback);
  std::weak_ptr<Life> weak = life();
  engine::MainThreadQueue::instance().post([weak, callback, orderNo] {
    auto l = weak.lock();
    if (!l || !l->take(callback)) return;
    std::vector<char> message;
    bool ok = l->sdk->config_.paymentSucceeds;
    std::string text = ok ? orderNo : std::string("payment refused");
    message.assign(text.begin(), text.end());
    message.push_back('\0');
    if (ok)
      callback->onPaySuccess(message.data());
    else
      callback->onPayFail(message.data());
    delete callback;
  });
}

void LocalChannelSdk::pay(int amount, const std::string&, int, const std::string& orderNo,
                          const std::string& callbackUrl, PayCallBack* callback) {
  if (!config_.reportPayments || !config_.paymentSucceeds || callbackUrl.empty()) {
    settle(callback, orderNo);
    return;
  }
  // The game hears of the payment once the server has (whatever it answered: the game's own
  // confirmation tells whether the order was credited).
  auto* request = new engine::HttpRequest();
  request->setUrl(callbackUrl);
  request->setRequestType(engine::HttpRequest::Type::Post);
  const std::string amountText = std::to_string(amount);
  const std::string token = config_.user.getToken();
  const std::string sign =
      noticeSign(config_.paymentKey, "order=" + orderNo + "&amount=" + amountText + "&token=" + token);
  request->setRequestData("order=" + escape(orderNo) + "&amount=" + amountText + "&token=" + escape(token) +
                          "&sign=" + sign + "&");
  std::weak_ptr<Life> weak = life();
  life()->unanswered.push_back(callback);
  request->setResponseCallback([weak, callback, orderNo](engine::HttpClient*, engine::HttpResponse*) {
    auto l = weak.lock();
    if (!l || !l->take(callback)) return;
    l->sdk->settle(callback, orderNo);
  });
  engine::HttpClient::getInstance()->send(request);
  request->release();
}

void LocalChannelSdk::charge(const std::string&, int, int, const std::string& orderNo, const std::string&,
                             PayCallBack* callback) {
  settle(callback, orderNo);
}

void LocalChannelSdk::exit(ExitCallBack* callback) {
  if (!callback) return;
  later(life(), [this, callback] {
    if (config_.channelHasExitDialog)
      callback->onGameExit();
    else
      callback->onNo3rd();
  });
}

void LocalChannelSdk::releaseResource() { life_.reset(); }

}  // namespace device
