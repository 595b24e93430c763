// Finding the launcher's own executable from argv[0]: the order of the
// candidates (seen in the trace), what passes, and the fatal lines when the
// current directory cannot be read.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "support/row_name.h"
#include "unit_support.h"
#include "lookup.h"
#include "win_runtime.h"

using zytest::current_directory;
using zytest::exactly;
using zytest::message_prefix;
using zytest::ScopedCurrentDir;
using zytest::ScopedVariable;
using zytest::TempDir;
using zytest::StderrCapture;

namespace {

// Runs find_executable and check_executable in a scratch folder and compares their trace on
// stderr, line by line, with one built from the expected candidates. The Lookup fixture lays out
// the files and holds PATH and the current directory; parameterised classes feed it rows, and
// LookupDeepDirectory adds a folder chain too deep for the lookup's buffer. PATH, the current
// directory, errno and debug_enabled belong to the whole process, so tests set them just before
// the call. Fatal endings run as death tests, since the lookup then exits instead of returning.
const char* const kUnset = nullptr;

struct LookupCase {
  const char* name;
  const char* what;
  const char* path_value;  // PATH, or kUnset
  const char* wrapper;     // argv[0]
  // The list serves twice: it gives the trace lines expected after the first one, and found picks
  // the returned path out of it.
  std::vector<const char*> candidates;  // in the order they are tried
  int found;                            // index of the candidate returned, or -1
};

// A folder with executables in known places, the current directory while
// the test runs. In the texts of a case, {1}, {2} and {R} stand for the
// folders first_dir, second_dir and the folder itself; {C} stands for the
// current directory as the runtime reports it, {W} for the wrapper name.
class Lookup : public testing::Test {
 protected:
  // first_dir stays empty, so a candidate in it fails, while second_dir holds the same name with
  // and without .exe. Changing this layout changes which candidate passes in the tables.
  Lookup() : enter_(scratch_.dir()), path_("PATH") {
    scratch_.make_dir("first_dir");
    scratch_.make_file("second_dir/lookup_target.exe");
    scratch_.make_file("second_dir/lookup_target");
    scratch_.make_file("sub/lookup_target.exe");
    scratch_.make_file("cwd_only_prog.exe");
    // Read after enter_ has changed the folder, so that {C} matches what the lookup itself will
    // get from the runtime, spelling included.
    cwd_ = current_directory();
  }
  ~Lookup() override { debug_enabled = 0; }

  // One pass from left to right; inserted text is not expanded again. With wrapper "x.exe",
  // "{2}/{W}" becomes the second_dir path followed by "/x.exe". A letter the switch doesn't know
  // is dropped together with its braces, so a new placeholder needs a case here.
  std::string expand(const std::string& text, const std::string& wrapper) const {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}') {
        switch (text[i + 1]) {
          case '1': out += scratch_.dir() + sep() + "first_dir"; break;
          case '2': out += scratch_.dir() + sep() + "second_dir"; break;
          case 'R': out += scratch_.dir(); break;
          case 'C': out += cwd_; break;
          case 'W': out += wrapper; break;
        }
        // Together with the loop's own step this skips the three characters of the placeholder.
        i += 2;
      } else {
        out += text[i];
      }
    }
    return out;
  }

  // Used inside the folder names only. The "/" in the rows' candidates is the one the lookup puts
  // between folder and name, on Windows too.
  static std::string sep() { return std::string(1, std::filesystem::path::preferred_separator); }

  // Runs one case with the trace on; checks result and trace.
  void run(const LookupCase& c) {
    SCOPED_TRACE(c.what);
    if (c.path_value == kUnset)
      path_.unset();
    else
      path_.set(expand(c.path_value, ""));
    // The name is expanded first because the candidates' {W} stands for its expanded form.
    std::string wrapper = c.wrapper != nullptr ? expand(c.wrapper, "") : "";
    std::vector<std::string> candidates;
    for (const char* candidate : c.candidates) candidates.push_back(expand(candidate, wrapper));

    // The first line names what is looked up, then comes one line per candidate. As the whole text
    // is compared, a candidate tried after the one that passed would fail the test too.
    std::string expected_trace = message_prefix(411) + "(find_executable): " +
                                 text_or_empty(c.wrapper != nullptr ? wrapper.c_str() : nullptr) +
                                 "\n";
    for (const std::string& candidate : candidates)
      expected_trace += message_prefix(366) + "(check_executable): " + candidate + "\n";

    debug_enabled = 1;
    StderrCapture capture;
    // A null name is handed on as null, not as the empty text held in wrapper, so the null and
    // empty rows stay two different inputs.
    char* found = find_executable(c.wrapper != nullptr ? wrapper.c_str() : nullptr);
    std::string trace = capture.finish();
    debug_enabled = 0;

    EXPECT_EQ(trace, expected_trace);
    if (c.found < 0) {
      EXPECT_EQ(found, nullptr) << found;
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(std::string(found), candidates[static_cast<size_t>(c.found)]);
      // For an absolute name the result has the same text as the argument, so only the address
      // shows that it is a copy. It has to be one, because the caller frees it.
      EXPECT_NE(found, wrapper.c_str());
    }
    free(found);
  }

  // The order of these members matters: enter_ is built from the existing folder, and members are
  // destroyed in reverse, so enter_ and path_ are gone before scratch_ is.
  TempDir scratch_{TempDir::NamedAfterTest()};
  ScopedCurrentDir enter_;
  ScopedVariable path_;
  std::string cwd_;
};

// Each row run with the trace on: the candidates tried, in their order, and
// the one returned.
class LookupOrder : public Lookup, public testing::WithParamInterface<LookupCase> {};

TEST_P(LookupOrder, TriesTheCandidatesInOrder) { run(GetParam()); }

// A name that counts as absolute is tried as it stands first. After that a "/" anywhere in the
// name decides: with one, PATH is skipped and the current directory follows at once; without one,
// the PATH elements come in between. So "C:lookup_missing.exe" gives the name itself, first_dir,
// then the current directory.
const LookupCase kAbsoluteAndRelativeNames[] = {
    {"absolute_name",
     "absolute name of an executable: a copy of it",
     "{1};{2}",
     "{2}/lookup_target.exe",
     {"{W}"},
     0},
    {"absolute_name_of_nothing",
     "absolute name of nothing, with a slash: then only the current directory",
     "{1};{2}",
     "{1}/lookup_target.exe",
     {"{W}", "{C}/{W}"},
     -1},
    {"absolute_name_with_backslashes",
     "absolute name with backslashes only: searched like a bare name",
     "{1};{2}",
     "\\no_such_dir\\lookup_target.exe",
     {"{W}", "{1}/{W}", "{2}/{W}", "{C}/{W}"},
     -1},
    {"drive_letter_without_separator",
     "drive letter without separator counts as absolute",
     "{1}",
     "C:lookup_missing.exe",
     {"{W}", "{1}/{W}", "{C}/{W}"},
     -1},
    {"relative_name_with_a_slash",
     "relative name with a slash: never searched on PATH",
     "{2}",
     "sub/lookup_target.exe",
     {"{C}/{W}"},
     0},
    {"dot_slash_name", "dot-slash name", "{2}", "./cwd_only_prog.exe", {"{C}/{W}"}, 0},
    {"relative_name_of_nothing",
     "relative name with a slash that names nothing",
     "{2}",
     "sub/cwd_only_prog.exe",
     {"{C}/{W}"},
     -1},
};
INSTANTIATE_TEST_SUITE_P(AbsoluteAndRelativeNames, LookupOrder,
                         testing::ValuesIn(kAbsoluteAndRelativeNames), zytest::RowName());

// Each ";" ends an element, and text after the last one counts only if there is some. "{1};;" is
// therefore first_dir and one empty element; the current directory shows up twice, once for the
// empty element and once as the last step. Rows that find their file end their list there.
const LookupCase kBareNames[] = {
    {"every_element_in_order",
     "every element in order until one passes",
     "{1};{R}/missing_dir;{2}",
     "lookup_target.exe",
     {"{1}/{W}", "{R}/missing_dir/{W}", "{2}/{W}"},
     2},
    {"current_directory_last",
     "not on PATH: the current directory last",
     "{1};{2}",
     "cwd_only_prog.exe",
     {"{1}/{W}", "{2}/{W}", "{C}/{W}"},
     2},
    {"empty_element",
     "an empty element is the current directory at that place",
     "{1};;{2}",
     "cwd_only_prog.exe",
     {"{1}/{W}", "{C}/{W}"},
     1},
    {"empty_first_element",
     "empty first element: current directory tried twice",
     ";{1};",
     "nowhere_prog.exe",
     {"{C}/{W}", "{1}/{W}", "{C}/{W}"},
     -1},
    {"separators_at_the_end",
     "a ; at the very end adds no element, ;; does",
     "{1};;",
     "nowhere_prog.exe",
     {"{1}/{W}", "{C}/{W}", "{C}/{W}"},
     -1},
    {"path_of_one_separator", "PATH of one ;", ";", "nowhere_prog.exe", {"{C}/{W}", "{C}/{W}"}, -1},
    {"path_unset", "PATH unset: only the last step", kUnset, "nowhere_prog.exe", {"{C}/{W}"}, -1},
    {"element_as_written",
     "element used as written, separator and all",
     "{2}/",
     "lookup_target.exe",
     {"{2}//{W}"},
     0},
    {"name_without_exe",
     "a name without .exe is not extended",
     "{2}",
     "lookup_target",
     {"{2}/{W}", "{C}/{W}"},
     -1},
};
INSTANTIATE_TEST_SUITE_P(BareNamesWalkPathInOrder, LookupOrder, testing::ValuesIn(kBareNames),
                         zytest::RowName());

// PATH holds a usable folder, yet the trace must consist of the opening line alone.
const LookupCase kNoName[] = {
    {"null", "null", "{2}", nullptr, {}, -1},
    {"empty", "empty", "{2}", "", {}, -1},
};
INSTANTIATE_TEST_SUITE_P(NullOrEmptyNameTriesNothing, LookupOrder, testing::ValuesIn(kNoName),
                         zytest::RowName());

TEST_F(Lookup, PathSetButEmptyLeavesOnlyTheLastStep) {
  // Has its own test because _putenv with an empty value removes the variable, so the state can't
  // be reached by the usual way of setting it.
  if (!zytest::set_empty_variable("PATH"))
    GTEST_SKIP() << "this runtime cannot hold a variable that is set but empty";
  // Makes sure this is not the unset case, which the table covers already.
  ASSERT_NE(getenv("PATH"), nullptr);
  std::string wrapper = "cwd_only_prog.exe";
  debug_enabled = 1;
  StderrCapture capture;
  char* found = find_executable(wrapper.c_str());
  std::string trace = capture.finish();
  debug_enabled = 0;
  std::string candidate = cwd_ + "/" + wrapper;
  EXPECT_EQ(trace, message_prefix(411) + "(find_executable): " + wrapper + "\n" +
                       message_prefix(366) + "(check_executable): " + candidate + "\n");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(std::string(found), candidate);
  free(found);
}

struct CheckCase {
  const char* name;
  const char* path;  // relative to the folder, or null
  // The trace writes a null path as "(null)" and an empty one as "(empty)", so this can differ
  // from path.
  const char* shown;
  int result;
};

// The rows' relative paths work because the base fixture has made its folder the current
// directory.
class CheckExecutable : public Lookup, public testing::WithParamInterface<CheckCase> {};

TEST_P(CheckExecutable, NeedsTheProgramEnding) {
  const CheckCase& c = GetParam();
  debug_enabled = 1;
  StderrCapture capture;
  int result = check_executable(c.path);
  std::string trace = capture.finish();
  debug_enabled = 0;
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(trace, message_prefix(366) + "(check_executable): " + c.shown + "\n");
}

// Both conditions are needed for a 1: lookup_target exists but lacks the ending, and
// missing_target.exe has the ending but doesn't exist.
const CheckCase kChecks[] = {
    {"null", nullptr, "(null)", 0},
    {"empty", "", "(empty)", 0},
    {"program_ending", "second_dir/lookup_target.exe", "second_dir/lookup_target.exe", 1},
    {"no_program_ending", "second_dir/lookup_target", "second_dir/lookup_target", 0},
    {"missing_program", "second_dir/missing_target.exe", "second_dir/missing_target.exe", 0},
};
INSTANTIATE_TEST_SUITE_P(Paths, CheckExecutable, testing::ValuesIn(kChecks), zytest::RowName());

// The current directory is longer than the 260 bytes that the lookup reads
// it into. The chain of folders is entered inside the child process only.
class LookupDeepDirectory : public Lookup {
 protected:
  LookupDeepDirectory() : chain_(zytest::make_deep_chain(300)) {}
  // Runs before the base class's destructor, so the chain is removed while the scratch folder
  // around it is still there.
  ~LookupDeepDirectory() override { zytest::remove_chain(chain_); }

  // The message text for errno that the runtime leaves when _getcwd fails
  // there, right after a candidate's failed status query or without one.
  // (Wine's runtime fails without setting errno, so the text there is that
  // of the earlier failure; a runtime that sets errno gives ERANGE's.)
  std::string getcwd_failure_text(bool after_failed_candidate) {
    // This runs in the test process when the expected text is built, so the chain is entered here
    // as well and has to be left again before returning.
    zytest::enter_chain(chain_);
    // A known starting value is needed, as the failing call may leave errno alone.
    // find_from_deep_directory clears it in the same way, which keeps both texts comparable.
    errno = 0;
    if (after_failed_candidate) {
      struct _stat64 status;
      EXPECT_NE(_stat64("no_such_candidate.exe", &status), 0);
    }
    char buffer[260];
    bool failed = _getcwd(buffer, sizeof buffer) == nullptr;
    // Copied before the directory changes below, which may alter errno and the buffer behind
    // strerror.
    std::string text = strerror(errno);
    // Climbs one level per folder of the chain, back to where it started.
    for (size_t i = 0; i < chain_.size(); ++i) std::filesystem::current_path("..");
    EXPECT_TRUE(failed) << "a current directory of more than 260 bytes was read";
    return text;
  }

  std::string fatal_line(int line, bool after_failed_candidate) {
    return message_prefix(line) + "FATAL: getcwd failed: " +
           getcwd_failure_text(after_failed_candidate) + ".\n";
  }

  // argv[0] looked up from inside the chain, with errno cleared first.
  void find_from_deep_directory(const char* wrapper) {
    zytest::enter_chain(chain_);
    errno = 0;
    char* found = find_executable(wrapper);
    fprintf(stderr, "lookup went on: %s\n", text_or_null(found));
    exit(0);
  }

  std::vector<std::string> chain_;
};

using LookupDeepDirectoryDeathTest = LookupDeepDirectory;

// The flag says whether a failed status query comes before the directory is read.
// "sub/lookup_target.exe" has a slash and goes straight to the last step, so false; the bare name
// first fails in first_dir, so true; with PATH unset nothing comes before it, so false again.
TEST_F(LookupDeepDirectoryDeathTest, LastStepFailsWithLine491) {
  path_.set(expand("{1}", ""));
  EXPECT_EXIT(find_from_deep_directory("sub/lookup_target.exe"), testing::ExitedWithCode(1),
              exactly(fatal_line(491, false)));
  EXPECT_EXIT(find_from_deep_directory("nowhere_prog.exe"), testing::ExitedWithCode(1),
              exactly(fatal_line(491, true)));
  path_.unset();
  EXPECT_EXIT(find_from_deep_directory("nowhere_prog.exe"), testing::ExitedWithCode(1),
              exactly(fatal_line(491, false)));
}

// In both values the empty element stands before second_dir, so the lookup ends there although the
// next element holds the program. In the second value first_dir's candidate has failed by then,
// hence true.
TEST_F(LookupDeepDirectoryDeathTest, EmptyPathElementFailsWithLine465) {
  path_.set(expand(";{2}", ""));
  EXPECT_EXIT(find_from_deep_directory("lookup_target.exe"), testing::ExitedWithCode(1),
              exactly(fatal_line(465, false)));
  path_.set(expand("{1};;{2}", ""));
  EXPECT_EXIT(find_from_deep_directory("lookup_target.exe"), testing::ExitedWithCode(1),
              exactly(fatal_line(465, true)));
}

// The same deep directory does no harm if it is never asked for: the absolute name passes as the
// first candidate, and the bare name passes in second_dir before the last step is reached.
TEST_F(LookupDeepDirectoryDeathTest, DirectoryIsNotReadWhenAnEarlierCandidatePasses) {
  path_.set(expand("{1};{2};", ""));
  std::string absolute = expand("{2}/lookup_target.exe", "");
  EXPECT_EXIT(find_from_deep_directory(absolute.c_str()), testing::ExitedWithCode(0),
              exactly("lookup went on: " + absolute + "\n"));
  std::string on_path = expand("{2}/lookup_target.exe", "");
  EXPECT_EXIT(find_from_deep_directory("lookup_target.exe"), testing::ExitedWithCode(0),
              exactly("lookup went on: " + on_path + "\n"));
}

}  // namespace
