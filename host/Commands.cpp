/*
 * Turns one line of text into a checked Command, driven by a single table that also supplies the
 * usage errors and the help text. A line is split into words, its first word picks a row of the
 * table, and the row's limits decide how many arguments may follow and which one is a time.
 * Numbers are checked here because HostLoop later converts the same words again without looking
 * for errors. A new command therefore needs its Kind, its row and, for numeric arguments other
 * than seconds, a check in parseCommand.
 */
#include "host/Commands.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace host {

namespace {

// The whole text must be a number from 0 up to but not including 1e6: "1.5" passes, "5s" fails
// because the conversion stops at the s, and infinity and NaN fail the range tests. Empty text
// needs its own test, since strtod then also stops at the terminating null. The output is written
// even on failure.
[[nodiscard]] bool parseSeconds(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0' && out >= 0 && out < 1e6;
}

struct Shape {
  Command::Kind kind;
  // Both limits count the words after the command name, a seconds argument included.
  size_t minArgs, maxArgs;
  // The index is counted before the seconds are taken out of the list. An index equal to minArgs
  // makes the time optional, as in until.
  int secondsArg;  // index of a seconds argument, -1 for none
  const char* usage;
  const char* what;
};

const std::map<std::string, Shape>& shapes() {
  using K = Command::Kind;
  // Built at the first call and constant afterwards, so references into it stay valid. The map
  // sorts by name, which gives the help its alphabetical order.
  static const std::map<std::string, Shape> table = {
      {"show", {K::Show, 0, 0, -1, "show", "print the running screen"}},
      {"tap", {K::Tap, 1, 2, -1, "tap NAME [N|TEXT]",
               "tap a control by name or title; N, NAME#N or TEXT (beside it) picks among repeats; "
               "tap screen touches the middle of the window"}},
      {"touch", {K::Touch, 2, 2, -1, "touch X Y",
                 "touch the window at a point of the 640-wide design (up and right are positive), and lift"}},
      {"hold", {K::Hold, 2, 2, 1, "hold NAME SECONDS", "press a control for that long, then lift"}},
      {"drag", {K::Drag, 3, 3, -1, "drag NAME DX DY",
                "press a control, move the finger DX, DY points over a quarter second, lift"}},
      {"type", {K::Type, 2, 2, -1, "type NAME TEXT", "replace a field's text by TEXT and press return"}},
      {"wait", {K::Wait, 1, 1, 0, "wait SECONDS", "let the game run"}},
      {"until", {K::Until, 1, 2, 1, "until TEXT [SECONDS]",
                 "run until a text, control or field of that name is shown (stops on an error pop-up)"}},
      {"screen", {K::Screen, 1, 2, 1, "screen NAME|STATE[,...] [SECONDS]",
                  "run until that scene (class or state number, or one of a list) runs (stops on an error pop-up)"}},
      {"step", {K::Step, 1, 2, 1, "step N [SECONDS]",
                "run until tutorial step N shows, and say where its spotlight is (stops on an error pop-up)"}},
      {"settle", {K::Settle, 0, 1, 0, "settle [SECONDS]", "run until the screen holds still"}},
      {"background", {K::Background, 0, 0, -1, "background", "send the game to the background"}},
      {"foreground", {K::Foreground, 0, 0, -1, "foreground", "bring it back"}},
      {"back", {K::Back, 0, 0, -1, "back", "press the device's back key"}},
      {"skip", {K::Skip, 0, 0, -1, "skip", "press the battle's skip button once it is active"}},
      {"fight", {K::Fight, 1, 1, -1, "fight FILE", "play the battle kept in FILE (an encoded game::Battle)"}},
      {"echo", {K::Echo, 0, 1000, -1, "echo TEXT...", "print the text"}},
      {"help", {K::Help, 0, 0, -1, "help", "list the commands"}},
      {"quit", {K::Quit, 0, 0, -1, "quit", "end the game and zyn"}},
  };
  return table;
}

}  // namespace

// A quote opens a quoted word only at the start of a word: a"b c" gives the two words a"b and c".
// A closing quote ends its word even with no space after it, and "" gives an empty word. On an
// unclosed quote the words found before it stay in the list.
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
        // A backslash escapes only a quote or another backslash; before anything else it is kept
        // as an ordinary character.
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
  // The reset leaves the kind at None, which is also the successful result for a blank or comment
  // line, so callers must look at the kind as well as at the return value.
  out = Command();
  out.text = line;
  // A comment is a comment whatever it holds (an odd quote included).
  const size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos || line[first] == '#') return true;
  std::vector<std::string> words;
  if (!splitWords(line, words, error)) return false;
  if (words.empty()) return true;
  // The mark has to be a word of its own: "? tap X" is optional, while "?tap X" is looked up as a
  // command named "?tap".
  if (words[0] == "?") {
    words.erase(words.begin());
    if (words.empty()) {
      error = "? needs a command after it";
      return false;
    }
    out.optional = true;
  }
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
  // "hold NAME 2" stores 2 as the seconds and leaves NAME as the one argument. "until TEXT" has no
  // word at index 1, so the seconds stay 0 and HostLoop uses its default bound.
  if (shape.secondsArg >= 0 && words.size() > static_cast<size_t>(shape.secondsArg)) {
    const size_t at = static_cast<size_t>(shape.secondsArg);
    if (!parseSeconds(words[at], out.seconds)) {
      error = "\"" + words[at] + "\" is not a number of seconds";
      return false;
    }
    words.erase(words.begin() + shape.secondsArg);
  }
  // A drag starts at index 1 because its first word is the control's name; both words of a touch
  // are numbers. In "drag list 0 -200" the words "0" and "-200" are checked.
  if (shape.kind == Command::Kind::Drag || shape.kind == Command::Kind::Touch)
    for (size_t i = shape.kind == Command::Kind::Drag ? 1 : 0; i < words.size(); ++i) {
      char* end = nullptr;
      const double points = std::strtod(words[i].c_str(), &end);
      if (words[i].empty() || *end != '\0' || points < -10000 || points > 10000) {
        error = "\"" + words[i] + "\" is not " +
                (shape.kind == Command::Kind::Drag ? "a move in points" : "a point of the window");
        return false;
      }
    }
  // The seconds are already gone, so the step number is the first word: "step 12 5" arrives here
  // as "12". A number too large for a long is clamped by strtol and fails the upper limit.
  if (shape.kind == Command::Kind::Step) {
    char* end = nullptr;
    const long n = std::strtol(words[0].c_str(), &end, 10);
    if (words[0].empty() || *end != '\0' || n < 0 || n > 87) {
      error = "\"" + words[0] + "\" is not a tutorial step (0 to 87)";
      return false;
    }
  }
  // Set only after every check has passed, so a rejected line never carries a runnable kind.
  out.kind = shape.kind;
  out.args = std::move(words);
  return true;
}

std::string commandHelp() {
  std::string out = "commands:\n";
  size_t width = 0;
  // The longest usage sets the column. At 33 characters it is the one of screen, so "show" is
  // followed by 33 + 2 - 4 = 31 spaces; since no usage is longer than the width, the unsigned
  // subtraction cannot wrap.
  for (const auto& entry : shapes()) width = std::max(width, std::string(entry.second.usage).size());
  for (const auto& entry : shapes()) {
    std::string usage = entry.second.usage;
    out += "  " + usage + std::string(width + 2 - usage.size(), ' ') + entry.second.what + "\n";
  }
  out +=
      "Words are separated by spaces; \"double quotes\" make one word with its spaces, \\\" and \\\\ stand for\n"
      "a quote and a backslash inside them; a line starting with # is a comment, one starting with ? an optional\n"
      "step (its failure is reported as skipped and the script goes on). SECONDS are game seconds (a decimal\n"
      "number); without them until, screen and step wait --timeout seconds.\n";
  return out;
}

}  // namespace host
