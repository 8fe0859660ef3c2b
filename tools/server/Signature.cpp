/*
 * Builds the digests for requests, payment notices, tokens and passwords on OpenSSL, and turns the
 * raw bytes into lowercase hexadecimal through one helper. The signing functions only lay out the
 * text in a fixed form and pass it to md5Hex or hmacSha256Hex, so both sides must build that text
 * byte for byte alike.
 */
#include "tools/server/Signature.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace zyn_server {

namespace {
std::string hex(const unsigned char* bytes, size_t n) {
  static const char kHex[] = "0123456789abcdef";
  std::string out(2 * n, '0');
  for (size_t i = 0; i < n; ++i) {
    // High half of the byte first: 0x3f becomes "3f".
    out[2 * i] = kHex[bytes[i] >> 4];
    out[2 * i + 1] = kHex[bytes[i] & 0x0f];
  }
  return out;
}
}  // namespace

std::string md5Hex(const std::string& text) {
  // Fetched once: looking the algorithm up again for every digest costs more than the digest.
  static EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
  // The buffer fits the largest digest OpenSSL has; len tells how much was filled, for MD5 16
  // bytes and so 32 characters, the length SignWindow::accept compares.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(text.data(), text.size(), digest, &len, md5 ? md5 : EVP_md5(), nullptr);
  return hex(digest, len);
}

std::string expectedSign(const std::string& method, const std::string& path, const std::string& playerId, int beat,
                         const std::string& token) {
  // Only ASCII capitals of the path are folded, whatever the locale: "/Hero/List" is signed as
  // "/hero/list". Method, player id and token go in as given.
  std::string lower = path;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return md5Hex(method + " " + lower + "\nID=" + playerId + "\nBEAT=" + std::to_string(beat) + "\nTOKEN=" + token);
}

std::string randomHex() {
  unsigned char bytes[16];
  RAND_bytes(bytes, sizeof bytes);
  return hex(bytes, sizeof bytes);
}

std::string sha256Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(text.data(), text.size(), digest, &len, EVP_sha256(), nullptr);
  return hex(digest, len);
}

std::string passwordHash(const std::string& password, const std::string& salt) {
  unsigned char out[32];
  // The round count and the output size are part of every hash made here: changing either makes
  // hashes stored earlier stop matching. The salt goes in as its characters, not decoded from
  // hexadecimal.
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                    reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), 10000,
                    EVP_sha256(), sizeof out, out);
  return hex(out, sizeof out);
}

std::string hmacSha256Hex(const std::string& key, const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
       text.size(), digest, &len);
  return hex(digest, len);
}

std::string paymentNoticeSign(const std::string& key, const std::string& order, const std::string& amount,
                              const std::string& token) {
  return hmacSha256Hex(key, "order=" + order + "&amount=" + amount + "&token=" + token);
}

bool sameSecret(const std::string& a, const std::string& b) {
  // The sizes must be equal before the bytes are compared, as CRYPTO_memcmp reads a.size() bytes
  // from both.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace zyn_server
