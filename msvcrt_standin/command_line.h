// The command line that the Windows runtime builds for a child, and the way
// the child's runtime splits it into argv again.
#ifndef SPANGROW_COMMAND_LINE_H
#define SPANGROW_COMMAND_LINE_H

#include <string>
#include <vector>

// The argument texts joined with single blanks; nothing is quoted.
std::string join_command_line(const char* const* argv);

// The split that the runtime's start-up code applies (see command_line.cpp).
std::vector<std::string> split_command_line(const std::string& line);

#endif
