#pragma once
// The server's side of request signing: the digest a signed request must carry.

#include <string>

namespace zyn_server {

// Lowercase hexadecimal MD5 of a text.
std::string md5Hex(const std::string& text);

// The "sign" header of a request: MD5 of "<METHOD> <path in ASCII lower case>\nID=<id>\nBEAT=<n>\nTOKEN=<t>".
std::string expectedSign(const std::string& method, const std::string& path, const std::string& playerId, int beat,
                         const std::string& token);

// A random identifier of 32 lowercase hexadecimal characters.
std::string randomHex();

}  // namespace zyn_server
