// The launcher seen from outside: it is started with all kinds of argv[0],
// options and environments beside a child in .libs that reports what it got.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "launch_fixture.h"
#include "launcher_config.h"
#include "support/row_name.h"
#include "launcher_platform.h"

namespace zytest {
namespace {

using Lines = std::vector<std::string>;

std::string as_stream(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return zytest::as_text_stream(text);
}

Lines err_lines(const LaunchOutcome& run) { return split_lines(run.proc.err, zytest::text_line_end()); }

// The line tags of the launcher's messages, in order.
std::vector<int> tags_of(const Lines& lines) {
  std::vector<int> tags;
  for (const std::string& line : lines) {
    const size_t source = line.find(":./.libs/cv-spangrow:");
    tags.push_back(source == std::string::npos ? -1 : std::atoi(line.c_str() + source + 21));
  }
  return tags;
}

const std::string old_path = "/nowhere/one;/nowhere/two";

TEST(LauncherTrace, AbsoluteStartTracesEveryStepInOrder) {
  LaunchFixture f;
  const std::string self = f.add_launcher();
  f.add_child();
  const LaunchOutcome run = f.run(self, {self, "--cv-debug", "one", "two words"},
                        {{{"PATH", old_path}}, {}, "", 0});
  ASSERT_TRUE(run.proc.started);
  EXPECT_EQ(run.proc.status, 0);
  EXPECT_EQ(run.proc.out, "");

  std::string exe_set = SPANGROW_EXE_DIRS_VALUE + old_path;
  const std::string child_path = expected_child_path(&old_path);
  const std::string started = f.dir() + "/.libs/spangrow.exe";
  // Each line: the prefix with its line tag, then the text. The three are
  // checked apart, so that a wrong tag and a wrong text each fail alone.
  struct Traced {
    int tag;
    std::string text;
  };
  const std::vector<Traced> expected = {
      {227, "corvant wrapper (Ostrel corvant) 2.4"},
      {228, "(main) argv[0]: " + self},
      {229, "(main) program_name: spangrow.exe"},
      {411, "(find_executable): " + self},
      {366, "(check_executable): " + self},
      {234, "(main) found exe (before symlink chase) at: " + self},
      {239, "(main) found exe (after symlink chase) at: " + self},
      {262, "(main) corvant target name: spangrow.exe"},
      {634, "(cv_setenv) setting 'BIN_SH' to 'xpg4'"},
      {634, "(cv_setenv) setting 'DUALCASE' to '1'"},
      {684, "(cv_update_exe_path) modifying 'PATH' by prepending '" SPANGROW_EXE_DIRS_VALUE "'"},
      {634, "(cv_setenv) setting 'PATH' to '" + exe_set + "'"},
      {705, "(cv_update_lib_path) modifying 'PATH' by prepending '" SPANGROW_LIB_DIRS_VALUE "'"},
      {634, "(cv_setenv) setting 'PATH' to '" + child_path + "'"},
      {305, "(main) cv_argv_zero: " + started},
      {309, "(main) newargz[0]: " + started},
      {309, "(main) newargz[1]: one"},
      {309, "(main) newargz[2]: two words"},
  };
  const Lines lines = err_lines(run);
  const std::string end = zytest::text_line_end();
  ASSERT_GE(run.proc.err.size(), end.size());
  EXPECT_EQ(run.proc.err.substr(run.proc.err.size() - end.size()), end) << "the last line is not ended";
  std::vector<int> tags;
  Lines texts;
  for (const std::string& line : lines) {
    tags.push_back(tags_of({line}).front());
    const std::string prefix = tag("spangrow.exe", tags.back());
    const bool prefixed = line.compare(0, prefix.size(), prefix) == 0;
    EXPECT_TRUE(prefixed) << "not behind the launcher's prefix: " << line;
    texts.push_back(prefixed ? line.substr(prefix.size()) : line);
  }
  std::vector<int> expected_tags;
  Lines expected_texts;
  for (const Traced& t : expected) {
    expected_tags.push_back(t.tag);
    expected_texts.push_back(t.text);
  }
  EXPECT_EQ(tags, expected_tags);
  EXPECT_EQ(texts, expected_texts);

  ASSERT_TRUE(run.report.present);
  EXPECT_EQ(run.report.argv, (Lines{started, "one", "two words"}));
  EXPECT_EQ(run.report.env.at("PATH"), child_path);
}

TEST(LauncherTrace, OffWithoutTheOption) {
  LaunchFixture f;
  const std::string self = f.add_launcher();
  f.add_child();
  const LaunchOutcome run = f.run(self, {self, "one"});
  EXPECT_EQ(run.proc.status, 0);
  EXPECT_EQ(run.proc.err, "");
  ASSERT_TRUE(run.report.present);
  EXPECT_EQ(run.report.argv, (Lines{f.dir() + "/.libs/spangrow.exe", "one"}));
}

class LauncherStatus : public ::testing::TestWithParam<int> {};

TEST_P(LauncherStatus, IsTheTargetsStatus) {
  LaunchFixture f;
  const std::string self = f.add_launcher();
  f.add_child();
  const LaunchOutcome run = f.run(self, {self}, {{}, {}, "", GetParam()});
  ASSERT_TRUE(run.report.present);
  EXPECT_EQ(run.proc.status, GetParam());
  EXPECT_EQ(run.proc.err, "");
}

INSTANTIATE_TEST_SUITE_P(Statuses, LauncherStatus, ::testing::Values(0, 1, 2, 100, 127),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return "Exit" + std::to_string(p.param);
                         });

TEST(LauncherMissingProgram, Ends127InSilence) {
  LaunchFixture f;
  const std::string self = f.add_launcher();
  f.make_dir(".libs");
  const LaunchOutcome run = f.run(self, {self, "arg"});
  ASSERT_TRUE(run.proc.started);
  EXPECT_EQ(run.proc.status, 127);
  EXPECT_EQ(run.proc.out, "");
  EXPECT_EQ(run.proc.err, "");
}

TEST(LauncherMissingProgram, TracesTheReasonLast) {
  LaunchFixture f;
  const std::string self = f.add_launcher();
  f.make_dir(".libs");
  const LaunchOutcome run = f.run(self, {self, "arg", "--cv-debug"});
  EXPECT_EQ(run.proc.status, 127);
  const Lines lines = err_lines(run);
  ASSERT_GE(lines.size(), 3u);
  const std::string started = f.dir() + "/.libs/spangrow.exe";
  EXPECT_EQ(lines[lines.size() - 3], tag("spangrow.exe", 309) + "(main) newargz[0]: " + started);
  EXPECT_EQ(lines[lines.size() - 2], tag("spangrow.exe", 309) + "(main) newargz[1]: arg");
  EXPECT_EQ(lines.back(), tag("spangrow.exe", 319) + "(main) failed to launch target \"" + started +
                              "\": " + std::strerror(ENOENT));
}

// Every argument that begins with --cv- and is neither option stops the run
// before anything else happens, however early --cv-debug or --cv-dump-script
// would have come.
struct BadOption {
  const char* name;
  Lines args;
  std::string named;
};

void PrintTo(const BadOption& c, std::ostream* os) { *os << "rejects " << c.named; }

class LauncherBadOption : public ::testing::TestWithParam<BadOption> {};

TEST_P(LauncherBadOption, IsFatal) {
  LaunchFixture f;
  const std::string self = f.add_launcher();
  f.add_child();
  Lines argv = {self};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  const LaunchOutcome run = f.run(self, argv);
  EXPECT_EQ(run.proc.status, 1);
  EXPECT_EQ(run.proc.out, "");
  EXPECT_EQ(run.proc.err, as_stream({tag("spangrow.exe", 217) + "FATAL: unrecognized --cv- option: '" +
                                     GetParam().named + "'."}));
  EXPECT_FALSE(run.report.present);
}

INSTANTIATE_TEST_SUITE_P(
    Options, LauncherBadOption,
    ::testing::Values(BadOption{"PrefixAlone", {"--cv-"}, "--cv-"},
                      BadOption{"Help", {"--cv-help"}, "--cv-help"},
                      BadOption{"DebugWithATail", {"--cv-debugx"}, "--cv-debugx"},
                      BadOption{"DebugInCapitals", {"--cv-Debug"}, "--cv-Debug"},
                      BadOption{"UnknownAmongKnownOnes",
                                {"--cv-debug", "plain", "--cv-bogus", "--cv-dump-script"},
                                "--cv-bogus"},
                      BadOption{"DumpScriptWithATail", {"--cv-dump-scripts"}, "--cv-dump-scripts"}),
    RowName());

TEST(LauncherOptions, DebugGivenTwiceIsRemovedBothTimes) {
  LaunchFixture f;
  const std::string self = f.add_launcher();
  f.add_child();
  const LaunchOutcome run = f.run(self, {self, "--cv-debug", "x", "--cv-debug", "y"});
  ASSERT_TRUE(run.report.present);
  EXPECT_EQ(run.report.argv, (Lines{f.dir() + "/.libs/spangrow.exe", "x", "y"}));
  const std::vector<int> tags = tags_of(err_lines(run));
  EXPECT_EQ(std::count(tags.begin(), tags.end(), 227), 1);
  EXPECT_EQ(std::count(tags.begin(), tags.end(), 309), 3);
}

// Starts the launcher with `passed` behind its own path; the program must
// get exactly those arguments behind its own path.
void expect_passed_on_unchanged(const Lines& passed) {
  LaunchFixture f;
  const std::string self = f.add_launcher();
  f.add_child();
  Lines argv = {self};
  argv.insert(argv.end(), passed.begin(), passed.end());
  const LaunchOutcome run = f.run(self, argv);
  EXPECT_EQ(run.proc.status, 0);
  ASSERT_TRUE(run.report.present);
  Lines expected = {f.dir() + "/.libs/spangrow.exe"};
  expected.insert(expected.end(), passed.begin(), passed.end());
  EXPECT_EQ(run.report.argv, expected);
}

TEST(LauncherOptions, LookalikesOfOptionsPassOn) {
  expect_passed_on_unchanged({"-cv-debug", "--cv", "---cv-debug", " --cv-debug", "x--cv-dump-script"});
}

// Whatever the command-line split of the platform, the program gets each
// argument back as it was given.
TEST(LauncherArguments, ReachTheProgramUnchanged) {
  expect_passed_on_unchanged({"two words", "a\"b", "a\\\"b", "tail\\", "a\\b\\c", "", "tab\tin",
                              "end blank\\", "\"", "*.none"});
}

// Wildcard arguments reach the program as the launcher's main got them:
// expanded by the runtime where it does so, each file name one argument
// (a name with a blank included), a pattern that matches nothing as written.
TEST(LauncherArguments, WildcardsPassOnAsTheRuntimeGaveThem) {
  LaunchFixture f;
  const std::string self = f.add_launcher();
  f.add_child();
  for (const char* name : {"wild_one.dat", "wild_two.log", "wild_x1.lst", "wild x2.lst"})
    write_file(f.path(name), "");
  const Lines patterns = {"first", "*.dat", "wild_?wo.log", "*.none", "wild*.lst"};
  Lines argv = {self};
  argv.insert(argv.end(), patterns.begin(), patterns.end());
  const LaunchOutcome run = f.run(self, argv);
  EXPECT_EQ(run.proc.status, 0) << run.proc.err;
  ASSERT_TRUE(run.report.present);
  Lines expected = {f.dir() + "/.libs/spangrow.exe"};
  if (runtime_expands_wildcards()) {
    // The runtime lists a pattern's matches in directory order: the last
    // pattern's two are compared sorted.
    expected.insert(expected.end(),
                    {"first", "wild_one.dat", "wild_two.log", "*.none", "wild x2.lst", "wild_x1.lst"});
  } else {
    expected.insert(expected.end(), patterns.begin(), patterns.end());
  }
  Lines received = run.report.argv;
  if (runtime_expands_wildcards() && received.size() == expected.size())
    std::sort(received.end() - 2, received.end());
  EXPECT_EQ(received, expected);
}

// Slot 0 carries the launcher's own name (made to end in .exe); the file
// started is always the real program's.
struct Name {
  std::string launcher;
  std::string slot0;
};

void PrintTo(const Name& c, std::ostream* os) { *os << c.launcher; }

class LauncherName : public ::testing::TestWithParam<Name> {};

TEST_P(LauncherName, ShowsOnlyInSlotZero) {
  LaunchFixture f;
  const std::string self = f.add_launcher(GetParam().launcher);
  f.add_child();
  const LaunchOutcome run = f.run(self, {self, "--cv-debug"});
  EXPECT_EQ(run.proc.status, 0);
  ASSERT_TRUE(run.report.present) << run.proc.err;
  EXPECT_EQ(run.report.argv, (Lines{f.dir() + "/.libs/" + GetParam().slot0}));
  const Lines lines = err_lines(run);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2],
            tag(GetParam().launcher, 305) + "(main) cv_argv_zero: " + f.dir() + "/.libs/spangrow.exe");
}

INSTANTIATE_TEST_SUITE_P(Copies, LauncherName,
                         ::testing::Values(Name{"spangrow.exe", "spangrow.exe"},
                                           Name{"other.exe", "other.exe"},
                                           Name{"SPANGROW.EXE", "SPANGROW.EXE.exe"}),
                         [](const ::testing::TestParamInfo<Name>& p) {
                           return zytest::identifier_of(p.param.launcher.c_str());
                         });

TEST(LauncherPaths, BackslashesBecomeSlashesOnlyInThePathsItBuilds) {
  LaunchFixture f;
  const std::string argv0 = add_launcher_behind_backslashes(f);
  const LaunchOutcome run = f.run(argv0, {argv0, "--cv-debug", "a\\b\\c"});
  EXPECT_EQ(run.proc.status, 0) << run.proc.err;
  ASSERT_TRUE(run.report.present);
  const std::string started = f.dir() + "/dir/.libs/spangrow.exe";
  EXPECT_EQ(run.report.argv, (Lines{started, "a\\b\\c"}));
  const Lines lines = err_lines(run);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], tag("spangrow.exe", 305) + "(main) cv_argv_zero: " + started);
  EXPECT_EQ(lines.back(), tag("spangrow.exe", 309) + "(main) newargz[1]: a\\b\\c");
}

TEST(LauncherPaths, FoundByBareNameThroughPath) {
  LaunchFixture f;
  f.add_launcher();
  f.add_child();
  f.make_dir("elsewhere");
  const std::string nowhere = f.path("nowhere");
  const std::string path = nowhere + ";" + f.dir();
  const LaunchOutcome run = f.run(f.path("spangrow.exe"), {"spangrow.exe", "--cv-debug", "x"},
                        {{{"PATH", path}}, {}, f.path("elsewhere"), 0});
  EXPECT_EQ(run.proc.status, 0) << run.proc.err;
  ASSERT_TRUE(run.report.present);
  EXPECT_EQ(run.report.argv, (Lines{f.dir() + "/.libs/spangrow.exe", "x"}));
  EXPECT_EQ(run.report.env.at("PATH"), expected_child_path(&path));
  const Lines lines = err_lines(run);
  const std::string n = "spangrow.exe";
  const Lines lookup = {
      tag(n, 411) + "(find_executable): spangrow.exe",
      tag(n, 366) + "(check_executable): " + nowhere + "/spangrow.exe",
      tag(n, 366) + "(check_executable): " + f.dir() + "/spangrow.exe",
      tag(n, 234) + "(main) found exe (before symlink chase) at: " + f.dir() + "/spangrow.exe",
  };
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(Lines(lines.begin() + 3, lines.begin() + 7), lookup);
}

TEST(LauncherPaths, EmptyArgvZeroIsNotFound) {
  LaunchFixture f;
  const std::string self = f.add_launcher();
  f.add_child();
  const LaunchOutcome quiet = f.run(self, {""});
  EXPECT_EQ(quiet.proc.status, 1);
  EXPECT_EQ(quiet.proc.err, as_stream({tag("", 233) + "FATAL: couldn't find ."}));
  EXPECT_FALSE(quiet.report.present);

  const LaunchOutcome traced = f.run(self, {"", "--cv-debug"});
  EXPECT_EQ(traced.proc.status, 1);
  EXPECT_EQ(traced.proc.err, as_stream({
                                 tag("", 227) + "corvant wrapper (Ostrel corvant) 2.4",
                                 tag("", 228) + "(main) argv[0]: ",
                                 tag("", 229) + "(main) program_name: ",
                                 tag("", 411) + "(find_executable): (empty)",
                                 tag("", 233) + "FATAL: couldn't find .",
                             }));
}

TEST(LauncherPaths, NameWithoutExeIsNotFound) {
  LaunchFixture f;
  const std::string self = f.add_launcher();
  f.add_child();
  const std::string argv0 = f.path("spangrow");
  const LaunchOutcome run = f.run(self, {argv0, "x"});
  EXPECT_EQ(run.proc.status, 1);
  EXPECT_EQ(run.proc.err, as_stream({tag("spangrow", 233) + "FATAL: couldn't find " + argv0 + "."}));
  EXPECT_FALSE(run.report.present);
}

// BIN_SH, DUALCASE and PATH as the program finds them.
struct Environment {
  const char* name;
  bool path_set;
  std::string path;
};

void PrintTo(const Environment& c, std::ostream* os) { *os << "PATH " << c.name; }

class LauncherEnvironment : public ::testing::TestWithParam<Environment> {};

TEST_P(LauncherEnvironment, ReachesTheProgram) {
  LaunchFixture f;
  const std::string self = f.add_launcher();
  f.add_child();
  LaunchOptions options;
  options.env_set = {{"BIN_SH", "other"}, {"DUALCASE", "0"}};
  if (GetParam().path_set) {
    options.env_set.emplace_back("PATH", GetParam().path);
  } else {
    options.env_unset.push_back("PATH");
  }
  const LaunchOutcome run = f.run(self, {self}, options);
  EXPECT_EQ(run.proc.status, 0);
  ASSERT_TRUE(run.report.present);
  EXPECT_EQ(run.report.env.at("BIN_SH"), "xpg4");
  EXPECT_EQ(run.report.env.at("DUALCASE"), "1");
  EXPECT_EQ(run.report.env.at("PATH"),
            expected_child_path(GetParam().path_set ? &GetParam().path : nullptr));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LauncherEnvironment,
    ::testing::Values(Environment{"unset", false, ""}, Environment{"two", true, old_path},
                      Environment{"semicolons_at_the_end", true, "/nowhere/one;;;"},
                      Environment{"semicolon_at_the_start", true, ";/nowhere/one"}),
    RowName());

TEST(LauncherImage, CarriesTheMarker) {
  const std::string image = read_file(launcher_exe());
  EXPECT_NE(image.find(SPANGROW_EXE_MARKER), std::string::npos);
}

}  // namespace
}  // namespace zytest
