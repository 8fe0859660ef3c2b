// Fuzz target for the decoding of untrusted protocol bytes. Every input is decoded as the reply
// envelope m_message and then as every message type of the four schema files; when the envelope
// decodes, its data is decoded as every type as well (the typed reply that its id names is one of
// them). Each successful decode must re-encode to bytes that decode again to the same bytes, and a
// failed decode must leave its message empty.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "protobuf/MessageCodec.h"
#include "protobuf/ProtocolLibrary.h"
#include "protobuf/common.pb.h"

namespace {

using google::protobuf::Message;

std::vector<const Message*> allPrototypes() {
  ProtocolLibrary::registerAll();
  std::vector<const Message*> prototypes;
  const auto* pool = google::protobuf::DescriptorPool::generated_pool();
  auto* factory = google::protobuf::MessageFactory::generated_factory();
  for (const auto& name : ProtocolLibrary::fileNames()) {
    const auto* file = pool->FindFileByName(name);
    if (file == nullptr) std::abort();
    for (int i = 0; i < file->message_type_count(); ++i) prototypes.push_back(factory->GetPrototype(file->message_type(i)));
  }
  if (prototypes.size() != 153) std::abort();
  return prototypes;
}

void fail(const char* what, const Message& m) {
  std::fprintf(stderr, "fuzz_protocol: %s for %s\n", what, m.GetTypeName().c_str());
  std::abort();
}

// Decodes into `m`; on success checks that encoding is stable.
bool decodeChecked(const void* data, size_t size, Message& m) {
  if (!MessageCodec::decode(data, size, m)) {
    if (m.ByteSizeLong() != 0) fail("failed decode left data behind", m);
    return false;
  }
  const std::string once = m.SerializeAsString();
  std::unique_ptr<Message> again(m.New());
  if (!MessageCodec::decode(once, *again)) fail("re-encoded bytes do not decode", m);
  if (again->SerializeAsString() != once) fail("re-encoding is not stable", m);
  return true;
}

void decodeAsEveryType(const std::vector<const Message*>& prototypes, const void* data, size_t size) {
  for (const Message* prototype : prototypes) {
    std::unique_ptr<Message> m(prototype->New());
    decodeChecked(data, size, *m);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<const Message*> prototypes = allPrototypes();
  game::m_message envelope;
  if (decodeChecked(data, size, envelope)) {
    decodeAsEveryType(prototypes, envelope.data().data(), envelope.data().size());
  }
  decodeAsEveryType(prototypes, data, size);
  return 0;
}
