#include "protobuf/ProtocolLibrary.h"

#include <atomic>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/stubs/common.h>

#include "engine/base/Log.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"
#include "protobuf/login.pb.h"
#include "protobuf/notify.pb.h"

namespace {
std::atomic<bool> g_shutDown{false};
}

const std::vector<std::string>& ProtocolLibrary::fileNames() {
  static const std::vector<std::string> names = {"notify.proto", "login.proto", "game.proto", "common.proto"};
  return names;
}

bool ProtocolLibrary::registerAll() {
  GOOGLE_PROTOBUF_VERIFY_VERSION;
  // Naming one message of each file keeps every generated object in the link, so that its
  // static initialiser runs, and builds the file's descriptors now rather than on first use.
  const google::protobuf::Descriptor* anchors[] = {
      game::s_message::descriptor(), game::m_servers::descriptor(), game::m_message::descriptor(),
      game::Battle::descriptor()};
  bool ok = true;
  for (const auto* anchor : anchors) ok = ok && anchor != nullptr;
  const auto* pool = google::protobuf::DescriptorPool::generated_pool();
  for (const auto& name : fileNames()) {
    if (pool->FindFileByName(name) == nullptr) {
      engine::logError("protocol schema %s is not registered", name.c_str());
      ok = false;
    }
  }
  return ok;
}

void ProtocolLibrary::shutdown() {
  if (g_shutDown.exchange(true)) return;
  google::protobuf::ShutdownProtobufLibrary();
}

bool ProtocolLibrary::isShutDown() { return g_shutDown.load(); }
