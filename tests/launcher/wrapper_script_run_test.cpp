// The wrapper script that the launcher dumps, saved and run by real shells
// beside a .libs that holds the child (native build only).
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "launch_fixture.h"
#include "support/row_name.h"

namespace fs = std::filesystem;

namespace zytest {
namespace {

using Lines = std::vector<std::string>;

struct Shell {
  const char* name;
  const char* program;  // empty: the script is started itself (its #! line)
  enum LineNumbers { none, kept, either } line_numbers;  // what the shell's LINENO gives
};

void PrintTo(const Shell& shell, std::ostream* os) { *os << shell.name; }

class WrapperScript : public ::testing::TestWithParam<Shell> {
 protected:
  // The dump of the launcher, saved as <fixture>/<relative>.
  std::string save_script(const std::string& relative) {
    const std::string self = f.add_launcher("dumper.exe");
    const zytest::ProcessResult dump =
        zytest::run_process({self, {self, "--cv-dump-script"}, f.dir(), {}, {}, false, ""});
    EXPECT_EQ(dump.status, 0);
    const std::string path = f.path(relative);
    fs::create_directories(fs::path(path).parent_path());
    write_file(path, dump.out);
    chmod(path.c_str(), 0755);
    return path;
  }

  LaunchOutcome run_script(const std::string& script, const Lines& args, const LaunchOptions& options = LaunchOptions()) {
    Lines argv;
    std::string program;
    if (*GetParam().program != '\0') {
      program = GetParam().program;
      argv = {GetParam().name, script};
    } else {
      program = script;
      argv = {script};
    }
    argv.insert(argv.end(), args.begin(), args.end());
    return f.run(program, argv, options);
  }

  LaunchFixture f;
};

// Directories of a PATH, whichever of ":" and ";" separates them.
Lines directories(const std::string& path) {
  Lines dirs;
  std::string dir;
  for (char c : path + ":") {
    if (c == ':' || c == ';') {
      dirs.push_back(dir);
      dir.clear();
    } else {
      dir += c;
    }
  }
  return dirs;
}

TEST_P(WrapperScript, StartsTheProgramWithoutItsOptions) {
  const std::string script = save_script("spangrow");
  f.add_child();
  LaunchOptions options;
  options.env_set = {{"BIN_SH", "other"}, {"DUALCASE", "0"}};
  options.child_status = 3;
  const LaunchOutcome run = run_script(script, {"a", "--cv-debug", "b c", "", "--cv-debug", "d\\e"}, options);
  EXPECT_EQ(run.proc.status, 3) << run.proc.err;
  ASSERT_TRUE(run.report.present);
  const std::string started = f.dir() + "/.libs/spangrow.exe";
  EXPECT_EQ(run.report.argv, (Lines{started, "a", "b c", "", "d\\e"}));
  EXPECT_EQ(run.report.env.at("BIN_SH"), "xpg4");
  EXPECT_EQ(run.report.env.at("DUALCASE"), "1");

  // The trace: banner, then the new argument vector, each line behind the
  // prefix of target, program and the script's line number, where the shell
  // keeps one: that line of the script prints the message.
  const Lines script_lines = split_lines(read_file(script), "\n");
  Lines texts;
  for (const std::string& line : split_lines(run.proc.err, "\n")) {
    const std::string prefix = "spangrow.exe:spangrow:";
    ASSERT_EQ(line.compare(0, prefix.size(), prefix), 0) << line;
    const size_t number_end = line.find(": ", prefix.size());
    ASSERT_NE(number_end, std::string::npos) << line;
    const std::string number = line.substr(prefix.size(), number_end - prefix.size());
    const std::string text = line.substr(number_end + 2);
    texts.push_back(text);
    if (number.empty()) {
      EXPECT_NE(GetParam().line_numbers, Shell::kept) << line;
      continue;
    }
    EXPECT_NE(GetParam().line_numbers, Shell::none) << line;
    ASSERT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << line;
    const size_t at = std::stoul(number);
    ASSERT_TRUE(at >= 1 && at <= script_lines.size()) << line;
    const std::string& source = script_lines[at - 1];
    EXPECT_NE(source.find("${LINENO}: " + text.substr(0, text.find_first_of("[ "))), std::string::npos)
        << line << " comes from: " << source;
  }
  EXPECT_EQ(texts, (Lines{"corvant wrapper (Ostrel corvant) 2.4", "newargv[0]: " + started,
                          "newargv[1]: a", "newargv[2]: b c", "newargv[3]: ", "newargv[4]: d\\e"}));
}

TEST_P(WrapperScript, PrependsPathInTheLaunchersOrder) {
  const std::string script = save_script("spangrow");
  const std::string self = f.add_launcher();
  f.add_child();
  const char* old_path = std::getenv("PATH");
  ASSERT_NE(old_path, nullptr);
  const LaunchOutcome by_script = run_script(script, {});
  const LaunchOutcome by_launcher = f.run(self, {self});
  ASSERT_TRUE(by_script.report.present) << by_script.proc.err;
  ASSERT_TRUE(by_launcher.report.present) << by_launcher.proc.err;
  const Lines dirs = directories(by_script.report.env.at("PATH"));
  EXPECT_EQ(dirs, directories(by_launcher.report.env.at("PATH")));
  ASSERT_GT(dirs.size(), 4u);
  EXPECT_EQ(Lines(dirs.begin() + 4, dirs.end()), directories(old_path));
}

// An old PATH that ends in ":" (or is empty, or only colons) must not give
// the program an empty element at the end: that element names the current
// folder. Where the old value names no folder at all, the shell finds sed
// and ls only in the current folder (what an empty element names), so the
// run's working folder holds them.
TEST_P(WrapperScript, LeavesNoEmptyElementAtTheEndOfPath) {
  const std::string script = save_script("spangrow");
  f.add_child();
  const char* own_path = std::getenv("PATH");
  ASSERT_NE(own_path, nullptr);
  std::string kept = own_path;
  while (!kept.empty() && kept.back() == ':') kept.pop_back();
  ASSERT_FALSE(kept.empty());
  f.make_dir("tools");
  for (const char* tool : {"sed", "ls"}) {
    std::string found;
    for (const std::string& dir : directories(kept))
      if (found.empty() && !dir.empty() && fs::exists(dir + "/" + tool)) found = dir + "/" + tool;
    ASSERT_FALSE(found.empty()) << tool << " not on " << kept;
    fs::create_symlink(found, f.path("tools/") + tool);
  }
  Lines prepended;
  for (const std::string& dir : directories(expected_child_path(nullptr))) prepended.push_back(dir);
  std::string before_old;
  for (const std::string& dir : prepended) before_old += (before_old.empty() ? "" : ":") + dir;

  struct OldPath {
    const char* name;
    std::string value;
    std::string child_path;  // what the program must get
  };
  for (const OldPath& old : {OldPath{"ends in a colon", kept + ":", before_old + ":" + kept},
                             OldPath{"ends in three colons", kept + ":::", before_old + ":" + kept},
                             OldPath{"empty", "", before_old},
                             OldPath{"only colons", ":::", before_old}}) {
    SCOPED_TRACE(old.name);
    LaunchOptions options;
    options.env_set = {{"PATH", old.value}};
    options.cwd = f.path("tools");
    const LaunchOutcome run = run_script(script, {}, options);
    EXPECT_EQ(run.proc.status, 0) << run.proc.err;
    ASSERT_TRUE(run.report.present) << run.proc.err;
    EXPECT_EQ(run.report.env.at("PATH"), old.child_path);
  }
}

TEST_P(WrapperScript, ReportsAMissingProgram) {
  const std::string script = save_script("spangrow");
  f.make_dir(".libs");
  const LaunchOutcome run = run_script(script, {"a"});
  EXPECT_EQ(run.proc.status, 1);
  EXPECT_EQ(run.proc.out, "");
  EXPECT_EQ(run.proc.err, script + ": error: `" + f.dir() +
                              "/.libs/spangrow.exe' does not exist\n"
                              "This script is just a wrapper for spangrow.exe.\n"
                              "See the corvant documentation for more information.\n");
}

TEST_P(WrapperScript, RejectsAnUnknownOption) {
  const std::string script = save_script("spangrow");
  f.add_child();
  for (const std::string option : {"--cv-bogus", "--cv-", "--cv-debugx"}) {
    const LaunchOutcome run = run_script(script, {"a", "--cv-debug", option, "--cv-dump-script"});
    EXPECT_EQ(run.proc.status, 1) << option;
    EXPECT_EQ(run.proc.out, "") << option;
    EXPECT_EQ(run.proc.err, "Unrecognized --cv- option: '" + option + "'\n");
    EXPECT_FALSE(run.report.present) << option;
  }
}

// The script prints itself as it lies on disk, not the launcher's text.
TEST_P(WrapperScript, DumpsTheFileItRunsFrom) {
  const std::string script = save_script("spangrow");
  write_file(script, read_file(script) + "# changed after the dump\n");
  f.add_child();
  const LaunchOutcome run = run_script(script, {"a", "--cv-dump-script", "--cv-bogus"});
  EXPECT_EQ(run.proc.status, 0);
  EXPECT_EQ(run.proc.err, "");
  EXPECT_EQ(run.proc.out, read_file(script));
  EXPECT_FALSE(run.report.present);
}

// Wherever the script is started from, it finds the program in the .libs
// beside the build directory that holds it.
TEST_P(WrapperScript, FindsTheProgramFromEveryStart) {
  const std::string script = save_script("spangrow");
  save_script(".libs/spangrow");
  f.add_child();
  f.make_dir("links");
  fs::create_symlink("../spangrow", f.path("links/spangrow"));
  const std::string started = f.dir() + "/.libs/spangrow.exe";
  struct Start {
    std::string script;
    std::string cwd;
  };
  for (const Start& start : {Start{"spangrow", f.dir()}, Start{"./spangrow", f.dir()},
                             Start{f.path("links/spangrow"), ""}, Start{"../spangrow", f.path("links")},
                             Start{f.path(".libs/spangrow"), ""}, Start{"spangrow", f.path(".libs")}}) {
    LaunchOptions options;
    options.cwd = start.cwd;
    const std::string program = start.script[0] == '/' || start.cwd.empty()
                                    ? start.script
                                    : start.cwd + "/" + start.script;
    Lines argv;
    std::string to_start;
    if (*GetParam().program != '\0') {
      to_start = GetParam().program;
      argv = {GetParam().name, start.script, "x"};
    } else {
      to_start = program;
      argv = {start.script, "x"};
    }
    const LaunchOutcome run = f.run(to_start, argv, options);
    EXPECT_EQ(run.proc.status, 0) << start.script << " from " << start.cwd << ": " << run.proc.err;
    ASSERT_TRUE(run.report.present) << start.script << " from " << start.cwd;
    EXPECT_EQ(run.report.argv, (Lines{started, "x"})) << start.script << " from " << start.cwd;
  }
}

// Read into a shell instead of run: in install mode the script only sets two
// variables; with the execute marker it sets up PATH and starts nothing.
TEST(WrapperScriptSourced, SetsUpWithoutStarting) {
  LaunchFixture f;
  const std::string self = f.add_launcher("dumper.exe");
  const zytest::ProcessResult dump =
      zytest::run_process({self, {self, "--cv-dump-script"}, f.dir(), {}, {}, false, ""});
  const std::string script = f.path("spangrow");
  write_file(script, dump.out);
  f.add_child();
  const std::string marker = "'%%%MAGIC variable%%%'";
  const Lines expected_dirs = directories(expected_child_path(nullptr));
  for (const char* shell : {"/bin/dash", "/bin/bash"}) {
    // The script's path comes as an argument, whatever its folder's name,
    // and is shifted off: the script is read with no arguments.
    const LaunchOutcome install = f.run(
        shell, {shell, "-c",
                "zy_wrapper=$1; shift; corvant_install_magic=" + marker +
                    "; . \"$zy_wrapper\"; printf '%s|%s|%s\\n' \"$generated_by_corvant_version\" "
                    "\"$notinst_deplibs\" \"${progdir-unset}\"",
                shell, script});
    EXPECT_EQ(install.proc.status, 0) << shell << ": " << install.proc.err;
    EXPECT_EQ(install.proc.out, "2.4| ../liblib/libzyntra-7.cv|unset\n") << shell;
    EXPECT_FALSE(install.report.present) << shell;

    const LaunchOutcome execute = f.run(
        shell, {shell, "-c",
                "file=$1; shift; ECHO='printf %s\\n'; corvant_execute_magic=" + marker +
                    "; . \"$file\"; printf '%s\\n' \"$progdir/$program\" \"$PATH\"",
                shell, script});
    EXPECT_EQ(execute.proc.status, 0) << shell << ": " << execute.proc.err;
    EXPECT_FALSE(execute.report.present) << shell;
    const Lines out = split_lines(execute.proc.out, "\n");
    ASSERT_EQ(out.size(), 2u) << shell << ": " << execute.proc.out;
    EXPECT_EQ(out[0], f.dir() + "/.libs/spangrow.exe") << shell;
    const Lines dirs = directories(out[1]);
    ASSERT_GT(dirs.size(), 4u) << shell;
    EXPECT_EQ(Lines(dirs.begin(), dirs.begin() + 4), expected_dirs) << shell;
  }
}

INSTANTIATE_TEST_SUITE_P(Shells, WrapperScript,
                         ::testing::Values(Shell{"dash", "/bin/dash", Shell::either},
                                           Shell{"bash", "/bin/bash", Shell::kept},
                                           Shell{"hashbang", "", Shell::either}),
                         RowName());

}  // namespace
}  // namespace zytest
