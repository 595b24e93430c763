// Message forms of the launcher's diagnostics and its memory helpers.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "diagnostics.h"
#include "support/row_name.h"
#include "unit_support.h"

using zytest::exactly;
using zytest::message_prefix;
using zytest::StderrCapture;

namespace {

// Puts the two globals back after a test that changes them.
class Diagnostics : public testing::Test {
 protected:
  // Runs after a failed assertion too, so a changed name or trace flag never reaches the next
  // test.
  ~Diagnostics() override {
    program_name = saved_name_;
    debug_enabled = saved_debug_;
  }

 private:
  // Both values are read while the fixture is built, before the test body can change them.
  const char* saved_name_ = program_name;
  int saved_debug_ = debug_enabled;
};

// Holds in any test order only because tests that change these globals use the fixture that
// restores them.
TEST_F(Diagnostics, StartsWithTheWrapperNameAndTraceOff) {
  EXPECT_STREQ(program_name, "corvant-wrapper");
  EXPECT_EQ(debug_enabled, 0);
}

struct SubstituteCase {
  const char* name;
  const char* text;
  const char* or_null;
  const char* or_empty;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the one from Diagnostics.
class PrintableText : public Diagnostics, public testing::WithParamInterface<SubstituteCase> {};

TEST_P(PrintableText, NullAndEmptyTextsBecomePrintable) {
  const SubstituteCase& c = GetParam();
  EXPECT_STREQ(text_or_null(c.text), c.or_null);
  EXPECT_STREQ(text_or_empty(c.text), c.or_empty);
}

// Null becomes "(null)" in both functions, while an empty text is replaced only by text_or_empty.
// A text that already reads "(null)" passes through like any other.
const SubstituteCase kSubstitutes[] = {
    {"null", nullptr, "(null)", "(null)"},
    {"empty", "", "", "(empty)"},
    {"plain", "x", "x", "x"},
    {"null_in_words", "(null)", "(null)", "(null)"},
};
INSTANTIATE_TEST_SUITE_P(Texts, PrintableText, testing::ValuesIn(kSubstitutes), zytest::RowName());

// EXPECT_EQ on two char pointers compares addresses, so this shows that the same pointer comes
// back. The empty text is tried with text_or_null alone, since text_or_empty replaces it.
TEST_F(Diagnostics, ARealTextIsPassedThroughItselfNeverCopied) {
  const char* text = "abc";
  EXPECT_EQ(text_or_null(text), text);
  EXPECT_EQ(text_or_empty(text), text);
  const char* empty = "";
  EXPECT_EQ(text_or_null(empty), empty);
}

// Null gives null, not an empty copy. Any other text gets a block that the caller owns and
// releases with free; control bytes and bytes above 0x7f are kept.
TEST_F(Diagnostics, DupStringCopiesIntoANewBlock) {
  EXPECT_EQ(dup_string(nullptr), nullptr);
  const char* texts[] = {"", "a", "a longer text with\tbytes\x01\x7f\xff"};
  for (const char* text : texts) {
    char* copy = dup_string(text);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, text);
    EXPECT_STREQ(copy, text);
    free(copy);
  }
}

TEST_F(Diagnostics, TraceIsSilentWhileOff) {
  debug_enabled = 0;
  StderrCapture capture;
  debug_log(LAUNCHER_SOURCE, 227, "corvant wrapper (Ostrel corvant) 2.4\n");
  debug_log(LAUNCHER_SOURCE, 309, "(main) newargz[%d]: %s\n", 0, "x");
  EXPECT_EQ(capture.finish(), "");
}

TEST_F(Diagnostics, TraceLineIsPrefixAndMessageOnly) {
  debug_enabled = 1;
  StderrCapture capture;
  debug_log(LAUNCHER_SOURCE, 309, "(main) newargz[%d]: %s\n", 2, "arg");
  debug_log(LAUNCHER_SOURCE, 7, "no line end");
  debug_log(LAUNCHER_SOURCE, 8, "\n");
  EXPECT_EQ(capture.finish(), message_prefix(309) + "(main) newargz[2]: arg\n" +
                                  message_prefix(7) + "no line end" + message_prefix(8) + "\n");
}

TEST_F(Diagnostics, EveryLineBeginsWithTheProgramName) {
  debug_enabled = 1;
  const char* names[] = {"spangrow.exe", ""};
  for (const char* name : names) {
    program_name = name;
    StderrCapture capture;
    debug_log("src", 42, "m\n");
    EXPECT_EQ(capture.finish(), std::string(name) + ":src:42: m\n");
  }
}

// report_error_core takes a va_list, so this wrapper lets a test pass plain arguments. It ends the
// process, so control does not come back here.
[[noreturn]] void report_with(int status, const char* severity, const char* format, ...) {
  va_list args;
  va_start(args, format);
  report_error_core(status, LAUNCHER_SOURCE, 99, severity, format, args);
}

// Writes to stderr because that is the stream a death test matches.
void announce_exit_processing() { fputs("exit processing ran\n", stderr); }

using DiagnosticsDeathTest = Diagnostics;

// EXPECT_EXIT runs the call in a child process, so the exit does not end the test program. Callers
// pass the message without an ending; the period and the line end are added to it.
TEST_F(DiagnosticsDeathTest, FatalLineEndsInPeriodAndStatusOne) {
  EXPECT_EXIT(die(LAUNCHER_SOURCE, 233, "couldn't find %s", "spangrow"),
              testing::ExitedWithCode(1),
              exactly(message_prefix(233) + "FATAL: couldn't find spangrow.\n"));
  EXPECT_EXIT(die(LAUNCHER_SOURCE, 217, "unrecognized %s option: '%s'", "--cv-", "--cv-x"),
              testing::ExitedWithCode(1),
              exactly(message_prefix(217) + "FATAL: unrecognized --cv- option: '--cv-x'.\n"));
}

TEST_F(DiagnosticsDeathTest, FatalLineIsPrintedWithTraceOffOrOn) {
  for (int debug : {0, 1}) {
    debug_enabled = debug;
    EXPECT_EXIT(die(LAUNCHER_SOURCE, 1, "m"), testing::ExitedWithCode(1),
                exactly(message_prefix(1) + "FATAL: m.\n"));
  }
}

// The prefix is spelled out here because the name before the first colon is empty; the blank
// before the empty argument stays too.
TEST_F(DiagnosticsDeathTest, FatalLineWithEmptyProgramNameBeginsWithColon) {
  program_name = "";
  EXPECT_EXIT(die(LAUNCHER_SOURCE, 233, "couldn't find %s", ""), testing::ExitedWithCode(1),
              exactly(":./.libs/cv-spangrow:233: FATAL: couldn't find .\n"));
}

// The severity is only a word in the line: a "WARNING" ends the process as well, with the status
// given.
TEST_F(DiagnosticsDeathTest, ReportUsesStatusAndSeverityGiven) {
  EXPECT_EXIT(report_with(7, "WARNING", "%d %s", 5, "x"), testing::ExitedWithCode(7),
              exactly(message_prefix(99) + "WARNING: 5 x.\n"));
}

// The handler is registered inside the statement, so only the child has it. It would not run after
// _exit or abort, and its text must come after the fatal line.
TEST_F(DiagnosticsDeathTest, FatalEndGoesThroughNormalExitProcessing) {
  EXPECT_EXIT(
      {
        atexit(announce_exit_processing);
        die(LAUNCHER_SOURCE, 3, "m");
      },
      testing::ExitedWithCode(1), exactly(message_prefix(3) + "FATAL: m.\nexit processing ran\n"));
}

// The first size is the largest a 64-bit count can hold, the second is 2^62 bytes; neither can be
// met, and both must end in the same message.
TEST_F(DiagnosticsDeathTest, ExhaustedMemoryIsFatalLine332) {
  EXPECT_EXIT(alloc_or_die(~0ULL), testing::ExitedWithCode(1),
              exactly(message_prefix(332) + "FATAL: memory exhausted.\n"));
  EXPECT_EXIT(alloc_or_die(1ULL << 62), testing::ExitedWithCode(1),
              exactly(message_prefix(332) + "FATAL: memory exhausted.\n"));
}

}  // namespace
