#include "support/fault/call_model.h"

#include <algorithm>
#include <map>

#include "support/platform.h"

namespace zytest {

const int kInjectedStatus = -69;

namespace {

// The step of `steps` that reports `tag`, and whether it does so through its
// comparison (a wrong value read back) rather than a failing call.
bool find_step(const TestFunction& steps, int tag, size_t& index, bool& wrong_value) {
  for (size_t k = 0; k < steps.size(); ++k) {
    if (steps[k].tag == tag || steps[k].compare_tag == tag) {
      index = k;
      wrong_value = steps[k].compare_tag == tag;
      return true;
    }
  }
  return false;
}

// Whether a case ended by a fault at step `at` leaves its file open: the
// program closes it only on its way through the case.
bool leaves_file_open(const TestFunction& steps, size_t at, bool wrong_value) {
  bool open = false;
  for (size_t k = 0; k < at + (wrong_value ? 1 : 0); ++k) {
    if (steps[k].op == "zy_create" || steps[k].op == "zy_open") open = true;
    if (steps[k].op == "zy_close") open = false;
  }
  return open;
}

// Counts the calls of a planned run as the layer does, writing the trace
// lines it must leave and the rules of the faulted calls.
class Planner {
 public:
  explicit Planner(PlannedRun& run) : run_(run) {}

  void goes_through(const std::string& op) { add(op, 0, ""); }

  void fails(const std::string& op) {
    const int ordinal = add(op, kInjectedStatus, " injected");
    add_rule(op, ordinal, "status=" + std::to_string(kInjectedStatus));
  }

  // A case has left its file open when the program removed it.
  void file_left_open() {
    // Where a file the library has open cannot be removed (Windows), a
    // create of that name opens the same file again: once a failed case has
    // left its file open, every later create finds the file, and it
    // outlives the run.
    create_finds_file_ = !open_file_can_be_removed();
    run_.file_outlives_run = !open_file_can_be_removed();
  }

  void reads_wrong_value(const std::string& op, int value) {
    const std::string action = "value=" + std::to_string(value);
    add_rule(op, add(op, 0, " " + action), action);
  }

 private:
  int add(const std::string& op, int status, const std::string& note) {
    const int ordinal = ++counts_[op];
    std::string line = op + " " + std::to_string(ordinal) + " status=" + std::to_string(status);
    // Whether the scratch file was there before each create: the program
    // removes it after every case.
    if (op == "zy_create") line += create_finds_file_ ? " existed=1" : " existed=0";
    run_.trace.push_back(line + note);
    return ordinal;
  }

  void add_rule(const std::string& op, int ordinal, const std::string& action) {
    if (!run_.rules.empty()) run_.rules += ";";
    run_.rules += op + ":" + std::to_string(ordinal) + ":" + action;
  }

  PlannedRun& run_;
  std::map<std::string, int> counts_;
  bool create_finds_file_ = false;
};

}  // namespace

void PrintTo(const CaseFault& fault, std::ostream* os) {
  *os << fault.tag;
  if (fault.call != 1) *os << "@" << fault.call;
}

FaultPlan one_fault(const ProgramModel& model, size_t case_index, CaseFault fault) {
  FaultPlan plan(static_cast<size_t>(model.formats) * model.functions.size());
  if (case_index < plan.size()) plan[case_index] = fault;
  return plan;
}

PlannedRun plan_run(const ProgramModel& model, const FaultPlan& plan) {
  PlannedRun run;
  const size_t per_format = model.functions.size();
  if (plan.size() != static_cast<size_t>(model.formats) * per_format) {
    run.error = "the plan has " + std::to_string(plan.size()) + " cases, the program " +
                std::to_string(model.formats * per_format);
    return run;
  }
  Planner planner(run);
  int held = 0;  // files of failed cases still open, each holding one case's data
  int peak = 1;  // room for one case, as every run of these programs needs
  for (int format = 1; format <= model.formats; ++format) {
    planner.goes_through("zy_set_default_format");
    for (size_t f = 0; f < per_format; ++f) {
      const size_t case_index = static_cast<size_t>(format - 1) * per_format + f;
      const CaseFault& fault = plan[case_index];
      const TestFunction& steps = model.functions[f];
      size_t at = steps.size();
      bool wrong_value = false;
      const std::string where = "case " + std::to_string(case_index + 1) + ": ";
      if (fault.tag && !find_step(steps, fault.tag, at, wrong_value)) {
        run.error = where + "no step reports tag " + std::to_string(fault.tag);
        return run;
      }
      if (fault.tag && (fault.call < 1 || fault.call > steps[at].calls || (wrong_value && fault.call != 1))) {
        run.error = where + "tag " + std::to_string(fault.tag) + " has no call " + std::to_string(fault.call);
        return run;
      }
      for (size_t k = 0; k < steps.size() && k <= at; ++k) {
        const Step& s = steps[k];
        const int calls = k == at ? fault.call : s.calls;
        for (int c = 1; c < calls; ++c) planner.goes_through(s.op);
        if (k != at) {
          planner.goes_through(s.op);
        } else if (wrong_value) {
          planner.reads_wrong_value(s.op, s.wrong_value);
        } else {
          planner.fails(s.op);
        }
      }
      run.outcome.push_back(fault.tag);
      // What the case leaves; a repeated step failing at its first call has
      // written nothing more than the step before it.
      Left left = fault.tag ? steps[at].left : steps.back().left;
      if (fault.tag && fault.call == 1 && steps[at].calls > 1) left = at ? steps[at - 1].left : Left::nothing;
      if (left != Left::nothing) peak = std::max(peak, held + 1);
      if (fault.tag && left == Left::open) ++held;
      if (fault.tag && leaves_file_open(steps, at, wrong_value)) planner.file_left_open();
    }
  }
  run.scratch_bytes = static_cast<std::uint64_t>(peak) * model.program->case_scratch_bytes;
  return run;
}

}  // namespace zytest
