#pragma once
// The host's channel SDK: a configured local account logs in, payments succeed or fail as
// configured, and Exit answers with the configured kind. Results are posted to the main thread
// (MainThreadQueue) and delivered at the next frame.

#include <cstdint>
#include <memory>
#include <string>

#include "device/sdk/GameProxy.h"

namespace device {

class LocalChannelSdk : public ChannelSdk {
 public:
  struct Config {
    XMUser user{"local-user", "local", "local-token", "local", "zyn", "local-user", "local"};
    bool loginSucceeds = true;
    std::string loginFailureReason = "login refused";
    bool paymentSucceeds = true;
    // A paid order is reported to the game server's payment address (the callback address the
    // game hands to pay()) with the order number, the amount, the user's channel token and the
    // provider's sign over them (HMAC-SHA256 under paymentKey, which the game never sees), before
    // the game hears of the payment.
    bool reportPayments = false;
    std::string paymentKey;
    bool channelHasExitDialog = false;  // true: onGameExit, false: onNo3rd
  };

  LocalChannelSdk() = default;
  explicit LocalChannelSdk(Config config) : config_(std::move(config)) {}
  ~LocalChannelSdk() override;

  Config& config() { return config_; }

  void setUserListener(XMUserListener* listener) override { listener_ = listener; }
  void login(const std::string& customParams) override;
  void logout(const std::string& customParams) override;
  void pay(int amount, const std::string& itemName, int count, const std::string& orderNo,
           const std::string& callbackUrl, PayCallBack* callback) override;
  void charge(const std::string& itemName, int unitPrice, int defaultCount, const std::string& orderNo,
              const std::string& callbackUrl, PayCallBack* callback) override;
  void exit(ExitCallBack* callback) override;
  void setXMRoleData(const std::string&, const std::string&, const std::string&, const std::string&,
                     const std::string&) override {}
  void setExtRoleData(const std::string& json) override { lastRoleData_ = json; }
  std::string channelLabel() override { return config_.user.getChannelLabel(); }
  void releaseResource() override;

  const std::string& lastRoleData() const { return lastRoleData_; }

 private:
  struct Life;
  void settle(PayCallBack* callback, const std::string& orderNo);
  std::shared_ptr<Life> life();

  Config config_;
  XMUserListener* listener_ = nullptr;
  std::string lastRoleData_;
  std::shared_ptr<Life> life_;
};

}  // namespace device
