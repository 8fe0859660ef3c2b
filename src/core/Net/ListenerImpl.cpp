/*
 * Passes the SDK's login results to the current login layer through two hooks, so a result reaches
 * a screen only after setLayerHooks and getInstence have both been called. Logout takes another
 * path, through MessageCenter and Client, and needs no layer.
 */
#include "core/Net/ListenerImpl.h"

#include <utility>

#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/PlayerRecord.h"
#include "engine/base/Log.h"

ListenerImpl* ListenerImpl::s_instance = nullptr;
std::string ListenerImpl::s_userId;

namespace {
// Function-local: the screen library sets them while static objects are still being built.
ListenerImpl::LoginSucceeded& succeededHook() {
  static ListenerImpl::LoginSucceeded hook;
  return hook;
}
ListenerImpl::LoginFailed& failedHook() {
  static ListenerImpl::LoginFailed hook;
  return hook;
}
}  // namespace

void ListenerImpl::setLayerHooks(LoginSucceeded succeeded, LoginFailed failed) {
  succeededHook() = std::move(succeeded);
  failedHook() = std::move(failed);
}

ListenerImpl* ListenerImpl::getInstence(RegisterLayer* layer) {
  if (!s_instance) {
    s_instance = new ListenerImpl();
    GameProxy::SetUserListener(s_instance);
  }
  s_instance->m_layer = layer;
  return s_instance;
}

void ListenerImpl::destroyInstance() {
  if (!s_instance) return;
  // Unregistering comes before the delete, so the SDK is not left with a pointer to a freed
  // listener.
  GameProxy::SetUserListener(nullptr);
  delete s_instance;
  s_instance = nullptr;
}

void ListenerImpl::forgetLayer(RegisterLayer* layer) {
  // The comparison protects a successor: an old screen closing after a new one has registered
  // leaves the new layer in place.
  if (s_instance && s_instance->m_layer == layer) s_instance->m_layer = nullptr;
}

std::string ListenerImpl::getUserID() { return s_userId; }

void ListenerImpl::onLoginSuccess(XMUser user, const char*) {
  if (!m_layer || !succeededHook()) {
    engine::log("ListenerImpl: login result without a login screen, dropped");
    return;
  }
  // Stored before the hook runs, so the login screen can already call getUserID. A dropped result
  // returns earlier and keeps the previous id.
  s_userId = user.getUserId();
  PlayerRecord::setRoleReportContext(s_userId, "", "");
  succeededHook()(m_layer, user);
}

void ListenerImpl::onLoginFailed(const char* reason, const char*) {
  engine::log("ListenerImpl: channel login failed: %s", reason ? reason : "");
  if (m_layer && failedHook()) failedHook()(m_layer);
}

void ListenerImpl::onLogout(const char*) {
  // Observers run inside this call, before the client's login flag is cleared.
  MessageCenter::getInstance()->pushMessage(msgkey::kLogout, nullptr);
  if (Client* client = Client::peekInstance()) client->setIsLogin(false);
}
