#pragma once
// A channel SDK for tests: records every facade call with its arguments and lets the test decide
// what happens next (login success or failure, logout, payment results, exit). The fire* calls
// deliver at once, on the calling (main) thread, as the platform would between frames.

#include <string>
#include <vector>

#include "device/sdk/GameProxy.h"

namespace device {

class ScriptedChannelSdk : public ChannelSdk {
 public:
  struct Call {
    std::string op;                 // "SetUserListener", "Login", "Pay", "Exit", "SetExtRoleData", ...
    std::vector<std::string> args;  // texts and numbers in the order of the facade's parameters
  };
  struct Payment {
    int amount;
    std::string itemName;
    int count;
    std::string orderNo;
    std::string callbackUrl;
    PayCallBack* callback;  // null once answered
  };

  ~ScriptedChannelSdk() override;

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<std::string> ops() const;
  XMUserListener* listener() const { return listener_; }
  const std::vector<Payment>& payments() const { return payments_; }

  // False when no listener is set (nothing is called).
  [[nodiscard]] bool fireLoginSuccess(const XMUser& user, const std::string& customParams = "chushihaolmei");
  [[nodiscard]] bool fireLoginFailed(const std::string& reason, const std::string& customParams = "chushihaolmei");
  [[nodiscard]] bool fireLogout(const std::string& customParams = "");
  // Answers payment `index` (in the order asked) once; the callback is deleted afterwards.
  [[nodiscard]] bool firePaySuccess(size_t index, const std::string& message = "success");
  [[nodiscard]] bool firePayFail(size_t index, const std::string& message = "fail");
  // Answers the last Exit call; false when there was none or it was answered.
  [[nodiscard]] bool fireGameExit();
  [[nodiscard]] bool fireNo3rd();

  void setUserListener(XMUserListener* listener) override;
  void login(const std::string& customParams) override;
  void logout(const std::string& customParams) override;
  void pay(int amount, const std::string& itemName, int count, const std::string& orderNo,
           const std::string& callbackUrl, PayCallBack* callback) override;
  void charge(const std::string& itemName, int unitPrice, int defaultCount, const std::string& orderNo,
              const std::string& callbackUrl, PayCallBack* callback) override;
  void exit(ExitCallBack* callback) override;
  void setXMRoleData(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                     const std::string& zoneId, const std::string& zoneName) override;
  void setExtRoleData(const std::string& json) override;
  std::string channelLabel() override;
  void releaseResource() override;

  std::string label = "test";

 private:
  [[nodiscard]] bool answerPayment(size_t index, bool success, const std::string& message);

  std::vector<Call> calls_;
  XMUserListener* listener_ = nullptr;
  std::vector<Payment> payments_;
  ExitCallBack* exit_ = nullptr;
};

}  // namespace device
