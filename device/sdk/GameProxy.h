#pragma once
// The channel SDK facade: login, logout, payment, exit and the role data handed to the channel.
//
// Rules (whatever SDK is installed):
//  - results arrive on the main thread and never from inside the facade call that asked for them;
//  - exactly one of onLoginSuccess / onLoginFailed follows a Login;
//  - a PayCallBack handed to Pay or Charge belongs to the SDK from then on: it gets exactly one of
//    onPaySuccess / onPayFail and is deleted right after that call (or at releaseResource, uncalled);
//  - the user listener and the exit callback are not owned; either may be deleted inside its own
//    callback, and nothing touches them afterwards within that delivery.
// All facade calls are made on the main thread.

#include <memory>
#include <string>

#include "device/sdk/XMUser.h"

class XMUserListener {
 public:
  virtual ~XMUserListener() = default;
  virtual void onLoginSuccess(XMUser user, const char* customParams) = 0;
  virtual void onLoginFailed(const char* reason, const char* customParams) = 0;
  virtual void onLogout(const char* customParams) = 0;
};

class PayCallBack {
 public:
  virtual ~PayCallBack() = default;
  virtual void onPaySuccess(char* message) = 0;
  virtual void onPayFail(char* message) = 0;
};

class ExitCallBack {
 public:
  virtual ~ExitCallBack() = default;
  // The channel showed its own exit dialog and the player confirmed.
  virtual void onGameExit() = 0;
  // The channel has no exit dialog: the game decides.
  virtual void onNo3rd() = 0;
};

namespace device {

// What an SDK implementation provides; GameProxy forwards to the installed one.
class ChannelSdk {
 public:
  virtual ~ChannelSdk() = default;
  virtual void setUserListener(XMUserListener* listener) = 0;
  virtual void login(const std::string& customParams) = 0;
  virtual void logout(const std::string& customParams) = 0;
  virtual void pay(int amount, const std::string& itemName, int count, const std::string& orderNo,
                   const std::string& callbackUrl, PayCallBack* callback) = 0;
  virtual void charge(const std::string& itemName, int unitPrice, int defaultCount, const std::string& orderNo,
                      const std::string& callbackUrl, PayCallBack* callback) = 0;
  virtual void exit(ExitCallBack* callback) = 0;
  virtual void setXMRoleData(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                             const std::string& zoneId, const std::string& zoneName) = 0;
  virtual void setExtRoleData(const std::string& json) = 0;
  virtual std::string channelLabel() = 0;
  virtual void releaseResource() = 0;
};

}  // namespace device

class GameProxy {
 public:
  static void SetUserListener(XMUserListener* listener);
  static void Login(const char* customParams);
  static void Logout(const char* customParams);
  static void Pay(int amount, const char* itemName, int count, const char* orderNo, const char* callbackUrl,
                  PayCallBack* callback);
  static void Charge(const char* itemName, int unitPrice, int defaultCount, const char* orderNo,
                     const char* callbackUrl, PayCallBack* callback);
  static void Exit(ExitCallBack* callback);
  static void SetXMRoleData(const char* roleId, const char* roleName, const char* roleLevel, const char* zoneId,
                            const char* zoneName);
  static void SetExtRoleData(const char* json);
  static std::string GetChannelLabel();
  static void releaseResource();

  // Installs the SDK behind the facade (the host's local one by default). Returns the previous one.
  static std::unique_ptr<device::ChannelSdk> install(std::unique_ptr<device::ChannelSdk> sdk);
  static device::ChannelSdk& sdk();
};
