/*
 * Turns a program's table of checked calls into runs that each fault one call or one value read
 * back, carries them out and judges what comes back. A row from rows_for holds the rule that
 * run_with_faults hands to the preloaded layer through the environment, and the text that
 * expect_faulted_run then looks for in the trace. What ties them together is a call's ordinal,
 * counted per operation over the whole run, so the model has to list a program's calls completely
 * and in the order they are made.
 */
#include "fault_table.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "support/scratch.h"

namespace faulttest {
namespace {

// Any status but ZY_OK fails a step; the programs never print it.
const char* const kInjectedStatus = "-69";

bool starts_with(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Calls of `op` that the cases before `case_index` make when they all pass.
int calls_before(const ProgramModel& model, size_t case_index, const std::string& op) {
  int calls = 0;
  // The function list repeats once per format, hence the modulo: with three functions, the calls
  // before case 4 are those of functions 0, 1, 2 and then 0 again.
  for (size_t c = 0; c < case_index; ++c) {
    for (const Step& s : model.functions[c % model.functions.size()]) {
      if (s.op == op) calls += s.calls;
    }
  }
  return calls;
}

std::string temp_file_name() {
  const char* dir = getenv("TMPDIR");
  std::string tmpl = std::string(dir && *dir ? dir : "/tmp") + "/zyfault-trace-XXXXXX";
  // mkstemp replaces the X's inside tmpl, so the string returned is the name of the file made.
  // Only the name is needed, and the descriptor is closed at once.
  int fd = mkstemp(&tmpl[0]);
  if (fd >= 0) close(fd);
  return tmpl;
}

}  // namespace

void PrintTo(const FaultRow& row, std::ostream* os) { *os << row.name << " (" << row.rule << ")"; }

std::vector<FaultRow> rows_for(const ProgramModel& model, size_t function, int which_call, int format) {
  std::vector<FaultRow> rows;
  const TestFunction& steps = model.functions[function];
  for (size_t k = 0; k < steps.size(); ++k) {
    const Step& step = steps[k];
    for (int kind = 0; kind < 2; ++kind) {
      const bool wrong_value = kind == 1;
      if (wrong_value && !step.compare_tag) continue;
      // The format follows the number of rows made so far: with two formats, rows 0, 1, 2 get
      // formats 1, 2, 1. A step with a comparison makes two rows in succession, so its status
      // fault and its value fault land in different formats.
      const int f = format ? format : static_cast<int>(rows.size() % model.formats) + 1;
      // All functions run in format 1 before any runs in format 2: function 1 of three in format 2
      // is case 1 * 3 + 1 = 4.
      const size_t case_index = static_cast<size_t>(f - 1) * model.functions.size() + function;
      // The ordinal is 1-based and adds the calls of earlier cases, the position within this step,
      // and the earlier steps of this function with the same operation. For the second zy_close of
      // spanmix's function 1 in format 1 that is 2 + 1 + 1, giving "zy_close:4".
      int ordinal = calls_before(model, case_index, step.op) + (step.calls > 1 ? which_call : 1);
      for (size_t j = 0; j < k; ++j) {
        if (steps[j].op == step.op) ordinal += steps[j].calls;
      }
      FaultRow row;
      row.case_index = static_cast<int>(case_index);
      row.tag = wrong_value ? step.compare_tag : step.tag;
      const std::string call = step.op + ":" + std::to_string(ordinal);
      const std::string traced = step.op + " " + std::to_string(ordinal);
      // A wrong value leaves the call itself successful, so the trace shows status 0 and the
      // comparison's tag is the one reported.
      if (wrong_value) {
        row.rule = call + ":value=" + std::to_string(step.wrong_value);
        row.traced = traced + " status=0";
        row.note = " value=" + std::to_string(step.wrong_value);
      } else {
        row.rule = call + ":status=" + kInjectedStatus;
        row.traced = traced + " status=" + kInjectedStatus;
        row.note = " injected";
      }
      row.name = "tag" + std::to_string(row.tag) + "_format" + std::to_string(f);
      rows.push_back(row);
    }
  }
  return rows;
}

FaultedRun run_with_faults(const spantest::SpanProgram& program, const std::string& rules,
                           const spantest::RunOptions& options) {
  const std::string trace_file = temp_file_name();
  // Works on a copy, so the caller's options stay unchanged and the layer's variables are added
  // after any the caller set.
  spantest::RunOptions with_layer = options;
  with_layer.env_set.push_back({"LD_PRELOAD", ZY_FAULT_LIBRARY});
  with_layer.env_set.push_back({"ZY_FAULT", rules});
  with_layer.env_set.push_back({"ZY_FAULT_TRACE", trace_file});
  FaultedRun run;
  run.result = spantest::run(program, with_layer);
  std::ifstream in(trace_file);
  for (std::string line; std::getline(in, line);) run.trace.push_back(line);
  unlink(trace_file.c_str());
  return run;
}

spantest::Outcome one_failure(const spantest::SpanProgram& program, int case_index, int tag) {
  spantest::Outcome outcome = spantest::all_pass(program);
  outcome[static_cast<size_t>(case_index)] = tag;
  return outcome;
}

void expect_faulted_run(const ProgramModel& model, const FaultRow& row, const FaultedRun& run) {
  const spantest::SpanProgram& program = *model.program;
  const spantest::Outcome outcome = one_failure(program, row.case_index, row.tag);
  ASSERT_TRUE(run.result.started);
  EXPECT_EQ(run.result.status, 2);
  EXPECT_EQ(run.result.out, spantest::expected_stdout(program, outcome));
  EXPECT_EQ(run.result.err, spantest::expected_stderr(program, outcome));

  // The faulted call happened, and the test function made no call after it:
  // the next one, if any, starts the next case.
  size_t at = run.trace.size();
  for (size_t i = 0; i < run.trace.size(); ++i) {
    const std::string& line = run.trace[i];
    // The space added to both sides makes the match end at a whole word, also at the end of a
    // line: "status=-69" does not match "status=-690".
    if (starts_with(line + " ", row.traced + " ") && line.find(row.note) != std::string::npos) at = i;
  }
  ASSERT_LT(at, run.trace.size()) << "no trace line '" << row.traced << "..." << row.note << "'";
  const bool last_case = static_cast<size_t>(row.case_index) + 1 == program.progress.size();
  if (last_case) {
    EXPECT_EQ(at + 1, run.trace.size()) << "calls after the failure in the last case";
  } else {
    ASSERT_LT(at + 1, run.trace.size());
    const std::string& next = run.trace[at + 1];
    EXPECT_TRUE(starts_with(next, "zy_create ") || starts_with(next, "zy_set_default_format "))
        << "after the failure: " << next;
  }

  // Every case began on a scratch path that the case before had removed.
  int creates = 0;
  for (const std::string& line : run.trace) {
    if (!starts_with(line, "zy_create ")) continue;
    ++creates;
    EXPECT_NE(line.find(" existed=0"), std::string::npos) << line;
  }
  // One create per case also proves that the cases after the faulted one ran; a case whose own
  // zy_create was faulted counts too.
  EXPECT_EQ(creates, static_cast<int>(program.progress.size()));
  EXPECT_FALSE(zytest::file_exists(program.scratch_file));
}

EmptyDir::EmptyDir() {
  const char* dir = getenv("TMPDIR");
  std::string tmpl = std::string(dir && *dir ? dir : "/tmp") + "/zytest-nodir-XXXXXX";
  // path_ stays empty if the directory could not be made; the destructor then removes nothing, and
  // tests can check for it.
  if (mkdtemp(&tmpl[0])) path_ = tmpl;
}

EmptyDir::~EmptyDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> EmptyDir::entries() const {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& e : std::filesystem::directory_iterator(path_, ignored)) {
    names.push_back(e.path().filename().string());
  }
  return names;
}

}  // namespace faulttest
