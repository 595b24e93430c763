// --cv-dump-script: the launcher writes the script that it carries, byte for
// byte the text that the build filled in, whatever else it is given.
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "launch_fixture.h"
#include "launcher_config.h"
#include "support/row_name.h"

namespace zytest {
namespace {

using Lines = std::vector<std::string>;

struct DumpCase {
  const char* name;
  Lines args;
  bool program_present;
  bool empty_argv0;
  LaunchOptions options;
};

void PrintTo(const DumpCase& c, std::ostream* os) { *os << c.name; }

class LauncherDump : public ::testing::TestWithParam<DumpCase> {};

TEST_P(LauncherDump, WritesTheScriptAndNothingElse) {
  const DumpCase& c = GetParam();
  LaunchFixture f;
  const std::string self = f.add_launcher();
  if (c.program_present) {
    f.add_child();
  } else {
    f.make_dir(".libs");
  }
  Lines argv = {c.empty_argv0 ? "" : self};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  const LaunchOutcome run = f.run(self, argv, c.options);
  EXPECT_EQ(run.proc.status, 0);
  EXPECT_EQ(run.proc.err, "");
  EXPECT_FALSE(run.report.present);
  const std::string script = read_file(script_file());
  EXPECT_EQ(run.proc.out.size(), script.size());
  EXPECT_TRUE(run.proc.out == script) << "the dump differs from " << script_file();
  EXPECT_EQ(run.proc.out.find('\r'), std::string::npos);
  ASSERT_FALSE(run.proc.out.empty());
  EXPECT_EQ(run.proc.out.back(), '\n');
}

const LaunchOptions plain;
const LaunchOptions changed_environment = {
    {{"PATH", "/nowhere"}, {"BIN_SH", "other"}, {"DUALCASE", "0"}}, {}, "", 0};
const LaunchOptions no_path = {{}, {"PATH"}, "", 0};

INSTANTIATE_TEST_SUITE_P(
    Anywhere, LauncherDump,
    ::testing::Values(
        DumpCase{"alone", {"--cv-dump-script"}, true, false, plain},
        DumpCase{"after_debug", {"--cv-debug", "--cv-dump-script"}, true, false, plain},
        DumpCase{"among_arguments", {"a", "b c", "--cv-dump-script", "d"}, true, false, plain},
        DumpCase{"before_a_bad_option", {"--cv-dump-script", "--cv-bogus"}, true, false, plain},
        DumpCase{"twice", {"--cv-dump-script", "--cv-dump-script"}, true, false, plain},
        DumpCase{"other_environment", {"--cv-dump-script"}, true, false, changed_environment},
        DumpCase{"no_path", {"x", "--cv-dump-script"}, true, false, no_path},
        DumpCase{"no_program", {"--cv-dump-script"}, false, false, plain},
        DumpCase{"empty_argv0", {"--cv-debug", "--cv-dump-script"}, true, true, plain}),
    RowName());

// The text between double quotes as the shell reads it: a backslash before
// one of the four characters that keep a meaning there stands for that
// character alone.
std::string shell_word(const std::string& quoted) {
  std::string word;
  for (size_t i = 0; i < quoted.size(); ++i) {
    if (quoted[i] == '\\' && i + 1 < quoted.size() &&
        std::string("\\\"$`").find(quoted[i + 1]) != std::string::npos) {
      ++i;
    }
    word += quoted[i];
  }
  return word;
}

// The PATH assignments of the script name the directories that the launcher
// prepends, in the same order: the shell's forms of the same paths.
TEST(LauncherDumpText, PrependsTheLaunchersDirectories) {
  const std::string script = read_file(script_file());
  Lines prepended;
  for (const std::string& line : split_lines(script, "\n")) {
    const std::string head = "PATH=\"";
    const std::string tail = ":$PATH\"";
    const size_t at = line.find(head);
    if (at == std::string::npos || line.size() < tail.size() ||
        line.compare(line.size() - tail.size(), tail.size(), tail) != 0) {
      continue;
    }
    prepended.push_back(
        shell_word(line.substr(at + head.size(), line.size() - at - head.size() - tail.size())));
  }
  ASSERT_EQ(prepended.size(), 2u);
  // The shell's forms use slashes and no closing semicolon, and the
  // library's own directory leads with its drive letter as a component.
  auto shell_form = [](std::string value) {
    while (!value.empty() && value.back() == ';') value.pop_back();
    for (char& c : value) {
      if (c == '\\') c = '/';
    }
    if (value.size() > 2 && std::isalpha(static_cast<unsigned char>(value[0])) && value[1] == ':') {
      value = "/" + std::string(1, static_cast<char>(std::toupper(value[0]))) + value.substr(2);
    }
    return value;
  };
  EXPECT_EQ(prepended[0], shell_form(SPANGROW_EXE_DIRS_VALUE));
  EXPECT_EQ(prepended[1], shell_form(SPANGROW_LIB_DIRS_VALUE));
}

}  // namespace
}  // namespace zytest
