// Behaviour of the native stand-in where it cannot be compared with Wine:
// Wine's runtime splits the program name like the other arguments, while
// the published rule (which the stand-in follows) knows no backslash
// escapes there; and Wine does not refuse texts past the Windows limits,
// while Windows and the stand-in do.
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "unit_support.h"
#include "win_runtime.h"

namespace {

TEST(StandInSpawn, ProgramNameKeepsBackslashesAndDropsQuotes) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"a\\\"b c\"", "a\\b c"},
      {"x\\\\\"y\"", "x\\\\y"},
      {"\"p q\"r", "p qr"},
      {"C:\\dir\\", "C:\\dir\\"},
      {"a\"b\"c\"\"d", "abcd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    std::vector<std::string> received = zytest::spawn_echo({c.first, "next"});
    EXPECT_EQ(received, (std::vector<std::string>{c.second, "next"}));
  }
}

// The command line counts its terminator: 32,767 characters in all fit.
// Slot 0 is a plain name, so that the line's length does not depend on the
// folder of the build (a blank in it would split the unquoted slot).
TEST(StandInSpawn, RefusesACommandLinePastTheWindowsLimit) {
  const std::string program = zytest::echo_program_path();
  const std::string slot0 = "echo";
  const std::string last(32767 - slot0.size() - 2, 'z');  // a blank, a terminator
  EXPECT_EQ(zytest::spawn_echo({slot0.c_str(), last.c_str()}),
            (std::vector<std::string>{slot0, last}));
  const std::string longer = last + "z";
  const char* const argv[] = {slot0.c_str(), longer.c_str(), nullptr};
  errno = 0;
  EXPECT_EQ(_spawnv(_P_WAIT, program.c_str(), argv), -1);
  EXPECT_EQ(errno, E2BIG);
}

TEST(StandInPutenv, RefusesAValuePastTheWindowsLimit) {
  zytest::ScopedVariable guard("SPANGROW_STANDIN_TEST");
  guard.set("kept");
  const std::string entry = "SPANGROW_STANDIN_TEST=" + std::string(32767, 'v');
  errno = 0;
  EXPECT_EQ(_putenv(entry.c_str()), -1);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_STREQ(getenv("SPANGROW_STANDIN_TEST"), "kept");
  EXPECT_EQ(_putenv(entry.substr(0, entry.size() - 1).c_str()), 0);
  EXPECT_EQ(std::string(getenv("SPANGROW_STANDIN_TEST")), std::string(32766, 'v'));
}

}  // namespace
