// Reply handling of Client: rewards, the typed reply by identifier, the script hand-off.
#include "Net/Client.h"

#include "protobuf/common.pb.h"

void Client::parseMessage(const game::m_message& message) { (void)message; }
