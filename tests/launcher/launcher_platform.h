// What the launcher tests do differently on each platform: one file each,
// launcher_platform_posix.cpp natively and launcher_platform_win32.cpp in
// the Windows build.
#ifndef SPANGROW_TESTS_LAUNCHER_PLATFORM_H
#define SPANGROW_TESTS_LAUNCHER_PLATFORM_H

#include <string>

#include "launch_fixture.h"

namespace zytest {

// Puts a launcher where an argv[0] written with backslashes finds it, and a
// child in <fixture>/dir/.libs; returns that argv[0].
std::string add_launcher_behind_backslashes(const LaunchFixture& fixture);

// Whether the real program starts without the library's folder on PATH.
bool real_program_starts_alone();

// Whether the runtime expands wildcard arguments before main runs (under
// Windows; natively that is the shell's job, so the launcher gets them as
// written).
bool runtime_expands_wildcards();

}  // namespace zytest

#endif
