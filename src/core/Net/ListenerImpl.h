#pragma once
// The channel SDK's user listener: login success and failure and the SDK's logout arrive here and
// are handed to the login screen layer of the moment.
//
// One instance (getInstence). The first call creates it and registers it with the SDK; every call
// records the given layer. The layer is not owned: a login screen layer that goes away calls
// forgetLayer(this), so a late SDK result finds no layer and is dropped with a log line.

#include <functional>
#include <string>

#include "device/sdk/GameProxy.h"

class RegisterLayer;

class ListenerImpl : public XMUserListener {
 public:
  static ListenerImpl* getInstence(RegisterLayer* layer);
  // The listener when it exists, else null (never creates).
  static ListenerImpl* peekInstance() { return s_instance; }
  // Unregisters from the SDK and deletes the listener (the application's exit paths).
  static void destroyInstance();
  // Clears the recorded layer when it is this one.
  static void forgetLayer(RegisterLayer* layer);
  // The SDK user id of the last successful login (empty before one).
  static std::string getUserID();
  // How a result reaches the layer: the login screen sets these once (this library knows the layer
  // only by name). A result arriving while they are unset is logged and dropped.
  using LoginSucceeded = std::function<void(RegisterLayer* layer, const XMUser& user)>;
  using LoginFailed = std::function<void(RegisterLayer* layer)>;
  static void setLayerHooks(LoginSucceeded succeeded, LoginFailed failed);

  void onLoginSuccess(XMUser user, const char* customParams) override;
  void onLoginFailed(const char* reason, const char* customParams) override;
  void onLogout(const char* customParams) override;

  RegisterLayer* getLayer() const { return m_layer; }

 private:
  ListenerImpl() = default;
  ~ListenerImpl() override = default;

  RegisterLayer* m_layer = nullptr;
  static ListenerImpl* s_instance;
  static std::string s_userId;
};
