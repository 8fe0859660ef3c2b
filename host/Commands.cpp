#include "host/Commands.h"

#include <cstdlib>
#include <map>

namespace host {

namespace {

bool parseSeconds(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0' && out >= 0 && out < 1e6;
}

struct Shape {
  Command::Kind kind;
  size_t minArgs, maxArgs;
  int secondsArg;  // index of a seconds argument, -1 for none
  const char* usage;
};

const std::map<std::string, Shape>& shapes() {
  using K = Command::Kind;
  static const std::map<std::string, Shape> table = {
      {"show", {K::Show, 0, 0, -1, "show"}},
      {"tap", {K::Tap, 1, 1, -1, "tap NAME"}},
      {"hold", {K::Hold, 2, 2, 1, "hold NAME SECONDS"}},
      {"type", {K::Type, 2, 2, -1, "type NAME TEXT"}},
      {"wait", {K::Wait, 1, 1, 0, "wait SECONDS"}},
      {"until", {K::Until, 1, 2, 1, "until TEXT [SECONDS]"}},
      {"screen", {K::Screen, 1, 2, 1, "screen NAME|STATE [SECONDS]"}},
      {"settle", {K::Settle, 0, 1, 0, "settle [SECONDS]"}},
      {"background", {K::Background, 0, 0, -1, "background"}},
      {"foreground", {K::Foreground, 0, 0, -1, "foreground"}},
      {"back", {K::Back, 0, 0, -1, "back"}},
      {"skip", {K::Skip, 0, 0, -1, "skip"}},
      {"fight", {K::Fight, 1, 1, -1, "fight FILE"}},
      {"echo", {K::Echo, 0, 1000, -1, "echo TEXT..."}},
      {"help", {K::Help, 0, 0, -1, "help"}},
      {"quit", {K::Quit, 0, 0, -1, "quit"}},
  };
  return table;
}

}  // namespace

bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
        word += c;
      }
      if (!closed) {
        error = "unclosed quote";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words.push_back(word);
  }
  return true;
}

bool parseCommand(const std::string& line, Command& out, std::string& error) {
  out = Command();
  out.text = line;
  std::vector<std::string> words;
  if (!splitWords(line, words, error)) return false;
  if (words.empty() || words[0][0] == '#') return true;
  auto it = shapes().find(words[0]);
  if (it == shapes().end()) {
    error = "unknown command \"" + words[0] + "\" (try help)";
    return false;
  }
  const Shape& shape = it->second;
  words.erase(words.begin());
  if (words.size() < shape.minArgs || words.size() > shape.maxArgs) {
    error = std::string("usage: ") + shape.usage;
    return false;
  }
  if (shape.secondsArg >= 0 && words.size() > static_cast<size_t>(shape.secondsArg)) {
    if (!parseSeconds(words[shape.secondsArg], out.seconds)) {
      error = "\"" + words[shape.secondsArg] + "\" is not a number of seconds";
      return false;
    }
    words.erase(words.begin() + shape.secondsArg);
  }
  out.kind = shape.kind;
  out.args = std::move(words);
  return true;
}

std::string commandHelp() {
  std::string out = "commands:";
  for (const auto& entry : shapes()) out += std::string("\n  ") + entry.second.usage;
  return out + "\n";
}

}  // namespace host
