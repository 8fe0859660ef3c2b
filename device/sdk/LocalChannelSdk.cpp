#include "device/sdk/LocalChannelSdk.h"

#include <vector>

#include "engine/base/MainThreadQueue.h"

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

void LocalChannelSdk::pay(int, const std::string&, int, const std::string& orderNo, const std::string&,
                          PayCallBack* callback) {
  settle(callback, orderNo);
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
