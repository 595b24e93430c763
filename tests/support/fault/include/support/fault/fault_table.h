// Failure tables of spanone and spanmix: the programs run with the fault
// layer preloaded and a plan of where their cases fail (call_model.h), and
// all that such a run must show: the output of each case, the exit status,
// the exact calls in the layer's trace, and an empty scratch folder.
#ifndef ZY_TESTS_SUPPORT_FAULT_FAULT_TABLE_H
#define ZY_TESTS_SUPPORT_FAULT_FAULT_TABLE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "support/disk_skip.h"
#include "support/fault/call_model.h"
#include "support/process.h"
#include "support/programs/span_programs.h"
#include "support/scratch.h"

namespace zytest {

// A run with one faulted case.
struct FaultRow {
  std::string name;   // for the test's name: "tag<tag>_format<f>"
  int case_index;     // in run order
  int tag;            // the tag the case must report
  std::string rule;   // ZY_FAULT
  PlannedRun planned;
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
  std::vector<std::string> left;   // what the scratch folder held after the run
};

// Runs the program with the layer and `rules` in a scratch folder of its
// own (unless options.cwd names another working directory).
FaultedRun run_with_faults(const zytest::SpanProgram& program, const std::string& rules,
                           const zytest::RunOptions& options = zytest::RunOptions());

// All that a run of the plan must show; reports through gtest. With
// `merged`, stdout and stderr went to one file: each report must stand right
// after its case's progress text.
void expect_planned_run(const zytest::SpanProgram& program, const PlannedRun& planned,
                        const FaultedRun& run, bool merged);

// The same for a row, streams apart.
void expect_faulted_run(const ProgramModel& model, const FaultRow& row, const FaultedRun& run);

// A run from a working directory without d:/temp: every case must fail at
// its create, with `outcome` giving those tags; checked with the streams
// apart and merged, and nothing may be left in that directory.
void expect_missing_scratch_run(const zytest::SpanProgram& program,
                                const zytest::Outcome& outcome);

// The outcome with only `case_index` failing, at `tag`.
zytest::Outcome one_failure(const zytest::SpanProgram& program, int case_index, int tag);

// Skips the calling test (fails it with ZY_REQUIRE_BIG=1) when the scratch
// folder has less free once the program's own leftover file, from an
// interrupted run, is gone.
#define ZYTEST_SKIP_WHEN_SCRATCH_SHORT(program, bytes)                          \
  do {                                                                          \
    std::remove((program).scratch_file.c_str());                                \
    ZYTEST_SKIP_WHEN_SHORT(zytest::scratch_shortage(bytes));                    \
  } while (0)

}  // namespace zytest

#endif
