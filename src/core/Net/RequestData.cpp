/*
 * Gathers request parameters unescaped and renders them as name=value pairs, plain fields first,
 * then lists, then maps, percent-escaping values only at rendering and writing names as given.
 */
#include "core/Net/RequestData.h"


void RequestData::addField(const std::string& name, const std::string& value) { fields_.emplace(name, value); }

void RequestData::addField(const std::string& name, int value) { addField(name, std::to_string(value)); }

void RequestData::addFields(const std::string& name, const std::vector<std::string>& values) {
  multiFields_.emplace(name, values);
}

void RequestData::addMapFields(const std::string& name, const std::map<std::string, std::string>& values) {
  mapFields_.emplace(name, values);
}

std::string RequestData::escape(const std::string& value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char raw : value) {
    // Where char is signed, a byte from 0x80 up would be negative, and c >> 4 would index before
    // kHex.
    const auto c = static_cast<unsigned char>(raw);
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High nibble first: '/' is 0x2F, so it becomes %2F.
      out += kHex[c >> 4];
      out += kHex[c & 0x0f];
    }
  }
  return out;
}

std::string RequestData::toFormText(bool withMaps) const {
  std::string text;
  for (const auto& f : fields_) {
    text += f.first;
    text += '=';
    text += escape(f.second);
    text += '&';
  }
  for (const auto& f : multiFields_) {
    // An empty list adds nothing, not even its name.
    for (const auto& v : f.second) {
      text += f.first;
      text += "[]=";
      text += escape(v);
      text += '&';
    }
  }
  if (withMaps) {
    for (const auto& f : mapFields_) {
      for (const auto& kv : f.second) {
        // Each entry gives an adjacent id and num pair: 7 -> 2 under p becomes
        // p[][id]=7&p[][num]=2&.
        text += f.first;
        text += "[][id]=";
        text += escape(kv.first);
        text += '&';
        text += f.first;
        text += "[][num]=";
        text += escape(kv.second);
        text += '&';
      }
    }
  }
  // Any non-empty result ends with '&'.
  return text;
}
