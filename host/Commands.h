#pragma once
// The host's commands, one a line. Words are separated by spaces; "double quotes" make one word of
// what they hold, spaces included, with \" for a quote and \\ for a backslash inside them; a line
// whose first word starts with # is a comment. A line whose first word is ? is an optional step:
// when it fails, zyn says "skipped: ..." and goes on (for what a road shows only at times, such as
// a day's first login reward).
//
//   show                       print the running screen
//   tap NAME [N|TEXT]          tap a control or field by name (or a button by its title); where the
//                              name repeats, N or NAME#N takes the N-th as listed, TEXT the one
//                              beside that text or inside the row named TEXT, and no pick the
//                              topmost
//   tap screen                 touch the middle of the window (a tutorial step any touch closes)
//   touch X Y                  touch the window at a design point and lift, saying what took it
//   hold NAME SECONDS          press it for that long, then lift
//   drag NAME DX DY            press it (or the list or panel of that name, wherever the finger
//                              lands inside it), move the finger DX, DY points (right and up are
//                              positive) over a quarter second, then lift: scrolls a list
//   type NAME TEXT             replace an edit box's or text field's text by TEXT and press return
//   wait SECONDS               let the game run
//   until TEXT [SECONDS]       run until a text, control or field of that name is shown
//   screen NAME|STATE[,...] [SECONDS]
//                              run until that scene (class or state number), or any of a
//                              comma-separated list, is the running one
//   step N [SECONDS]           run until tutorial step N shows (a forced one too), then say where its
//                              spotlight is: the point a `touch` plays it at
//   settle [SECONDS]           run until no scene change is pending and the scene and its pop-ups
//                              have stayed the same for a quarter of a second
//   background | foreground    send the game to the background and back
//   back                       the device's back key, as the game answers it
//   skip                       press the battle's skip button (once it is active)
//   fight FILE                 play the battle kept in FILE (one encoded game::Battle) over the
//                              running screen, with its result panel underneath
//   echo TEXT...               print the text
//   help                       list the commands
//   quit                       end the game and the host
//
// `until`, `screen` and `step` stop at once when an error pop-up appears instead. A tap, a touch or a wait begun
// while a request of the game's is in flight, or a change of screens pending, starts once that is done
// (within the --timeout bound): with --fast many frames pass meanwhile.

#include <string>
#include <vector>

namespace host {

struct Command {
  enum class Kind { None, Show, Tap, Touch, Hold, Drag, Type, Wait, Until, Screen, Step, Settle, Background, Foreground, Back, Skip, Fight, Echo, Help, Quit };
  Kind kind = Kind::None;  // None: an empty or comment line
  std::vector<std::string> args;
  double seconds = 0;  // wait, hold; until, screen and settle: the bound (0: the default)
  std::string text;    // the line as written
  bool optional = false;  // written after "?": a failure is reported and the script goes on
};

// Splits a line into words; false with a reason on an unclosed quote.
[[nodiscard]] bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error);
// Parses one line; false with a reason when it is not a command.
[[nodiscard]] bool parseCommand(const std::string& line, Command& out, std::string& error);
std::string commandHelp();

}  // namespace host
