// The quoted vector that _spawnv gets: argument by argument.
#include <string>
#include <vector>

#include "unit_support.h"
#include "quoting.h"

using zytest::visible;

namespace {

struct QuoteCase {
  std::string argument;
  std::string passed_as;
  bool same_text;  // the slot holds the input text itself, not a copy
};

TEST(QuoteSpawnArgs, EachArgumentAsWritten) {
  const QuoteCase cases[] = {
      {"", "\"\"", false},
      {"a b", "\"a b\"", false},
      {"a\"b", "a\\\"b", false},
      {"a\\\"b", "a\\\\\\\"b", false},
      {"a b\\", "\"a b\\\\\"", false},
      {"a\\b", "a\\b", false},
      {"a\tb", "\"a\tb\"", false},
      {"plain-text_without.any/rewrite:byte", "plain-text_without.any/rewrite:byte", true},
      {"a\\", "a\\", false},
      {"a\\\\", "a\\\\", false},
      {"\\\\\"", "\\\\\\\\\\\"", false},
      {"a\\\\\"b c\\\\", "\"a\\\\\\\\\\\"b c\\\\\\\\\"", false},
      {"\"", "\\\"", false},
      {" ", "\" \"", false},
      {"a\nb", "\"a\nb\"", false},
      {"a\rb", "\"a\rb\"", false},
      {"\x01", "\"\x01\"", false},
      {"\x1f", "\"\x1f\"", false},
      {"a\\ b", "\"a\\ b\"", false},
      {"\x7f\x80\xff*?", "\x7f\x80\xff*?", true},
      {"\"a b\"", "\"\\\"a b\\\"\"", false},
  };
  std::vector<char*> argv;
  for (const QuoteCase& c : cases) argv.push_back(const_cast<char*>(c.argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> input = argv;

  char** quoted = quote_spawn_args(argv.data());

  ASSERT_NE(quoted, nullptr);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const QuoteCase& c = cases[i];
    SCOPED_TRACE(visible(c.argument));
    ASSERT_NE(quoted[i], nullptr);
    EXPECT_EQ(visible(quoted[i]), visible(c.passed_as));
    if (c.same_text)
      EXPECT_EQ(quoted[i], argv[i]);
    else
      EXPECT_NE(quoted[i], argv[i]);
  }
  EXPECT_EQ(quoted[std::size(cases)], nullptr);
  // The input vector and its texts stay as they were.
  EXPECT_EQ(argv, input);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(argv[i], cases[i].argument);
}

TEST(QuoteSpawnArgs, EmptyVectorGivesOnlyTheNullSlot) {
  char* argv[] = {nullptr};
  char** quoted = quote_spawn_args(argv);
  ASSERT_NE(quoted, nullptr);
  EXPECT_NE(quoted, argv);
  EXPECT_EQ(quoted[0], nullptr);
}

}  // namespace
