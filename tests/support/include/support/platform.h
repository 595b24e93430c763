// What the test host does differently on each platform, asked by test bodies
// instead of testing the platform themselves: platform_posix.cpp natively,
// platform_win32.cpp in the Windows build (run under Wine). Spawning, killing,
// free space and allocated bytes have their own pairs (process.h,
// disk.h, lib/crash/crash_kill.h).
#ifndef ZYTEST_SUPPORT_PLATFORM_H
#define ZYTEST_SUPPORT_PLATFORM_H

#include <string>

namespace zytest {

// The device every write to vanishes into ("/dev/null", "NUL").
const char* null_device();

// A FIFO for a test to open: made at `path` natively. A Windows program
// cannot make one, so there it is the one ctest's fixture made on the host
// (in ZY_HOST_MADE). Empty, with the reason in *why, where there is none.
std::string fifo_for_test(const std::string& path, std::string* why);
// A UNIX socket in the file system, the same way: bound at `path` natively,
// the fixture's on the host for a Windows program.
std::string socket_for_test(const std::string& path, std::string* why);

// The file a symbolic link of symbolic_link_to() may name: `wanted` where
// this process can make the link itself, else the one the host's fixture
// links to (which the test then makes).
std::string symbolic_link_target(const std::string& wanted);
// A symbolic link to `target` (a file of symbolic_link_target()), or empty
// where there is none.
std::string symbolic_link_to(const std::string& target);

// Whether a file another handle has open can be removed. Natively it can;
// on Windows the remove fails with EACCES and a create of that name opens
// the same file again, so a failed case's file outlives the run.
bool open_file_can_be_removed();

// Whether file names differ only in letter case name one file.
bool names_ignore_letter_case();

// The scratch folder's `name` by a second route: under Wine drive z: (the
// host's root) for what drive d: holds. Empty where there is no such route.
std::string scratch_by_host_root(const std::string& name);

// A folder of the host as this process names it (under Wine through z:).
std::string host_folder(const std::string& folder);
// A host folder that ctest made this test's drive d: (ZY_WINE_DRIVE_D), as
// this process names it: under Wine "d:", whose figures Wine gives from the
// drive's own file system; natively the folder itself.
std::string as_drive_d(const std::string& folder);

// Whether a read or write may be interrupted before it moves a byte and
// must be retried (EINTR); Windows file calls never are.
bool calls_can_be_interrupted();

// Whether every file call costs a round trip to another process (Wine's
// server): tests that repeat thousands of them take fewer.
bool file_calls_are_slow();

// Whether a program's standard output into a file or pipe has written out
// every line it ended before the program ends (the Windows runtime's); else
// all of it waits in the buffer until exit or a flush.
bool output_writes_ended_lines();

// The ctest preset that runs this build's tests.
const char* test_preset();

}  // namespace zytest

#endif
