#pragma once
// Decoding of protocol messages from bytes that come from outside (server replies, push frames,
// shipped files).

#include <cstddef>
#include <string>

namespace google::protobuf {
class MessageLite;
}

class MessageCodec {
 public:
  // Decodes `bytes` into `out` and checks that every required field is present, in `out` and in
  // every embedded message at any depth. Returns false when the bytes are malformed, truncated
  // or lack a required field; `out` is then cleared. Nothing is written to the log or to stderr
  // either way, and `string` fields keep their bytes exactly as received (no UTF-8 check).
  // Fields unknown to the schema are kept and written out again on re-encoding.
  [[nodiscard]] static bool decode(const std::string& bytes, google::protobuf::MessageLite& out);
  [[nodiscard]] static bool decode(const void* data, std::size_t size, google::protobuf::MessageLite& out);
};
