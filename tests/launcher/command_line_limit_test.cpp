// A child command line longer than Windows allows (32,767 characters with
// the terminator) is never cut short: the start fails with E2BIG and the
// launcher takes its spawn-failure path (trace line 319, status 127), in
// both builds. Wine's own runtime would start the child with its last
// arguments lost. The launcher is started by its bare name through PATH, so
// that its slot 0 (its absolute path inside .libs) makes the child's line
// longer than its own, as in real use.
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "launch_fixture.h"

namespace zytest {
namespace {

using Lines = std::vector<std::string>;

constexpr size_t kWindowsLimit = 32767;

// Distinct plain arguments (nothing to quote) that add exactly `chars`
// characters to a command line, each with the blank before it.
Lines filler(size_t chars) {
  Lines args;
  while (chars > 0) {
    const size_t width = chars >= 22 ? 10 : chars - 1;  // never leave a remainder of one
    std::string arg = std::to_string(args.size());
    arg.resize(width, 'x');
    args.push_back(arg);
    chars -= width + 1;
  }
  return args;
}

size_t joined_size(const Lines& args) {
  size_t size = 0;
  for (const std::string& arg : args) size += arg.size() + 1;
  return size;  // blanks between the texts and the terminator
}

struct LongRun {
  LaunchFixture f;
  std::string slot0;
  Lines passed;
  LaunchOutcome outcome;

  // Starts the launcher with arguments that make the child's command line
  // child_size characters long, or (own_size given) its own that long.
  LongRun(size_t child_size, size_t own_size = 0) {
    f.add_launcher();
    f.add_child();
    f.make_dir("elsewhere");
    slot0 = f.dir() + "/.libs/spangrow.exe";
    const Lines own_start = {"spangrow.exe", "--cv-debug"};
    const size_t fixed = own_size ? joined_size(own_start) : slot0_width() + 1;
    const size_t target = own_size ? own_size : child_size;
    passed = filler(target - fixed);
    Lines argv = own_start;
    argv.insert(argv.end(), passed.begin(), passed.end());
    LaunchOptions options;
    options.env_set = {{"PATH", f.dir()}};
    options.cwd = f.path("elsewhere");
    outcome = f.run(f.path("spangrow.exe"), argv, options);
  }

  // Slot 0 as the child's command line holds it: in quotes when the
  // folder of the build holds a blank.
  size_t slot0_width() const {
    return slot0.size() + (slot0.find_first_of(" \t") == std::string::npos ? 0 : 2);
  }

  size_t child_line_size() const { return slot0_width() + 1 + joined_size(passed); }

  std::string last_trace_line() const {
    const Lines lines = split_lines(outcome.proc.err, zytest::text_line_end());
    return lines.empty() ? std::string() : lines.back();
  }
};

std::string failed_to_launch(const std::string& started) {
  return tag("spangrow.exe", 319) + "(main) failed to launch target \"" + started + "\": " +
         std::strerror(E2BIG);
}

TEST(LauncherCommandLine, AtTheLimitReachesTheProgramWhole) {
  LongRun run(kWindowsLimit);
  ASSERT_EQ(run.child_line_size(), kWindowsLimit);
  EXPECT_EQ(run.outcome.proc.status, 0) << run.last_trace_line();
  ASSERT_TRUE(run.outcome.report.present);
  Lines expected = {run.slot0};
  expected.insert(expected.end(), run.passed.begin(), run.passed.end());
  EXPECT_TRUE(run.outcome.report.argv == expected)
      << run.outcome.report.argv.size() << " arguments arrived of " << expected.size();
}

TEST(LauncherCommandLine, OneCharacterPastTheLimitFailsToStart) {
  LongRun run(kWindowsLimit + 1);
  ASSERT_EQ(run.child_line_size(), kWindowsLimit + 1);
  EXPECT_EQ(run.outcome.proc.status, 127);
  EXPECT_FALSE(run.outcome.report.present) << "the program was started";
  EXPECT_EQ(run.last_trace_line(), failed_to_launch(run.slot0));
}

TEST(LauncherCommandLine, OwnLineOf32740CharactersFailsToStartItsChild) {
  LongRun run(0, 32740);
  ASSERT_GT(run.child_line_size(), kWindowsLimit) << "slot 0 of this fixture is too short";
  EXPECT_EQ(run.outcome.proc.status, 127);
  EXPECT_FALSE(run.outcome.report.present) << "the program was started";
  EXPECT_EQ(run.last_trace_line(), failed_to_launch(run.slot0));
}

}  // namespace
}  // namespace zytest
