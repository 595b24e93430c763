// Taking paths apart: base names, cutting a known ending, and the copy that
// stands in for following links.
#include <cstdlib>
#include <string>

#include "diagnostics.h"
#include "unit_support.h"
#include "lookup.h"

namespace {

struct BaseNameCase {
  const char* path;
  size_t base_offset;  // where the base name begins inside path
};

TEST(PathBaseName, PointsBehindTheLastSeparatorOrDrive) {
  const BaseNameCase cases[] = {
      {"C:\\dir\\spangrow.exe", 7},
      {"C:spangrow.exe", 2},
      {"dir/spangrow.exe", 4},
      {"dir/", 4},
      {"C:", 2},
      {"1:x", 0},  // 1 is no letter: no drive prefix
      {"z:/", 3},
      {"spangrow.exe", 0},
      {"", 0},
      {"/abs/dir\\mixed/name", 15},
      {"a\\b", 2},
      {"\\\\server\\share\\x.exe", 15},
      {"ab:c", 0},  // a drive prefix is one letter only
      {":x", 0},
      {"C:dir:x", 2},
  };
  for (const BaseNameCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(path_base_name(c.path), c.path + c.base_offset);
  }
}

struct CutCase {
  const char* str;
  const char* pat;
  const char* result;
};

TEST(CutSuffix, CutsOnlyAnExactCaseSensitiveEnding) {
  const CutCase cases[] = {
      {"spangrow.exe", ".exe", "spangrow"},
      {"spangrow.EXE", ".exe", "spangrow.EXE"},
      {"x", "longer", "x"},
      {"exe", ".exe", "exe"},
      {"same", "same", ""},
      {"dir/spangrow.exe", "spangrow.exe", "dir/"},
      {"a.exe.exe", ".exe", "a.exe"},
      {"abc", "", "abc"},
      {"", "", ""},
      {"", "x", ""},
      {"abcx", "b", "abcx"},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(std::string(c.str) + " - " + c.pat);
    std::string buffer = std::string(c.str) + '\0' + "tail";
    cut_suffix(&buffer[0], c.pat);
    EXPECT_STREQ(buffer.c_str(), c.result);
    // Nothing behind the text's own end is touched.
    EXPECT_EQ(buffer.substr(buffer.size() - 5), std::string("\0tail", 5));
  }
}

TEST(CutSuffixDeathTest, NullArgumentsFailTheRuntimeAssertion) {
  char text[] = "text";
  EXPECT_DEATH(cut_suffix(nullptr, ".exe"), "str != NULL.*\\./\\.libs/cv-spangrow.*569");
  EXPECT_DEATH(cut_suffix(text, nullptr), "pat != NULL.*\\./\\.libs/cv-spangrow.*570");
}

TEST(ResolveLinks, ReturnsANewCopyOfThePath) {
  const char* paths[] = {"C:\\dir\\spangrow.exe", "/dir/./x/../spangrow.exe", ""};
  for (const char* path : paths) {
    char* resolved = resolve_links(path);
    EXPECT_NE(resolved, path);
    EXPECT_STREQ(resolved, path);
    free(resolved);
  }
}

}  // namespace
