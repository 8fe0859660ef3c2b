#pragma once
// MD5 message digest (RFC 1321) on OpenSSL's EVP interface. Used for request signatures, password
// digests and the device identifier; toString() gives 32 lowercase hexadecimal characters.

#include <array>
#include <cstddef>
#include <istream>
#include <string>

struct evp_md_ctx_st;

class MD5 {
 public:
  static const char HEX[17];  // "0123456789abcdef"

  MD5();
  explicit MD5(const std::string& text);
  MD5(const void* data, size_t length);
  explicit MD5(std::istream& in);
  ~MD5();
  MD5(const MD5&) = delete;
  MD5& operator=(const MD5&) = delete;

  void update(const void* data, size_t length);
  void update(const std::string& text);
  // Reads the stream to its end.
  void update(std::istream& in);
  void reset();

  // The 16-byte digest of everything given since construction or the last reset. Asking does not
  // end the digest: more input may follow.
  std::array<unsigned char, 16> digest() const;
  std::string toString() const;

  // One-call form: the lowercase hexadecimal digest of a text.
  static std::string hex(const std::string& text);

 private:
  evp_md_ctx_st* ctx_;
};
