// Under Windows the whole path is written with backslashes, drive included.
#include "launcher_platform.h"

namespace zytest {

std::string add_launcher_behind_backslashes(const LaunchFixture& fixture) {
  fixture.make_dir("dir");
  std::string argv0 = fixture.add_launcher("dir/spangrow.exe");
  fixture.add_child("dir/.libs/spangrow.exe");
  for (char& c : argv0) {
    if (c == '/') c = '\\';
  }
  return argv0;
}

// The program needs the library's DLL, which only the launcher puts on PATH.
bool real_program_starts_alone() { return false; }

// The runtime expands wildcards for the launcher (see wildcards_win32.cpp).
bool runtime_expands_wildcards() { return true; }

}  // namespace zytest
