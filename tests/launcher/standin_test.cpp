// Behaviour of the native stand-in where it cannot be compared with Wine:
// Wine's runtime splits the program name like the other arguments, while
// the published rule (which the stand-in follows) knows no backslash
// escapes there.
#include <string>
#include <vector>

#include "unit_support.h"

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

}  // namespace
