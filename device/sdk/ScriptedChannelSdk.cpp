#include "device/sdk/ScriptedChannelSdk.h"

#include <vector>

namespace device {

ScriptedChannelSdk::~ScriptedChannelSdk() {
  for (auto& p : payments_) delete p.callback;
}

std::vector<std::string> ScriptedChannelSdk::ops() const {
  std::vector<std::string> out;
  for (const auto& c : calls_) out.push_back(c.op);
  return out;
}

bool ScriptedChannelSdk::fireLoginSuccess(const XMUser& user, const std::string& customParams) {
  if (!listener_) return false;
  listener_->onLoginSuccess(user, customParams.c_str());
  return true;
}

bool ScriptedChannelSdk::fireLoginFailed(const std::string& reason, const std::string& customParams) {
  if (!listener_) return false;
  listener_->onLoginFailed(reason.c_str(), customParams.c_str());
  return true;
}

bool ScriptedChannelSdk::fireLogout(const std::string& customParams) {
  if (!listener_) return false;
  listener_->onLogout(customParams.c_str());
  return true;
}

bool ScriptedChannelSdk::answerPayment(size_t index, bool success, const std::string& message) {
  if (index >= payments_.size() || !payments_[index].callback) return false;
  PayCallBack* cb = payments_[index].callback;
  payments_[index].callback = nullptr;
  std::vector<char> text(message.begin(), message.end());
  text.push_back('\0');
  if (success)
    cb->onPaySuccess(text.data());
  else
    cb->onPayFail(text.data());
  delete cb;
  return true;
}

bool ScriptedChannelSdk::firePaySuccess(size_t index, const std::string& message) {
  return answerPayment(index, true, message);
}

bool ScriptedChannelSdk::firePayFail(size_t index, const std::string& message) {
  return answerPayment(index, false, message);
}

bool ScriptedChannelSdk::fireGameExit() {
  ExitCallBack* cb = exit_;
  if (!cb) return false;
  exit_ = nullptr;
  cb->onGameExit();  // may delete itself
  return true;
}

bool ScriptedChannelSdk::fireNo3rd() {
  ExitCallBack* cb = exit_;
  if (!cb) return false;
  exit_ = nullptr;
  cb->onNo3rd();
  return true;
}

void ScriptedChannelSdk::setUserListener(XMUserListener* listener) {
  listener_ = listener;
  calls_.push_back({"SetUserListener", {}});
}

void ScriptedChannelSdk::login(const std::string& customParams) { calls_.push_back({"Login", {customParams}}); }

void ScriptedChannelSdk::logout(const std::string& customParams) { calls_.push_back({"Logout", {customParams}}); }

void ScriptedChannelSdk::pay(int amount, const std::string& itemName, int count, const std::string& orderNo,
                             const std::string& callbackUrl, PayCallBack* callback) {
  calls_.push_back({"Pay", {std::to_string(amount), itemName, std::to_string(count), orderNo, callbackUrl}});
  payments_.push_back({amount, itemName, count, orderNo, callbackUrl, callback});
}

void ScriptedChannelSdk::charge(const std::string& itemName, int unitPrice, int defaultCount,
                                const std::string& orderNo, const std::string& callbackUrl, PayCallBack* callback) {
  calls_.push_back(
      {"Charge", {itemName, std::to_string(unitPrice), std::to_string(defaultCount), orderNo, callbackUrl}});
  payments_.push_back({unitPrice * defaultCount, itemName, defaultCount, orderNo, callbackUrl, callback});
}

void ScriptedChannelSdk::exit(ExitCallBack* callback) {
  calls_.push_back({"Exit", {}});
  exit_ = callback;
}

void ScriptedChannelSdk::setXMRoleData(const std::string& roleId, const std::string& roleName,
                                       const std::string& roleLevel, const std::string& zoneId,
                                       const std::string& zoneName) {
  calls_.push_back({"SetXMRoleData", {roleId, roleName, roleLevel, zoneId, zoneName}});
}

void ScriptedChannelSdk::setExtRoleData(const std::string& json) { calls_.push_back({"SetExtRoleData", {json}}); }

std::string ScriptedChannelSdk::channelLabel() {
  calls_.push_back({"GetChannelLabel", {}});
  return label;
}

void ScriptedChannelSdk::releaseResource() { calls_.push_back({"releaseResource", {}}); }

}  // namespace device
