#include "support/fault/fault_table.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "support/fault/fault_layer.h"
#include "support/programs/failure_notes.h"
#include "support/scratch.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

// The first line where the run's trace leaves the plan's, or "" when they agree.
std::string trace_difference(const std::vector<std::string>& planned, const std::vector<std::string>& traced) {
  for (size_t i = 0; i < planned.size() || i < traced.size(); ++i) {
    const std::string want = i < planned.size() ? planned[i] : "(end of trace)";
    const std::string got = i < traced.size() ? traced[i] : "(end of trace)";
    if (want != got) {
      std::string around = i > 0 ? "after '" + traced[i - 1] + "', " : "";
      return "trace line " + std::to_string(i + 1) + ": " + around + "expected '" + want + "', got '" + got + "'";
    }
  }
  return std::string();
}

}  // namespace

void PrintTo(const FaultRow& row, std::ostream* os) { *os << row.name << " (" << row.rule << ")"; }

std::vector<FaultRow> rows_for(const ProgramModel& model, size_t function, int which_call, int format) {
  std::vector<FaultRow> rows;
  const TestFunction& steps = model.functions[function];
  for (const Step& step : steps) {
    for (int tag : {step.tag, step.compare_tag}) {
      if (!tag) continue;
      const int f = format ? format : static_cast<int>(rows.size() % model.formats) + 1;
      const size_t case_index = static_cast<size_t>(f - 1) * model.functions.size() + function;
      FaultRow row;
      row.case_index = static_cast<int>(case_index);
      row.tag = tag;
      const int call = tag == step.tag && step.calls > 1 ? which_call : 1;
      row.planned = plan_run(model, one_fault(model, case_index, {tag, call}));
      row.rule = row.planned.rules;
      row.name = "tag" + std::to_string(tag) + "_format" + std::to_string(f);
      rows.push_back(row);
    }
  }
  return rows;
}

FaultedRun run_with_faults(const zytest::SpanProgram& program, const std::string& rules,
                           const zytest::RunOptions& options) {
  // Natively a scratch folder of the run's own, "d:/temp" inside a working
  // directory beside the shared one (so on the same disk): what the run
  // leaves there is its own. Under Wine d: is the build tree's scratch
  // folder whatever the working directory; the failure tables run one at a
  // time there.
  TempDir cwd(zytest::child_cwd());
  const std::filesystem::path scratch = zytest::scratch_dir_from(cwd.dir());
  zytest::RunOptions with_layer = options;
  if (with_layer.cwd.empty()) {
    std::error_code error;
    std::filesystem::create_directories(scratch, error);
    if (!std::filesystem::is_directory(scratch)) {
      ADD_FAILURE() << "no scratch folder " << scratch.string() << ": " << error.message();
    }
    with_layer.cwd = cwd.dir();
  }
  // The trace, a line a call, among the tests' small files, apart from the
  // gigabytes of the scratch folder.
  TempDir trace_dir;
  const std::string trace_file = trace_dir.path("zyfault-trace.txt");
  const FaultLayerStart start = with_fault_layer(program.path);
  zytest::SpanProgram with_layer_program = program;
  with_layer_program.path = start.program;
  with_layer.env_set.insert(with_layer.env_set.end(), start.env_set.begin(), start.env_set.end());
  with_layer.env_set.push_back({"ZY_FAULT", rules});
  with_layer.env_set.push_back({"ZY_FAULT_TRACE", trace_file});
  FaultedRun run;
  run.result = zytest::run_program(with_layer_program, with_layer);
  std::ifstream in(trace_file);
  for (std::string line; std::getline(in, line);) run.trace.push_back(line);
  std::error_code ignored;
  const std::filesystem::path folder =
      options.cwd.empty() ? scratch : std::filesystem::path(zytest::scratch_dir_from(options.cwd));
  for (const auto& e : std::filesystem::directory_iterator(folder, ignored)) {
    run.left.push_back(e.path().filename().string());
  }
  // The folder is shared under Wine: the next run starts with it empty.
  for (const std::string& name : run.left) std::filesystem::remove(folder / name, ignored);
  return run;
}

zytest::Outcome one_failure(const zytest::SpanProgram& program, int case_index, int tag) {
  zytest::Outcome outcome = zytest::all_pass(program);
  outcome[static_cast<size_t>(case_index)] = tag;
  return outcome;
}

void expect_planned_run(const zytest::SpanProgram& program, const PlannedRun& planned, const FaultedRun& run,
                        bool merged) {
  ASSERT_EQ(planned.error, "");
  ASSERT_TRUE(run.result.started) << program.path;
  bool any_failure = false;
  for (int tag : planned.outcome) any_failure = any_failure || tag != 0;
  EXPECT_EQ(run.result.status, any_failure ? 2 : 0);
  // Line ends as the platform's text streams write them.
  const zytest::Outcome& outcome = planned.outcome;
  if (merged) {
    EXPECT_EQ(run.result.out, zytest::as_text_stream(zytest::expected_merged(program, outcome)));
  } else {
    EXPECT_EQ(run.result.out, zytest::as_text_stream(zytest::expected_stdout(program, outcome)));
    EXPECT_EQ(run.result.err, zytest::as_text_stream(zytest::expected_stderr(program, outcome)));
  }
  // Every case made its calls up to its faulted one and no further, each on
  // a scratch path that the case before had removed; and the last removal
  // left nothing behind, or (on Windows, after a case that left its file
  // open) only the scratch file.
  EXPECT_EQ(trace_difference(planned.trace, run.trace), "") << "ZY_FAULT=" << planned.rules;
  std::vector<std::string> expected_left;
  if (planned.file_outlives_run)
    expected_left.push_back(std::filesystem::path(program.scratch_file).filename().string());
  EXPECT_EQ(expected_left, run.left) << "left in the scratch folder";
}

namespace {

// The step of the faulted case whose call, or whose comparison, has the tag.
std::string faulted_call(const ProgramModel& model, const FaultRow& row) {
  for (const Step& step : model.functions[row.case_index % model.functions.size()]) {
    if (step.tag == row.tag) return step.op;
    if (step.compare_tag == row.tag) return "the value that " + step.op;
  }
  return "(no step has tag " + std::to_string(row.tag) + ")";
}

}  // namespace

void expect_faulted_run(const ProgramModel& model, const FaultRow& row, const FaultedRun& run) {
  expect_planned_run(*model.program, row.planned, run, false);
  // A whole run that failed so would name the call behind its report line.
  const std::string notes = explain_reports(model, run.result.out, run.result.err);
  const std::string expected = "Sorry! Unexpected result, " + model.program->name + ", line: " +
                               std::to_string(row.tag) + ": " + faulted_call(model, row);
  EXPECT_NE(notes.find(expected), std::string::npos) << "expected \"" << expected << "\" in:\n" << notes;
  const std::string in_case = ", in case " + std::to_string(row.case_index + 1) + " \"";
  EXPECT_NE(notes.find(in_case), std::string::npos) << notes;
}

void expect_missing_scratch_run(const zytest::SpanProgram& program,
                                const zytest::Outcome& outcome) {
  TempDir dir;
  zytest::RunOptions options;
  options.cwd = dir.dir();

  zytest::ProcessResult apart = zytest::run_program(program, options);
  EXPECT_EQ(apart.status, 2);
  EXPECT_EQ(apart.out, zytest::as_text_stream(zytest::expected_stdout(program, outcome)));
  EXPECT_EQ(apart.err, zytest::as_text_stream(zytest::expected_stderr(program, outcome)));

  options.merge_stderr = true;
  zytest::ProcessResult merged = zytest::run_program(program, options);
  EXPECT_EQ(merged.status, 2);
  EXPECT_EQ(merged.out, zytest::as_text_stream(zytest::expected_merged(program, outcome)));
  EXPECT_TRUE(dir.entries().empty());
}

}  // namespace zytest
