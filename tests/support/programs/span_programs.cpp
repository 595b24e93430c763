/*
 * Describes spanone and spanmix, builds the exact text they should print for a given outcome, and
 * starts them. An outcome holds one tag per case, 0 for a pass, and must be as long as the
 * program's progress list, because the expected texts index it by case. The same report and
 * verdict pieces serve the separate and the merged forms, which therefore differ only in where the
 * report lines stand.
 */
#include "support/programs/span_programs.h"

#include "support/scratch.h"
#include "support/scratch_needs.h"

namespace zytest {
namespace {

// A case stops at its first failure, so its count is 1 whatever the tag.
std::string verdict(int tag) { return tag ? "1 failures\n" : "ok.\n"; }

std::string report(const SpanProgram& program, int tag) {
  return "Sorry! Unexpected result, " + program.name + ", line: " + std::to_string(tag) + "\n";
}

// Counts failing cases and does not add up tags: {0, 96, 0, 0, 0, 129} gives "2 errors detected!
// Sorry!".
std::string final_verdict(const Outcome& outcome) {
  int failed = 0;
  for (int tag : outcome) failed += tag ? 1 : 0;
  return failed ? std::to_string(failed) + " errors detected! Sorry!\n" : "*** Tests successful!\n";
}

}  // namespace

const SpanProgram& spanone() {
  // Built once, so scratch_file keeps the folder of the first call. Natively child_cwd() reads
  // ZYTEST_SCRATCH_ROOT again at every run, so the variable has to be set before this is first
  // used.
  static const SpanProgram program = [] {
    SpanProgram p;
    p.name = "spanone";
    p.path = ZY_SPANONE_PROGRAM;
    p.scratch_file = zytest::scratch_path("spanone.zy");
    p.title = "\n*** Testing files with one very big variable.\n";
    p.case_scratch_bytes = kSpanoneScratchBytes;
    for (int format = 1; format <= 2; ++format) {
      p.progress.push_back("*** testing format " + std::to_string(format) +
                           " file with byte variable with > 2**32 values...");
    }
    return p;
  }();
  return program;
}

const SpanProgram& spanmix() {
  static const SpanProgram program = [] {
    SpanProgram p;
    p.name = "spanmix";
    p.path = ZY_SPANMIX_PROGRAM;
    p.scratch_file = zytest::scratch_path("spanmix.zy");
    // The title shows the path as the program prints it, which natively differs from scratch_file,
    // the path by which this process reaches the file.
    p.title = "\n*** Testing fix for 3.6.2 large file bug in " + zytest::printed_scratch_path("spanmix.zy") + ".\n";
    p.case_scratch_bytes = kSpanmixScratchBytes;
    // Format outside, case inside: this gives the run order that the modulo lookup in
    // explain_reports depends on.
    for (int format = 1; format <= 2; ++format) {
      const std::string f = std::to_string(format);
      p.progress.push_back("*** testing format " + f + " with a variable with 2**32 values...");
      p.progress.push_back("*** testing format " + f + " with a byte variable with > 2**32 values...");
      p.progress.push_back("*** testing format " + f + " with a short variable with > 2**32 values...");
    }
    return p;
  }();
  return program;
}

Outcome all_pass(const SpanProgram& program) { return Outcome(program.progress.size(), 0); }

std::string expected_stdout(const SpanProgram& program, const Outcome& outcome) {
  std::string text = program.title;
  for (size_t i = 0; i < program.progress.size(); ++i) text += program.progress[i] + verdict(outcome[i]);
  return text + final_verdict(outcome);
}

std::string expected_stderr(const SpanProgram& program, const Outcome& outcome) {
  std::string text;
  for (int tag : outcome) {
    if (tag) text += report(program, tag);
  }
  return text;
}

std::string expected_merged(const SpanProgram& program, const Outcome& outcome) {
  std::string text = program.title;
  for (size_t i = 0; i < program.progress.size(); ++i) {
    text += program.progress[i];
    // The report comes right behind the unfinished progress line, and the verdict starts the line
    // after it.
    if (outcome[i]) text += report(program, outcome[i]);
    text += verdict(outcome[i]);
  }
  return text + final_verdict(outcome);
}

ProcessResult run_program(const SpanProgram& program, const RunOptions& options) {
  zytest::ProcessRequest request;
  request.program = program.path;
  request.argv = {program.name};
  request.cwd = options.cwd.empty() ? zytest::child_cwd() : options.cwd;
  request.env_set = options.env_set;
  request.merge_stderr = options.merge_stderr;
  return zytest::run_process(request);
}

}  // namespace zytest
