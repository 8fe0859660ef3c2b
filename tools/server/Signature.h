#pragma once
// The server's side of request signing (the digest a signed request must carry) and the digests
// that keep tokens and passwords out of the world file in the clear.

#include <string>

namespace zyn_server {

// Lowercase hexadecimal MD5 of a text.
std::string md5Hex(const std::string& text);

// The "sign" header of a request: MD5 of "<METHOD> <path in ASCII lower case>\nID=<id>\nBEAT=<n>\nTOKEN=<t>".
std::string expectedSign(const std::string& method, const std::string& path, const std::string& playerId, int beat,
                         const std::string& token);

// A random identifier of 32 lowercase hexadecimal characters.
std::string randomHex();

// Lowercase hexadecimal SHA-256 of a text: how tokens are kept at rest.
std::string sha256Hex(const std::string& text);

// A salted, slow digest of a password (PBKDF2-HMAC-SHA256), hexadecimal; salt from randomHex().
std::string passwordHash(const std::string& password, const std::string& salt);

// Lowercase hexadecimal HMAC-SHA256 of a text under a key.
std::string hmacSha256Hex(const std::string& key, const std::string& text);

// The "sign" of a payment notice: the payment provider's HMAC-SHA256, under the key it shares
// with the server, of "order=<order>&amount=<amount>&token=<token>".
std::string paymentNoticeSign(const std::string& key, const std::string& order, const std::string& amount,
                              const std::string& token);

// Compares two texts in a time that does not depend on where they differ.
bool sameSecret(const std::string& a, const std::string& b);

}  // namespace zyn_server
