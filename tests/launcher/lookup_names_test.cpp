// Taking paths apart: base names, cutting a known ending, and the copy that
// stands in for following links.
#include <cstdlib>
#include <string>

#include "diagnostics.h"
#include "support/row_name.h"
#include "unit_support.h"
#include "lookup.h"

namespace {

// Three groups of checks run here, two from tables of rows and one from a plain loop. Results are
// judged as pointers as well as texts: path_base_name must point into its input, cut_suffix must
// change its buffer in place, and resolve_links must give back memory of its own.
struct BaseNameCase {
  const char* name;
  const char* path;
  size_t base_offset;  // where the base name begins inside path
};

class PathBaseName : public testing::TestWithParam<BaseNameCase> {};

TEST_P(PathBaseName, PointsBehindTheLastSeparatorOrDrive) {
  // The comparison is of addresses, so an equal text elsewhere would fail. In "dir/" and "" the
  // expected pointer is the one to the closing null.
  const BaseNameCase& c = GetParam();
  EXPECT_EQ(path_base_name(c.path), c.path + c.base_offset);
}

const BaseNameCase kBaseNames[] = {
    {"drive_and_backslashes", "C:\\dir\\spangrow.exe", 7},
    {"drive_without_separator", "C:spangrow.exe", 2},
    {"slash", "dir/spangrow.exe", 4},
    {"trailing_slash", "dir/", 4},
    {"drive_alone", "C:", 2},
    {"digit_is_no_drive", "1:x", 0},  // 1 is no letter: no drive prefix
    {"lower_case_drive_and_slash", "z:/", 3},
    {"bare_name", "spangrow.exe", 0},
    {"empty", "", 0},
    {"mixed_separators", "/abs/dir\\mixed/name", 15},
    {"backslash", "a\\b", 2},
    {"network_path", "\\\\server\\share\\x.exe", 15},
    {"two_letters_are_no_drive", "ab:c", 0},  // a drive prefix is one letter only
    {"colon_alone_is_no_drive", ":x", 0},
    {"colon_after_the_drive", "C:dir:x", 2},
};
INSTANTIATE_TEST_SUITE_P(Paths, PathBaseName, testing::ValuesIn(kBaseNames), zytest::RowName());

struct CutCase {
  const char* name;
  const char* str;
  const char* pat;
  const char* result;
};

class CutSuffix : public testing::TestWithParam<CutCase> {};

TEST_P(CutSuffix, CutsOnlyAnExactCaseSensitiveEnding) {
  const CutCase& c = GetParam();
  // The added null and "tail" lie in the same buffer, so a write past the text shows up. After
  // cutting ".exe" from "spangrow.exe", c_str() ends at "spangrow" while the tail keeps its place.
  std::string buffer = std::string(c.str) + '\0' + "tail";
  cut_suffix(&buffer[0], c.pat);
  EXPECT_STREQ(buffer.c_str(), c.result);
  // Nothing behind the text's own end is touched.
  EXPECT_EQ(buffer.substr(buffer.size() - 5), std::string("\0tail", 5));
}

const CutCase kCuts[] = {
    {"exact_ending", "spangrow.exe", ".exe", "spangrow"},
    {"other_case_kept", "spangrow.EXE", ".exe", "spangrow.EXE"},
    {"ending_longer_than_the_text", "x", "longer", "x"},
    {"text_one_short_of_the_ending", "exe", ".exe", "exe"},
    {"whole_text", "same", "same", ""},
    {"base_name_as_ending", "dir/spangrow.exe", "spangrow.exe", "dir/"},
    {"only_the_last_ending", "a.exe.exe", ".exe", "a.exe"},
    {"empty_ending", "abc", "", "abc"},
    {"both_empty", "", "", ""},
    {"empty_text", "", "x", ""},
    {"not_at_the_end", "abcx", "b", "abcx"},
};
INSTANTIATE_TEST_SUITE_P(Endings, CutSuffix, testing::ValuesIn(kCuts), zytest::RowName());

TEST(CutSuffixDeathTest, NullArgumentsFailTheRuntimeAssertion) {
  // Each null is passed beside a valid other argument, so the assertion that fires is the one for
  // that parameter.
  char text[] = "text";
  EXPECT_DEATH(cut_suffix(nullptr, ".exe"), "str != NULL.*\\./\\.libs/cv-spangrow.*569");
  EXPECT_DEATH(cut_suffix(text, nullptr), "pat != NULL.*\\./\\.libs/cv-spangrow.*570");
}

TEST(ResolveLinks, ReturnsANewCopyOfThePath) {
  const char* paths[] = {"C:\\dir\\spangrow.exe", "/dir/./x/../spangrow.exe", ""};
  for (const char* path : paths) {
    char* resolved = resolve_links(path);
    // The middle path keeps its "." and ".." parts: the text is copied, not normalised. The copy
    // comes from the heap and belongs to the caller, who frees it.
    EXPECT_NE(resolved, path);
    EXPECT_STREQ(resolved, path);
    free(resolved);
  }
}

}  // namespace
