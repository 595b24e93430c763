// The machine and its clock as the reports name them: machine.cpp and the
// host's name in machine_posix.cpp (uname) and machine_win32.cpp.
#ifndef ZY_HOST_MACHINE_H
#define ZY_HOST_MACHINE_H

#include <string>

namespace zyhost {

// Now in UTC, "2026-12-31T19:15:03".
std::string utc_timestamp();

// The machine's name: uname's node name natively, the computer name on
// Windows ("unknown" when the system does not say).
std::string host_name();

// The user's login name natively ("" when unknown); unused on Windows.
std::string user_name();

}  // namespace zyhost

#endif
