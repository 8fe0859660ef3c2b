// The push channel of Client: a web socket opened after login on which the game server sends short
// notices (new mail, a reward waiting and the like). Every frame is one s_message; the client
// registers with frame 6001 and turns each notice of a 6000 frame into a message key.
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/PlayerRecord.h"
#include "engine/base/Log.h"
#include "protobuf/MessageCodec.h"
#include "protobuf/notify.pb.h"

namespace {

constexpr int kFrameNotices = 6000;
constexpr int kFrameRegister = 6001;

// Message key of a notice type; 0 for a type the client does not know.
int keyOfNotice(int type) {
  static const int kKeys[] = {0,
                              msgkey::kHintMail,
                              msgkey::kHintMeal,
                              msgkey::kHintLineUp,
                              msgkey::kHintMarket,
                              msgkey::kHintReward1,
                              msgkey::kHintReward2,
                              msgkey::kHintReward3,
                              msgkey::kHintTrials,
                              msgkey::kHintCampaign};
  return (type >= 1 && type <= 9) ? kKeys[type] : 0;
}

}  // namespace

void Client::openPushChannel(const std::string& url) {
  if (url.empty()) return;
  if (pushSocket_) pushSocket_->close();  // onClose deletes it and clears the field
  auto* socket = new engine::WebSocket();
  pushSocket_ = socket;
  if (!socket->init(*this, url)) {
    if (pushSocket_ == socket) pushSocket_ = nullptr;
    delete socket;
  }
}

void Client::onOpen(engine::WebSocket* ws) {
  game::c_register reg;
  reg.set_id(PlayerRecord::GetSingletonPtr()->getID());
  game::s_message frame;
  frame.set_id(kFrameRegister);
  frame.set_data(reg.SerializeAsString());
  std::string bytes = frame.SerializeAsString();
  ws->send(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
}

void Client::onMessage(engine::WebSocket*, const engine::WebSocket::Data& data) {
  game::s_message frame;
  if (!MessageCodec::decode(data.bytes, data.len, frame) || frame.id() != kFrameNotices) return;
  game::m_notifies notices;
  if (!MessageCodec::decode(frame.data(), notices)) {
    parseError();
    return;
  }
  for (const game::CNotify& n : notices.notifies()) {
    if (int key = keyOfNotice(n.notify_type())) MessageCenter::getInstance()->pushMessage(key, nullptr);
  }
}

void Client::onClose(engine::WebSocket* ws) {
  engine::log("websocket instance (%p) closed.", static_cast<void*>(ws));
  if (pushSocket_ == ws) {
    pushSocket_ = nullptr;
    // Said once, in words: the hint marks the server would push stop until the next login opens it.
    engine::log("push channel closed: notices (mail, rewards, hints) stop until the next login");
  }
  delete ws;
}

void Client::onError(engine::WebSocket*, const engine::WebSocket::ErrorCode& error) {
  engine::log("Error was fired, error code: %d", static_cast<int>(error));
}
