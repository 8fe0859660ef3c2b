#include "protobuf/MessageCodec.h"

#include <climits>

#include <google/protobuf/message_lite.h>

bool MessageCodec::decode(const std::string& bytes, google::protobuf::MessageLite& out) {
  return decode(bytes.data(), bytes.size(), out);
}

bool MessageCodec::decode(const void* data, std::size_t size, google::protobuf::MessageLite& out) {
  // The partial parse does not report missing required fields itself (the complete parse would
  // log them); the check is made here, silently.
  if (size > static_cast<std::size_t>(INT_MAX) || (data == nullptr && size != 0)) {
    out.Clear();
    return false;
  }
  if (size == 0) {
    out.Clear();
    return out.IsInitialized();
  }
  if (!out.ParsePartialFromArray(data, static_cast<int>(size)) || !out.IsInitialized()) {
    out.Clear();
    return false;
  }
  return true;
}
