#pragma once
// UTF-8 helpers for limits the player can see: text boxes count characters (code points), never
// bytes, and a text that is too long is cut on a character boundary. The character rule is the text
// metric's (TextMetric::charLength), so what is counted is what is measured.
//
// Malformed input is tolerated: every byte that does not start a well-formed sequence counts as one
// character of its own, so counting and cutting never read past the end and never split a sequence.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
namespace utf8 {

// Byte length of the character starting at text[pos] (1 for a malformed byte); 0 at the end.
size_t charLength(const std::string& text, size_t pos);
// Number of characters.
size_t length(const std::string& text);
// The first maxChars characters of text (all of it when shorter).
std::string cut(const std::string& text, size_t maxChars);
// Splits into characters (each element one code point's bytes, or one malformed byte).
std::vector<std::string> split(const std::string& text);
// Decodes the character at pos; malformed bytes decode as themselves (0x80-0xFF).
char32_t decode(const std::string& text, size_t pos);

}  // namespace utf8
}  // namespace engine
