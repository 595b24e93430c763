// A Windows command line for an argument vector, quoted by the rules the C
// runtime uses to split it again (process_win32.cpp), for the host's two
// ways of starting a program.
#ifndef ZY_HOST_WIN32_COMMAND_LINE_H
#define ZY_HOST_WIN32_COMMAND_LINE_H

#include <string>
#include <vector>

namespace zyhost {

// argv[0] in quotes as it is, the rest quoted where needed; `program` alone
// when argv is empty.
std::string command_line(const std::vector<std::string>& argv, const std::string& program);

}  // namespace zyhost

#endif
