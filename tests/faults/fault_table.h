// Failure tables of spanone and spanmix: each program's calls, case by case,
// with the line tag that reports each one, turned into one faulted run per
// tag. A run faults exactly one call (or one value read back) in one case;
// every other case must still run and pass.
#ifndef ZY_TESTS_FAULTS_FAULT_TABLE_H
#define ZY_TESTS_FAULTS_FAULT_TABLE_H

#include <ostream>
#include <string>
#include <vector>

#include "span_programs.h"
#include "support/process.h"

namespace faulttest {

// One checked step of a test function: the library call and the tag that
// reports its failure. A step that reads a value may carry the comparison
// after it: its tag and a wrong value for the layer to return instead.
struct Step {
  std::string op;
  int tag;
  int calls = 1;          // the row loop makes one call per row
  int compare_tag = 0;    // 0: no comparison follows
  int wrong_value = 0;
};
using TestFunction = std::vector<Step>;

// A program: its test functions in the order of one format's cases.
struct ProgramModel {
  const spantest::SpanProgram* program;
  std::vector<TestFunction> functions;
  int formats = 2;
};

struct FaultRow {
  std::string name;   // for the test's name: "<kind>_tag<tag>_format<f>"
  int case_index;     // in run order
  int tag;            // the tag the case must report
  std::string rule;   // ZY_FAULT
  std::string traced; // the faulted call's trace line begins so ("zy_close 2 status=-69")
  std::string note;   // and carries this note (" injected", " value=355")
};

void PrintTo(const FaultRow& row, std::ostream* os);

// Every tag of a test function as one row: a failing status for each call,
// a wrong value for each comparison. `which_call` picks the call of a
// repeated step that fails (1-based). Rows alternate between the formats
// unless `format` is given.
std::vector<FaultRow> rows_for(const ProgramModel& model, size_t function, int which_call,
                               int format = 0);

struct FaultedRun {
  zytest::ProcessResult result;
  std::vector<std::string> trace;  // ZY_FAULT_TRACE lines
};

FaultedRun run_with_faults(const spantest::SpanProgram& program, const std::string& rules,
                           const spantest::RunOptions& options = spantest::RunOptions());

// All that a faulted run must show; reports through gtest.
void expect_faulted_run(const ProgramModel& model, const FaultRow& row, const FaultedRun& run);

// The outcome with only `case_index` failing, at `tag`.
spantest::Outcome one_failure(const spantest::SpanProgram& program, int case_index, int tag);

// An empty directory of its own; removed (with anything in it) on destruction.
class EmptyDir {
 public:
  EmptyDir();
  ~EmptyDir();
  const std::string& path() const { return path_; }
  std::vector<std::string> entries() const;

 private:
  std::string path_;
};

}  // namespace faulttest

#endif
