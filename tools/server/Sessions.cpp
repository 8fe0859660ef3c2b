/*
 * Three maps share ownership of one Session, so it can be found by token, by player or by push
 * ticket. Opening, closing and clearing change all three maps under the exclusive lock, while
 * lookups take it shared. Lookups by token and by player hand out a shared pointer, so a session
 * replaced meanwhile stays valid for whoever still holds it, though no lookup finds it again.
 */
#include "tools/server/Sessions.h"

#include "tools/server/Signature.h"

namespace zyn_server {

std::shared_ptr<Sessions::Session> Sessions::open(const std::string& playerId) {
  auto s = std::make_shared<Session>();
  s->playerId = playerId;
  s->token = randomHex();
  s->cookie = randomHex();
  s->pushTicket = randomHex();
  // The random values are made before this, so the lock is held only while the maps change.
  std::unique_lock<std::shared_mutex> lock(mutex_);
  auto old = byPlayer_.find(playerId);
  if (old != byPlayer_.end()) {
    // The old session's own token and ticket are the keys of its other entries, so those go first:
    // erasing the byPlayer_ entry may free the session.
    byToken_.erase(old->second->token);
    byTicket_.erase(old->second->pushTicket);
    byPlayer_.erase(old);
  }
  byToken_[s->token] = s;
  byTicket_[s->pushTicket] = s;
  byPlayer_[playerId] = s;
  return s;
}

std::shared_ptr<Sessions::Session> Sessions::byToken(const std::string& token) const {
  if (token.empty()) return nullptr;
  std::shared_lock<std::shared_mutex> lock(mutex_);
  auto it = byToken_.find(token);
  return it == byToken_.end() ? nullptr : it->second;
}

std::shared_ptr<Sessions::Session> Sessions::byPlayer(const std::string& playerId) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  auto it = byPlayer_.find(playerId);
  return it == byPlayer_.end() ? nullptr : it->second;
}

std::string Sessions::playerOfPushTicket(const std::string& ticket) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  auto it = byTicket_.find(ticket);
  return it == byTicket_.end() ? std::string() : it->second->playerId;
}

void Sessions::close(const std::string& playerId) {
  std::unique_lock<std::shared_mutex> lock(mutex_);
  auto it = byPlayer_.find(playerId);
  if (it == byPlayer_.end()) return;
  byToken_.erase(it->second->token);
  byTicket_.erase(it->second->pushTicket);
  byPlayer_.erase(it);
}

void Sessions::clear() {
  std::unique_lock<std::shared_mutex> lock(mutex_);
  byToken_.clear();
  byPlayer_.clear();
  byTicket_.clear();
}

}  // namespace zyn_server
