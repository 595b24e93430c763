#include "launch_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "launcher_config.h"

namespace fs = std::filesystem;

namespace zytest {

// Build-tree paths reach this file from CMake; ZYTEST_HOST_DRIVE turns them into
// the form that this test program uses ("Z:" under Wine, nothing natively).
std::string launcher_exe() { return ZYTEST_HOST_DRIVE ZYTEST_LAUNCHER_EXE; }
std::string child_exe() { return ZYTEST_HOST_DRIVE ZYTEST_CHILD; }
std::string script_file() { return ZYTEST_HOST_DRIVE ZYTEST_SCRIPT_FILE; }
std::string real_launcher() { return ZYTEST_HOST_DRIVE ZYTEST_REAL_LAUNCHER; }
std::string real_program() { return ZYTEST_HOST_DRIVE ZYTEST_REAL_PROGRAM; }

namespace {

ChildReport parse_report(const std::string& text) {
  ChildReport report;
  report.present = true;
  for (const std::string& line : split_lines(text, "\n")) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const std::string value = line.substr(eq + 1);
    if (key.rfind("argv[", 0) == 0) {
      report.argv.push_back(value);
    } else if (key != "argc") {
      report.env[key] = value;
    }
  }
  return report;
}

}  // namespace

LaunchFixture::LaunchFixture()
    : dir_(TempDir::NamedAfterTest(), ZYTEST_HOST_DRIVE ZYTEST_FIXTURE_ROOT) {}

std::string LaunchFixture::add_launcher(const std::string& name) const {
  const std::string to = path(name);
  fs::copy_file(launcher_exe(), to, fs::copy_options::overwrite_existing);
  return to;
}

std::string LaunchFixture::add_child(const std::string& relative) const {
  const std::string to = path(relative);
  fs::create_directories(fs::path(to).parent_path());
  fs::copy_file(child_exe(), to, fs::copy_options::overwrite_existing);
  return to;
}

void LaunchFixture::make_dir(const std::string& relative) const { fs::create_directories(path(relative)); }

LaunchOutcome LaunchFixture::run(const std::string& program, const std::vector<std::string>& argv,
                 const LaunchOptions& options) const {
  const std::string report_path = path("child-report.txt");
  std::remove(report_path.c_str());
  zytest::ProcessRequest request;
  request.program = program;
  request.argv = argv;
  request.cwd = options.cwd.empty() ? dir() : options.cwd;
  request.env_set = options.env_set;
  request.env_set.emplace_back("ZYTEST_CHILD_VERB", "report");
  request.env_set.emplace_back("ZYTEST_CHILD_OUT", report_path);
  request.env_set.emplace_back("ZYTEST_CHILD_STATUS", std::to_string(options.child_status));
  request.env_unset = options.env_unset;
  LaunchOutcome run;
  run.proc = zytest::run_process(request);
  if (fs::exists(report_path)) run.report = parse_report(read_file(report_path));
  return run;
}

std::vector<std::string> split_lines(const std::string& text, const std::string& line_end) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find(line_end, start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + line_end.size();
  }
  return lines;
}

std::string tag(const std::string& name, int line) {
  return name + ":./.libs/cv-spangrow:" + std::to_string(line) + ": ";
}

std::string expected_child_path(const std::string* old_path) {
  std::string exe_set = SPANGROW_EXE_DIRS_VALUE;
  if (old_path != nullptr) exe_set += *old_path;
  while (!exe_set.empty() && exe_set.back() == ';') exe_set.pop_back();
  return SPANGROW_LIB_DIRS_VALUE + exe_set;
}

}  // namespace zytest
