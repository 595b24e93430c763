// A test program's calls of the library as the fault layer counts them: each
// format starts with zy_set_default_format, then runs the test functions in
// order, each making its steps' calls until the step that fails. From a plan
// of where each case fails, the model gives the ZY_FAULT rules that make it
// so (the ordinal of every faulted call), the trace the run must leave, the
// tag each case reports and the free space the run needs.
#ifndef ZY_TESTS_SUPPORT_FAULT_CALL_MODEL_H
#define ZY_TESTS_SUPPORT_FAULT_CALL_MODEL_H

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "support/programs/program_calls.h"
#include "support/programs/span_programs.h"

namespace zytest {

// Where one case fails: the tag it must report, and for the row loop the row
// whose write fails (1-based). Tag 0: the case runs through.
struct CaseFault {
  int tag = 0;
  int call = 1;
};
using FaultPlan = std::vector<CaseFault>;  // one per case, in run order

void PrintTo(const CaseFault& fault, std::ostream* os);  // "96@1001", "46"

// A plan with one faulted case, every other case running through.
FaultPlan one_fault(const ProgramModel& model, size_t case_index, CaseFault fault);

struct PlannedRun {
  std::string error;               // not empty: the plan does not fit the model
  std::string rules;               // ZY_FAULT
  zytest::Outcome outcome;       // the tag each case reports, 0 if it passes
  std::vector<std::string> trace;  // every ZY_FAULT_TRACE line of the run, in order
  std::uint64_t scratch_bytes = 0; // free space the run needs at its peak
  bool file_outlives_run = false;  // the scratch file is still there after the run
};

PlannedRun plan_run(const ProgramModel& model, const FaultPlan& plan);

// Any status but ZY_OK fails a step; the programs never print it.
extern const int kInjectedStatus;

}  // namespace zytest

#endif
