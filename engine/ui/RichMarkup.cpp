/*
 * Converts markup into a flat list of styled runs in one pass from left to right. Parser::run
 * collects plain characters and decoded references in pending, and hands each well-formed tag to
 * handleTag. A stack of styles tracks nested fonts, with its top applying to the text being read.
 * flush turns pending into a run, so it must happen before the stack changes or a line break is
 * added.
 */
#include "engine/ui/RichMarkup.h"

#include <cctype>
#include <cstdlib>

namespace engine {

std::string RichMarkup::plainText() const {
  std::string out;
  for (auto& run : runs) out += run.lineBreak ? std::string("\n") : run.text;
  return out;
}

namespace {

std::string lower(std::string s) {
  // tolower needs a value in unsigned char range; a negative char from a UTF-8 byte would be
  // undefined behaviour.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct Tag {
  bool closing = false;
  bool selfClosing = false;
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
};

// Parses the tag in text[start, end] ('<' at start, '>' at end). False when it is not a tag.
bool parseTag(const std::string& text, size_t start, size_t end, Tag& tag) {
  size_t i = start + 1;
  if (i < end && text[i] == '/') {
    tag.closing = true;
    ++i;
  }
  size_t nameStart = i;
  while (i < end && (std::isalnum(static_cast<unsigned char>(text[i])))) ++i;
  // No letter or digit after '<' or '</' means no tag, so "a < b > c" keeps its '<' as text.
  if (i == nameStart) return false;
  tag.name = lower(text.substr(nameStart, i - nameStart));
  while (i < end) {
    while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= end) break;
    // A slash between attributes marks the tag as self-closing wherever it stands, not just before
    // '>'.
    if (text[i] == '/') {
      tag.selfClosing = true;
      ++i;
      continue;
    }
    size_t attrStart = i;
    while (i < end && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '-' || text[i] == '_')) ++i;
    if (i == attrStart) return false;
    std::string attr = lower(text.substr(attrStart, i - attrStart));
    while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // Stays empty for an attribute without '=', which is still recorded.
    std::string value;
    if (i < end && text[i] == '=') {
      ++i;
      while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
      if (i < end && (text[i] == '"' || text[i] == '\'')) {
        char quote = text[i++];
        size_t valueStart = i;
        while (i < end && text[i] != quote) ++i;
        // The closing quote must come before end, which is the first '>' after the '<'. A quoted
        // value therefore cannot contain '>'.
        if (i >= end) return false;
        value = text.substr(valueStart, i - valueStart);
        ++i;
      } else {
        size_t valueStart = i;
        while (i < end && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '/') ++i;
        value = text.substr(valueStart, i - valueStart);
      }
    }
    tag.attributes.emplace_back(attr, value);
  }
  return true;
}

// Takes six hex digits with or without '#'. All checks come before the first write, so a bad value
// leaves the inherited colour alone. "#FF8000" gives r = 255, g = 128, b = 0.
bool parseColor(const std::string& value, RichStyle& style) {
  std::string v = value;
  if (!v.empty() && v[0] == '#') v = v.substr(1);
  if (v.size() != 6) return false;
  for (char c : v) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  unsigned long rgb = std::strtoul(v.c_str(), nullptr, 16);
  style.hasColor = true;
  style.r = static_cast<uint8_t>((rgb >> 16) & 0xFF);
  style.g = static_cast<uint8_t>((rgb >> 8) & 0xFF);
  style.b = static_cast<uint8_t>(rgb & 0xFF);
  return true;
}

struct Parser {
  RichMarkup result;
  // The bottom entry is the default style and is never popped, so styles.back() is valid
  // throughout.
  std::vector<RichStyle> styles{RichStyle()};
  std::string pending;

  void flush() {
    if (pending.empty()) return;
    RichRun run;
    run.text = std::move(pending);
    run.style = styles.back();
    // A moved-from string has an unspecified value, so it is cleared explicitly before more text
    // is added.
    pending.clear();
    // Neighbouring runs of equal style are joined, as when an empty font element splits a text.
    // Line breaks are never joined.
    if (!result.runs.empty() && !result.runs.back().lineBreak && result.runs.back().style == run.style) {
      result.runs.back().text += run.text;
    } else {
      result.runs.push_back(std::move(run));
    }
  }

  void openFont(const Tag& tag) {
    // Starts from a copy of the enclosing style, so attributes not named here are inherited.
    RichStyle style = styles.back();
    for (auto& [attr, value] : tag.attributes) {
      if (attr == "face") {
        style.face = value;
      } else if (attr == "color") {
        if (!parseColor(value, style)) result.warnings.push_back("bad colour \"" + value + "\"");
      } else if (attr == "size") {
        char* endp = nullptr;
        double size = std::strtod(value.c_str(), &endp);
        // The whole value must be a number above 0 and below 1000: "12px" fails on the leftover
        // text, and an empty value fails because it reads as 0.
        if (endp && *endp == '\0' && size > 0 && size < 1000) {
          style.size = static_cast<float>(size);
        } else {
          result.warnings.push_back("bad size \"" + value + "\"");
        }
      } else {
        result.warnings.push_back("unknown font attribute \"" + attr + "\"");
      }
    }
    // Pushed even when attributes were bad, so that the matching </font> pops this entry and not
    // its parent's.
    styles.push_back(style);
  }

  void handleTag(const Tag& tag) {
    // The closing flag is not looked at, so </br> breaks the line as well.
    if (tag.name == "br") {
      flush();
      RichRun run;
      run.lineBreak = true;
      run.style = styles.back();
      result.runs.push_back(run);
    } else if (tag.name == "font") {
      flush();
      if (tag.closing) {
        if (styles.size() > 1) {
          styles.pop_back();
        } else {
          result.warnings.push_back("</font> without <font>");
        }
      } else if (!tag.selfClosing) {
        openFont(tag);
      }
    } else {
      result.warnings.push_back("unknown tag <" + std::string(tag.closing ? "/" : "") + tag.name + ">");
    }
  }

  // Decodes a character reference at text[i] == '&'; returns the bytes consumed (0 = literal '&').
  size_t reference(const std::string& text, size_t i) {
    static const std::pair<const char*, const char*> kRefs[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", " "}};
    for (auto& [ref, ch] : kRefs) {
      size_t n = std::char_traits<char>::length(ref);
      // Matching is case-sensitive and needs the semicolon; compare stops at the end of the text,
      // so a cut-off reference is simply no match.
      if (text.compare(i, n, ref) == 0) {
        pending += ch;
        return n;
      }
    }
    return 0;
  }

  void run(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
      char c = text[i];
      if (c == '<') {
        size_t end = text.find('>', i);
        Tag tag;
        if (end != std::string::npos && parseTag(text, i, end, tag)) {
          handleTag(tag);
          i = end + 1;
          continue;
        }
      } else if (c == '&') {
        size_t n = reference(text, i);
        if (n) {
          // Skips the whole reference, so decoded text is not read again: "&amp;lt;" yields the
          // text "&lt;" and not "<".
          i += n;
          continue;
        }
      }
      // Reached by ordinary characters and also by a '<' or '&' that started nothing valid.
      pending += c;
      ++i;
    }
    flush();
  }
};

}  // namespace

RichMarkup parseRichMarkup(const std::string& markup) {
  Parser p;
  p.run(markup);
  return std::move(p.result);
}

}  // namespace engine
