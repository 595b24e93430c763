// This program's own arguments as UTF-8 text: natively argv as given
// (arguments_posix.cpp); on Windows the wide command line, split as the C
// runtime splits it (arguments_win32.cpp), so that an argument of any
// script arrives whole (main's narrow argv holds only what the ANSI code
// page holds, the rest as '?').
#ifndef ZY_HOST_ARGUMENTS_H
#define ZY_HOST_ARGUMENTS_H

#include <string>
#include <vector>

namespace zyhost {

// The arguments after the program's name.
std::vector<std::string> program_arguments(int argc, char** argv);

}  // namespace zyhost

#endif
