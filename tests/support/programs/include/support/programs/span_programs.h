// spanone and spanmix as the tests see them from outside: how to start them
// and what they print, case by case.
#ifndef ZY_TESTS_SUPPORT_PROGRAMS_SPAN_PROGRAMS_H
#define ZY_TESTS_SUPPORT_PROGRAMS_SPAN_PROGRAMS_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/process.h"

namespace zytest {

struct SpanProgram {
  std::string name;                   // source name, as failure reports print it
  std::string path;                   // the executable
  std::string scratch_file;           // its scratch file as this process reaches it
  std::string title;                  // the lines before the first case
  std::vector<std::string> progress;  // each case's progress text, in run order
  std::uint64_t case_scratch_bytes;   // free space one case needs (scratch_needs.h)
};

const SpanProgram& spanone();
const SpanProgram& spanmix();

// The outcome of each case in run order: 0 when it passed, else the line tag
// that failed it.
using Outcome = std::vector<int>;
Outcome all_pass(const SpanProgram& program);

// What the program prints with that outcome, with "\n" line ends; merged is
// stdout and stderr in one file.
std::string expected_stdout(const SpanProgram& program, const Outcome& outcome);
std::string expected_stderr(const SpanProgram& program, const Outcome& outcome);
std::string expected_merged(const SpanProgram& program, const Outcome& outcome);

struct RunOptions {
  std::vector<std::pair<std::string, std::string>> env_set;
  std::string cwd;           // empty: the test programs' working directory
  bool merge_stderr = false;
};

ProcessResult run_program(const SpanProgram& program, const RunOptions& options = RunOptions());

}  // namespace zytest

#endif
