// What the test of a failing whole run adds to the program's own lines: for
// each report line, the library call behind its tag and the case it failed
// in; for spanslow, the call and the statuses whose text it printed. Read
// from the very lines each program prints for such a failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/programs/failure_notes.h"
#include "support/programs/program_calls.h"
#include "support/programs/span_programs.h"
#include "support/row_name.h"
#include "zyntra.h"

namespace {

// The text a note gives for a step: its call, or what its comparison found.
std::string step_text(const zytest::Step& step, int tag) {
  return tag == step.tag ? step.op : "the value that " + step.op + " (line " + std::to_string(step.tag) +
                                          ") read back with ZY_OK";
}

struct ProgramRow {
  std::string name;
  const zytest::ProgramModel& (*calls)();
};

class FailureNotes : public ::testing::TestWithParam<ProgramRow> {};

// One failing case at a time: every tag of every case in run order.
TEST_P(FailureNotes, NameTheCallAndTheCaseOfEachTag) {
  const zytest::ProgramModel& model = GetParam().calls();
  const zytest::SpanProgram& program = *model.program;
  for (size_t case_index = 0; case_index < program.progress.size(); ++case_index) {
    for (const zytest::Step& step : model.functions[case_index % model.functions.size()]) {
      for (int tag : {step.tag, step.compare_tag}) {
        if (!tag) continue;
        zytest::Outcome outcome = zytest::all_pass(program);
        outcome[case_index] = tag;
        const std::string notes = zytest::explain_reports(model, zytest::expected_stdout(program, outcome),
                                                          zytest::expected_stderr(program, outcome));
        const std::string line = "Sorry! Unexpected result, " + program.name + ", line: " +
                                 std::to_string(tag) + ": " + step_text(step, tag);
        const std::string in_case = ", in case " + std::to_string(case_index + 1) + " \"" +
                                    program.progress[case_index] + "\"\n";
        EXPECT_NE(notes.find(line), std::string::npos) << notes;
        EXPECT_NE(notes.find(in_case), std::string::npos) << notes;
      }
    }
  }
}

// Every case failing, each at its function's first and then last step: the
// notes keep the order of the reports and the case of each.
TEST_P(FailureNotes, KeepEachReportWithItsOwnCase) {
  const zytest::ProgramModel& model = GetParam().calls();
  const zytest::SpanProgram& program = *model.program;
  for (bool last : {false, true}) {
    zytest::Outcome outcome;
    for (size_t i = 0; i < program.progress.size(); ++i) {
      const zytest::TestFunction& steps = model.functions[i % model.functions.size()];
      outcome.push_back(last ? steps.back().tag : steps.front().tag);
    }
    const std::string notes = zytest::explain_reports(model, zytest::expected_stdout(program, outcome),
                                                      zytest::expected_stderr(program, outcome));
    size_t at = 0;
    for (size_t i = 0; i < outcome.size(); ++i) {
      const std::string in_case = "line: " + std::to_string(outcome[i]) + ": ";
      at = notes.find(in_case, at);
      ASSERT_NE(at, std::string::npos) << "case " << i + 1 << ":\n" << notes;
      const size_t end = notes.find('\n', at);
      EXPECT_NE(notes.substr(at, end - at).find(", in case " + std::to_string(i + 1) + " \""), std::string::npos)
          << notes;
      at = end;
    }
  }
}

// A run that passes, or prints nothing, gets no note.
TEST_P(FailureNotes, NoteNothingWhenNothingFailed) {
  const zytest::ProgramModel& model = GetParam().calls();
  const zytest::SpanProgram& program = *model.program;
  EXPECT_EQ(zytest::explain_reports(model, zytest::expected_stdout(program, zytest::all_pass(program)), ""), "");
  EXPECT_EQ(zytest::explain_reports(model, "", ""), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, FailureNotes,
                         ::testing::Values(ProgramRow{"spanone", &zytest::spanone_calls},
                                           ProgramRow{"spanmix", &zytest::spanmix_calls}),
                         zytest::RowName());

// spanslow prints the library's text after its tag: the note names the call
// and, from that text, the status.
TEST(SpanslowFailureNotes, NameTheCallAndTheStatusOfEachTag) {
  const int statuses[] = {ZY_EIO, ZY_ETRUNC, ZY_EBADID, ZY_ENOTZY};
  for (const zytest::TaggedCall& call : zytest::spanslow_calls()) {
    for (int status : statuses) {
      const std::string err = "line " + std::to_string(call.tag) + " of spanslow: " + zy_strerror(status) + "\r\n";
      const std::string note = zytest::explain_spanslow_failure("", err, zy_strerror);
      EXPECT_NE(note.find(": " + call.call + "; "), std::string::npos) << note;
      EXPECT_NE(note.find("status " + std::to_string(status)), std::string::npos) << note;
    }
  }
}

TEST(SpanslowFailureNotes, NameTheReadBehindAWrongValue) {
  EXPECT_NE(zytest::explain_spanslow_failure("Error on read, var1[0, 4103, 1022, 1022] = -7 wrong, should be 7 !\n",
                                             "", zy_strerror)
                .find("zy_get_vara_schar of slab 4103 of \"var1\" (line 165)"),
            std::string::npos);
  EXPECT_NE(zytest::explain_spanslow_failure("Error on read, x[] = 42, 121\n", "", zy_strerror)
                .find("zy_get_vara_schar of \"x\" (line 170)"),
            std::string::npos);
  EXPECT_EQ(zytest::explain_spanslow_failure("ok\n", "", zy_strerror), "");
}

}  // namespace
