/*
 * Checks the MD5 class against known digests through its different ways of taking input: a string,
 * a pointer with a length, a stream, and repeated updates. The digest is read both as hex text and
 * as raw bytes, and the two forms must agree. The tests share no state beyond the constant vector
 * table.
 */
#include "core/Common/MD5.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The test suite of RFC 1321, appendix A.5.
struct Vector {
  const char* input;
  const char* digest;
};
const Vector kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(MD5, MatchesRfc1321VectorsInEveryInputForm) {
  for (const Vector& v : kRfc1321) {
    std::string text = v.input;
    EXPECT_EQ(MD5(text).toString(), v.digest) << "text: " << text;
    EXPECT_EQ(MD5(text.data(), text.size()).toString(), v.digest) << "bytes: " << text;
    std::istringstream stream(text);
    EXPECT_EQ(MD5(stream).toString(), v.digest) << "stream: " << text;

    // Fed one byte at a time, with a look at the digest half-way: asking does not end it.
    MD5 pieces;
    for (size_t i = 0; i < text.size(); ++i) {
      pieces.update(&text[i], 1);
      // For "abc" the look comes at index 1, after two of three bytes. If toString finished the
      // running state for good, the last byte would be lost and the final digest wrong.
      if (i == text.size() / 2) (void)pieces.toString();
    }
    EXPECT_EQ(pieces.toString(), v.digest) << "pieces: " << text;
  }
}

TEST(MD5, ResetStartsOverAndDigestIsTheRawForm) {
  MD5 md5("something else");
  md5.reset();
  md5.update(std::string("abc"));
  auto raw = md5.digest();
  std::string hex;
  // The high half of each byte comes first: 0x90 gives '9' and then '0'.
  for (unsigned char b : raw) {
    hex.push_back(MD5::HEX[b >> 4]);
    hex.push_back(MD5::HEX[b & 15]);
  }
  EXPECT_EQ(hex, "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(MD5::hex("abc"), hex);
}

TEST(MD5, BinaryInputWithZeroBytes) {
  const char bytes[] = {'a', '\0', 'b'};
  // sizeof gives 3, as the array has no terminator. The explicit length carries the input past the
  // zero byte, where a C string would end after 'a'.
  EXPECT_EQ(MD5(bytes, sizeof bytes).toString(), "70350f6027bce3713f6b76473084309b");
}

}  // namespace
