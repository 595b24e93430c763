// Split rules of the Windows runtime's start-up code, as its published
// description of command-line parsing gives them (the rule set in force
// since 2008, which Wine's msvcrt follows as well):
//  - argv[0] is the program name: double quotes switch a quoted region on
//    and off and are dropped, a blank or tab outside such a region ends it,
//    and backslashes are always literal;
//  - the other arguments are separated by blanks and tabs outside quoted
//    regions; a double quote switches a quoted region on or off;
//  - a run of backslashes is literal unless it ends at a double quote:
//    2n backslashes and a quote give n backslashes and a region switch,
//    2n+1 give n backslashes and a literal quote;
//  - inside a quoted region a pair of double quotes gives one literal
//    double quote and the region goes on;
//  - a line that ends inside a quoted region ends the last argument.
#include "command_line.h"

#include <cstring>

std::string join_command_line(const char* const* argv) {
  std::string line;
  for (const char* const* arg = argv; *arg != nullptr; ++arg) {
    if (arg != argv) line += ' ';
    line += *arg;
  }
  return line;
}

static bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Reads the program name from p on; returns the position behind it.
static const char* split_program_name(const char* p, std::string& name) {
  bool in_quotes = false;
  while (*p != '\0' && (in_quotes || !is_blank(*p))) {
    if (*p == '"')
      in_quotes = !in_quotes;
    else
      name += *p;
    ++p;
  }
  return p;
}

// Reads one argument from p on (p at its first byte); returns the position
// behind it.
static const char* split_argument(const char* p, std::string& arg) {
  bool in_quotes = false;
  for (;;) {
    std::size_t backslashes = 0;
    while (*p == '\\') {
      ++p;
      ++backslashes;
    }
    bool copy = true;
    if (*p == '"') {
      if (backslashes % 2 == 0) {
        if (in_quotes && p[1] == '"') {
          ++p;  // the second quote of the pair is copied below
        } else {
          copy = false;
          in_quotes = !in_quotes;
        }
      }
      backslashes /= 2;
    }
    arg.append(backslashes, '\\');
    if (*p == '\0' || (!in_quotes && is_blank(*p))) return p;
    if (copy) arg += *p;
    ++p;
  }
}

std::vector<std::string> split_command_line(const std::string& line) {
  std::vector<std::string> args(1);
  const char* p = split_program_name(line.c_str(), args[0]);
  for (;;) {
    while (is_blank(*p)) ++p;
    if (*p == '\0') return args;
    args.emplace_back();
    p = split_argument(p, args.back());
  }
}
