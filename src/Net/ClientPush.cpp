// The push channel of Client: a web socket opened after login that carries short notices.
#include "Net/Client.h"

void Client::openPushChannel(const std::string& url) { (void)url; }
void Client::onOpen(engine::WebSocket*) {}
void Client::onMessage(engine::WebSocket*, const engine::WebSocket::Data&) {}
void Client::onClose(engine::WebSocket*) {}
void Client::onError(engine::WebSocket*, const engine::WebSocket::ErrorCode&) {}
