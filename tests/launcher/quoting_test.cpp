// The quoted vector that _spawnv gets: argument by argument.
#include <string>
#include <vector>

#include "support/row_name.h"
#include "unit_support.h"
#include "quoting.h"

using zytest::visible;

namespace {

// Feeds quote_spawn_args one argument per row, placed between two fixed ones, and checks the text
// of each slot, the closing null and the untouched input. Besides the text, a row states whether
// the slot must be the input pointer itself or a new one.
struct QuoteCase {
  const char* name;
  std::string argument;
  std::string passed_as;
  bool same_text;  // the slot holds the input text itself, not a copy
};

const QuoteCase kQuoteCases[] = {
    {"empty", "", "\"\"", false},
    {"blank_inside", "a b", "\"a b\"", false},
    {"quote_inside", "a\"b", "a\\\"b", false},
    {"backslash_before_quote", "a\\\"b", "a\\\\\\\"b", false},
    {"blank_and_trailing_backslash", "a b\\", "\"a b\\\\\"", false},
    {"backslash_inside", "a\\b", "a\\b", false},
    {"tab_inside", "a\tb", "\"a\tb\"", false},
    {"plain_text", "plain-text_without.any/rewrite:byte", "plain-text_without.any/rewrite:byte",
     true},
    {"trailing_backslash", "a\\", "a\\", false},
    {"two_trailing_backslashes", "a\\\\", "a\\\\", false},
    {"two_backslashes_before_quote", "\\\\\"", "\\\\\\\\\\\"", false},
    {"backslashes_quote_blank_and_trailing_backslashes", "a\\\\\"b c\\\\",
     "\"a\\\\\\\\\\\"b c\\\\\\\\\"", false},
    {"lone_quote", "\"", "\\\"", false},
    {"lone_blank", " ", "\" \"", false},
    {"line_feed_inside", "a\nb", "\"a\nb\"", false},
    {"carriage_return_inside", "a\rb", "\"a\rb\"", false},
    {"control_byte_01", "\x01", "\"\x01\"", false},
    {"control_byte_1f", "\x1f", "\"\x1f\"", false},
    {"backslash_before_blank", "a\\ b", "\"a\\ b\"", false},
    {"high_bytes_and_wildcards", "\x7f\x80\xff*?", "\x7f\x80\xff*?", true},
    {"quoted_text", "\"a b\"", "\"\\\"a b\\\"\"", false},
};

class QuoteSpawnArgs : public ::testing::TestWithParam<QuoteCase> {};

// The row's argument between two others that need quoting too, so that each
// slot is seen to hold its own argument's quoted text, in order.
TEST_P(QuoteSpawnArgs, EachArgumentAsWritten) {
  const QuoteCase& c = GetParam();
  const std::string before = "x y", after = "\"";
  // The casts are needed for the parameter type; the checks at the end show that nothing is
  // written through them.
  std::vector<char*> argv = {const_cast<char*>(before.c_str()),
                             const_cast<char*>(c.argument.c_str()),
                             const_cast<char*>(after.c_str()), nullptr};
  const std::vector<char*> input = argv;

  char** quoted = quote_spawn_args(argv.data());

  ASSERT_NE(quoted, nullptr);
  for (size_t i = 0; i < 3; ++i) ASSERT_NE(quoted[i], nullptr) << "slot " << i;
  EXPECT_EQ(visible(quoted[0]), visible("\"x y\""));
  EXPECT_EQ(visible(quoted[1]), visible(c.passed_as));
  EXPECT_EQ(visible(quoted[2]), visible("\\\""));
  // Whoever frees the result relies on this: a slot equal to its input pointer is not a separate
  // allocation, any other slot is.
  if (c.same_text)
    EXPECT_EQ(quoted[1], argv[1]);
  else
    EXPECT_NE(quoted[1], argv[1]);
  EXPECT_EQ(quoted[3], nullptr);
  // The input vector and its texts stay as they were.
  EXPECT_EQ(argv, input);
  EXPECT_EQ(argv[0], before);
  EXPECT_EQ(argv[1], c.argument);
  EXPECT_EQ(argv[2], after);
}

INSTANTIATE_TEST_SUITE_P(Arguments, QuoteSpawnArgs, ::testing::ValuesIn(kQuoteCases),
                         zytest::RowName());

TEST(QuoteSpawnArgs, EmptyVectorGivesOnlyTheNullSlot) {
  char* argv[] = {nullptr};
  char** quoted = quote_spawn_args(argv);
  ASSERT_NE(quoted, nullptr);
  // Even with nothing to quote the vector is a new one, so it can be freed like any other.
  EXPECT_NE(quoted, argv);
  EXPECT_EQ(quoted[0], nullptr);
}

}  // namespace
