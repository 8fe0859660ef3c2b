#pragma once
// Formats a text from the string table with typed arguments. The table is replaced by the resource
// update, so its texts are outside input: "%d", "%0Nd", "%s", "%.Nf" and "%%" (N one digit) are substituted in order when
// the next argument has the matching type; any other conversion, one whose argument is missing or of
// another type, and "%n" are written out literally. No argument is ever read as another type.
// A pattern whose marks and arguments do not match (a mark left unfilled, an argument left over) is
// named once in the log: "text format "<pattern>": N of its M marks filled from K arguments".

#include <initializer_list>
#include <string>

class TextFormat {
 public:
  struct Arg {
    enum class Kind { Int, Double, Text };
    Arg(int v) : kind(Kind::Int), i(v) {}
    Arg(double v) : kind(Kind::Double), d(v) {}
    Arg(const char* v) : kind(Kind::Text), s(v ? v : "") {}
    Arg(std::string v) : kind(Kind::Text), s(std::move(v)) {}
    Kind kind;
    long long i = 0;
    double d = 0;
    std::string s;
  };

  static std::string format(const std::string& pattern, std::initializer_list<Arg> args);
};
