// Natively a backslash is an ordinary byte of a file name, so "dir\spangrow.exe"
// is one file in the fixture folder; the launcher still takes the backslash
// for a separator and looks for the program in <fixture>/dir/.libs.
#include "launcher_platform.h"

namespace zytest {

std::string add_launcher_behind_backslashes(const LaunchFixture& fixture) {
  fixture.add_launcher("dir\\spangrow.exe");
  fixture.add_child("dir/.libs/spangrow.exe");
  return fixture.dir() + "/dir\\spangrow.exe";
}

// The build tree's run path lets the program find the library.
bool real_program_starts_alone() { return true; }

// No runtime expansion of wildcards: the shell has done it already.
bool runtime_expands_wildcards() { return false; }

}  // namespace zytest
