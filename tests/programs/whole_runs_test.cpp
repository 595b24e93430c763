// spanone and spanmix run whole, as a user runs them: every case passes, the
// exact lines of a successful run, nothing on stderr, status 0, and no
// scratch file left behind. A run that fails names the library call behind
// each line tag it printed.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/disk_skip.h"
#include "support/files.h"
#include "support/programs/failure_notes.h"
#include "support/programs/program_calls.h"
#include "support/programs/span_programs.h"
#include "support/scratch.h"

namespace {

void expect_successful_run(const zytest::ProgramModel& calls) {
  const zytest::SpanProgram& program = *calls.program;
  // A file left by an interrupted run is the program's own: it goes first,
  // so that its blocks count as free.
  std::remove(program.scratch_file.c_str());
  const std::string shortage = zytest::scratch_shortage(program.case_scratch_bytes);
  ZYTEST_SKIP_WHEN_SHORT(shortage.empty() ? shortage : program.name + " " + shortage);

  zytest::ProcessResult r = zytest::run_program(program);
  ASSERT_TRUE(r.started) << program.path;
  // A failing library: the call behind each tag the program printed.
  EXPECT_EQ(r.status, 0) << zytest::explain_reports(calls, r.out, r.err);
  EXPECT_EQ(r.out, zytest::as_text_stream(zytest::expected_stdout(program, zytest::all_pass(program))));
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(zytest::path_exists(program.scratch_file));
  std::printf("%s: %.2f s wall, peak %ld KiB\n", program.name.c_str(), r.wall_seconds, r.peak_rss_kib);
}

TEST(WholeRun, Spanone) { expect_successful_run(zytest::spanone_calls()); }

TEST(WholeRun, Spanmix) { expect_successful_run(zytest::spanmix_calls()); }

}  // namespace
