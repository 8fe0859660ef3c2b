/*
 * Computes MD5 digests with OpenSSL's EVP interface. The constructors and update() feed one
 * running context, which digest() reads without ending it and reset() starts afresh.
 */
#include "core/Common/MD5.h"

#include <openssl/evp.h>

#include "engine/base/Log.h"

const char MD5::HEX[17] = "0123456789abcdef";

MD5::MD5() : ctx_(EVP_MD_CTX_new()) { reset(); }

MD5::MD5(const std::string& text) : MD5() { update(text); }

MD5::MD5(const void* data, size_t length) : MD5() { update(data, length); }

// The delegated constructor has finished by the time reading starts, so the destructor still frees
// the context if the stream throws.
MD5::MD5(std::istream& in) : MD5() { update(in); }

MD5::~MD5() { EVP_MD_CTX_free(ctx_); }

void MD5::reset() {
  if (!ctx_ || EVP_DigestInit_ex(ctx_, EVP_md5(), nullptr) != 1) engine::log("MD5: digest init failed");
}

void MD5::update(const void* data, size_t length) {
  if (length == 0) return;
  EVP_DigestUpdate(ctx_, data, length);
}

void MD5::update(const std::string& text) { update(text.data(), text.size()); }

void MD5::update(std::istream& in) {
  char buf[4096];
  while (in) {
    in.read(buf, sizeof buf);
    // The last read usually falls short and ends the loop, yet gcount() still reports its bytes:
    // 5000 bytes arrive as 4096, then 904.
    update(buf, static_cast<size_t>(in.gcount()));
  }
}

std::array<unsigned char, 16> MD5::digest() const {
  std::array<unsigned char, 16> out{};
  // Finish a copy so that the running digest can take more input.
  EVP_MD_CTX* copy = EVP_MD_CTX_new();
  unsigned int len = 0;
  if (copy && EVP_MD_CTX_copy_ex(copy, ctx_) == 1) EVP_DigestFinal_ex(copy, out.data(), &len);
  EVP_MD_CTX_free(copy);
  return out;
}

std::string MD5::toString() const {
  std::array<unsigned char, 16> d = digest();
  std::string s(32, '0');
  for (size_t i = 0; i < d.size(); ++i) {
    // High half first: byte 0xa7 becomes "a7".
    s[2 * i] = HEX[d[i] >> 4];
    s[2 * i + 1] = HEX[d[i] & 0x0f];
  }
  return s;
}

std::string MD5::hex(const std::string& text) { return MD5(text).toString(); }
