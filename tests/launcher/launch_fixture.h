// Fixture folders for the tests of the spangrow launcher: a fresh folder with
// copies of the launcher and, in .libs, of the child that stands in for the
// real program; and runs of the launcher that collect the child's report.
#ifndef SPANGROW_TESTS_FIXTURE_H
#define SPANGROW_TESTS_FIXTURE_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/files.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace zytest {

// Files of the build tree, as this test program names them.
std::string launcher_exe();
std::string child_exe();
std::string script_file();   // the wrapper script as the build filled it in
std::string real_launcher();  // <build>/zy_test/spangrow.exe
std::string real_program();   // <build>/zy_test/.libs/spangrow.exe

// What the child reported; present is false when it never ran.
struct ChildReport {
  bool present = false;
  std::vector<std::string> argv;
  std::map<std::string, std::string> env;  // BIN_SH, DUALCASE, PATH; "<unset>" when unset
};

struct LaunchOutcome {
  zytest::ProcessResult proc;
  ChildReport report;
};

struct LaunchOptions {
  std::vector<std::pair<std::string, std::string>> env_set;
  std::vector<std::string> env_unset;
  std::string cwd;  // the fixture folder when empty
  int child_status = 0;
};

// A fresh folder named after the running test; removed again at the end.
class LaunchFixture {
 public:
  LaunchFixture();

  const std::string& dir() const { return dir_.dir(); }
  std::string path(const std::string& relative) const { return dir_.path(relative); }

  // Copies the launcher to <dir>/<name> and returns that path.
  std::string add_launcher(const std::string& name = "spangrow.exe") const;
  // Copies the child to <dir>/<relative> (default: the real program's place).
  std::string add_child(const std::string& relative = ".libs/spangrow.exe") const;
  void make_dir(const std::string& relative) const;

  // Starts program with this argv; the child reports into the fixture.
  LaunchOutcome run(const std::string& program, const std::vector<std::string>& argv,
          const LaunchOptions& options = LaunchOptions()) const;

 private:
  TempDir dir_;
};

std::vector<std::string> split_lines(const std::string& text, const std::string& line_end);

// The message line prefix of a launcher called <name>, for line tag <line>.
std::string tag(const std::string& name, int line);

// PATH as the launcher hands it on, for an old value (or none).
std::string expected_child_path(const std::string* old_path);

}  // namespace zytest

#endif
