// The three programs on a really full disk: d:/temp on the fixture's 64 MiB
// tmpfs, natively and under Wine, where the host's ENOSPC comes back through
// the Windows platform layer. A write that fails is never a success: each
// program reports it at its own tag and ends with its failure status.
#include <gtest/gtest.h>

#include <cstdio>

#include <cerrno>
#include <ostream>
#include <string>

#include "support/files.h"
#include "support/platform.h"
#include "support/process.h"
#include "support/programs/span_programs.h"
#include "support/programs/spanslow_program.h"
#include "support/tmpfs_scratch.h"
#include "zyntra.h"

namespace {

#define ZY_SKIP_WITHOUT_TMPFS(tmpfs) \
  if (!(tmpfs).unavailable().empty()) GTEST_SKIP() << (tmpfs).unavailable()

// spanslow writes 4.3 GB; its first slab write past 64 MiB fails.
TEST(FullDisk, SpanslowEndsAtTheFailedSlabWrite) {
  zytest::TmpfsScratch tmpfs;
  ZY_SKIP_WITHOUT_TMPFS(tmpfs);
  const std::string file = tmpfs.program_scratch() + "/spanslow.zy";
  zytest::ProcessRequest request;
  request.program = zytest::spanslow_program();
  request.argv = {"spanslow"};
  request.cwd = tmpfs.dir() + "/";
  const zytest::ProcessResult r = zytest::run_process(request);
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, zytest::as_text_stream(zytest::spanslow_creating_text()));
  EXPECT_EQ(r.err, zytest::as_text_stream(std::string("line 136 of spanslow: ") +
                                          zy_strerror(ENOSPC) + "\n"));
  EXPECT_TRUE(zytest::path_exists(file)) << "spanslow leaves its file on failure";
}

// The first case writes one value far out into a sparse file and passes;
// each later one writes (by rows, or the fill) more than the disk holds.
// Which fail differs: natively the failed case's file, removed while still
// open, keeps its blocks until the program ends, so that the format 2 cases
// find even less room; on Windows a file the library has open cannot be
// removed, so the next create of that name opens the failed case's file and
// truncates it, which frees its blocks again, and the file outlives the run.
const zytest::Outcome kSpanmixOnFullDisk = zytest::open_file_can_be_removed()
                                               ? zytest::Outcome{0, 96, 122, 51, 85, 122}
                                               : zytest::Outcome{0, 96, 122, 0, 96, 122};

struct ProgramOnFullDisk {
  const zytest::SpanProgram* (*program)();
  zytest::Outcome outcome;
};

void PrintTo(const ProgramOnFullDisk& c, std::ostream* os) { *os << c.program()->name; }

class FullDiskRun : public ::testing::TestWithParam<ProgramOnFullDisk> {};

const bool kFailedCaseFileOutlivesTheRun = !zytest::open_file_can_be_removed();

TEST_P(FullDiskRun, ReportsEveryFailedWriteAndRemovesTheFile) {
  zytest::TmpfsScratch tmpfs;
  ZY_SKIP_WITHOUT_TMPFS(tmpfs);
  const zytest::SpanProgram& program = *GetParam().program();
  const zytest::Outcome& outcome = GetParam().outcome;
  const std::string file = tmpfs.program_scratch() + "/" + program.name + ".zy";
  zytest::RunOptions options;
  options.cwd = tmpfs.dir() + "/";
  const zytest::ProcessResult r = zytest::run_program(program, options);
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.status, outcome == zytest::all_pass(program) ? 0 : 2);
  EXPECT_EQ(r.out, zytest::as_text_stream(zytest::expected_stdout(program, outcome)));
  EXPECT_EQ(r.err, zytest::as_text_stream(zytest::expected_stderr(program, outcome)));
  const bool failed = outcome != zytest::all_pass(program);
  EXPECT_EQ(failed && kFailedCaseFileOutlivesTheRun, zytest::path_exists(file));
  std::remove(file.c_str());
}

const zytest::SpanProgram* spanmix() { return &zytest::spanmix(); }
const zytest::SpanProgram* spanone() { return &zytest::spanone(); }

std::string program_name(const ::testing::TestParamInfo<ProgramOnFullDisk>& param) {
  return param.param.program()->name;
}

INSTANTIATE_TEST_SUITE_P(Programs, FullDiskRun,
                         ::testing::Values(ProgramOnFullDisk{spanmix, kSpanmixOnFullDisk},
                                           // its one file is sparse: 4 KiB of data
                                           ProgramOnFullDisk{spanone, {0, 0}}),
                         program_name);

}  // namespace
