// Whole runs of spanone, spanmix and spanslow on the library that keeps every
// value in memory: each program makes exactly the library calls of its
// cases, with the names, lengths, indexes, starts and counts it must pass
// (the in-memory library's log of calls), passes, and leaves its scratch
// folder empty. An index off by one still reads back what it wrote, so only
// the calls show it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/fault/fault_layer.h"
#include "support/fault/fault_table.h"
#include "support/files.h"
#include "support/programs/span_programs.h"
#include "support/programs/spanslow_program.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

// The log gives each call's result at the end of its line, so an expected call matches only if it
// also succeeded.
std::string ok(const std::string& call) { return call + " status=0"; }

// Must equal, character for character, the path the program passes to zy_create and zy_open, since
// logged calls are compared as text.
std::string file_of(const std::string& program) { return std::string(ZY_SCRATCH_DIR) + "/" + program + ".zy"; }

// One case that writes and reads back one value of a two-dimensional variable.
void one_value_case(Lines& calls, const std::string& file, const std::string& dims, int type,
                    bool fill_off, const std::string& put, const std::string& index) {
  calls.push_back(ok("zy_create " + file + " 0"));
  if (fill_off) calls.push_back(ok("zy_set_fill 256"));
  // Already carries a status on both of its lines, so it is not wrapped in ok().
  calls.push_back(dims);
  calls.push_back(ok("zy_def_var var " + std::to_string(type)));
  calls.push_back(ok("zy_enddef"));
  calls.push_back(ok(put + " var " + index));
  calls.push_back(ok("zy_close"));
  calls.push_back(ok("zy_open " + file + " 0"));
  calls.push_back(ok("zy_inq_varid var"));
  // The case stops with the file still open: the caller adds the last zy_close, after any further
  // reads.
  calls.push_back(ok("zy_get_var1_int var " + index));
}

// Two log lines in one string: "dim1", 2048, "dim2", 2097152 gives "zy_def_dim dim1 2048
// status=0", a line end, then "zy_def_dim dim2 2097152 status=0". A list built with it must go
// through split() before it is compared.
std::string dims(const std::string& outer, int outer_len, const std::string& inner, int inner_len) {
  return ok("zy_def_dim " + outer + " " + std::to_string(outer_len)) + "\n" +
         ok("zy_def_dim " + inner + " " + std::to_string(inner_len));
}

// Gives one entry per logged call, as std::getline will read them; entries without a line end pass
// through unchanged.
Lines split(const Lines& lines) {
  Lines out;
  for (const std::string& line : lines) {
    size_t start = 0;
    for (size_t nl; (nl = line.find('\n', start)) != std::string::npos; start = nl + 1)
      out.push_back(line.substr(start, nl - start));
    // What follows the last line end, or the whole entry if it has none.
    out.push_back(line.substr(start));
  }
  return out;
}

// 13 calls for each format, 26 in all. Indexes count from 0, so (2047,2097151) is the last element
// of 2048 x 2097152.
Lines spanone_calls() {
  Lines calls;
  const std::string file = file_of("spanone");
  for (int format : {1, 2}) {
    calls.push_back(ok("zy_set_default_format " + std::to_string(format)));
    one_value_case(calls, file, dims("dim1", 2048, "dim2", 2097152), 1, true, "zy_put_var1_int",
                   "(2047,2097151)");
    calls.push_back(ok("zy_close"));
  }
  return split(calls);
}

// For each format three cases follow a single zy_set_default_format: 13 calls with it, then 2059,
// then 12, so 4168 in all.
Lines spanmix_calls() {
  Lines calls;
  const std::string file = file_of("spanmix");
  for (int format : {1, 2}) {
    calls.push_back(ok("zy_set_default_format " + std::to_string(format)));
    // Written as schar but read back as int, because one_value_case always expects
    // zy_get_var1_int.
    one_value_case(calls, file, dims("dim1", 2048, "dim2", 2097152), 1, true, "zy_put_var1_schar",
                   "(2047,2097151)");
    calls.push_back(ok("zy_close"));

    calls.push_back(ok("zy_create " + file + " 0"));
    calls.push_back(ok("zy_set_fill 256"));
    calls.push_back(dims("dim1", 2048, "dim2", 2097153));
    calls.push_back(ok("zy_def_var var 1"));
    calls.push_back(ok("zy_enddef"));
    // One put for each row, covering its full 2097153 columns, from (0,0) to (2047,0).
    for (int row = 0; row < 2048; ++row)
      calls.push_back(ok("zy_put_vara_schar var (" + std::to_string(row) + ",0) (1,2097153)"));
    calls.push_back(ok("zy_close"));
    calls.push_back(ok("zy_open " + file + " 0"));
    calls.push_back(ok("zy_inq_varid var"));
    calls.push_back(ok("zy_get_var1_schar var (0,0)"));
    calls.push_back(ok("zy_close"));

    // Fill mode is left alone here, so no zy_set_fill may appear. The second read, at (1,2), is of
    // an element the case never wrote.
    one_value_case(calls, file, dims("dim3", 1024, "dim4", 2097153), 3, false, "zy_put_var1_int", "(0,1)");
    calls.push_back(ok("zy_get_var1_int var (1,2)"));
    calls.push_back(ok("zy_close"));
  }
  return split(calls);
}

// 10 calls to define the file, 4106 to write it and 4107 to read it, 8223 in all. No entry holds a
// line end, so split() is not needed.
Lines spanslow_calls() {
  Lines calls;
  const std::string file = file_of("spanslow");
  calls.push_back(ok("zy_create " + file + " 512"));
  for (const char* dim : {"rec 0", "i 4104", "j 1023", "k 1023", "n 2"})
    calls.push_back(ok(std::string("zy_def_dim ") + dim));
  calls.push_back(ok("zy_def_var var1 1"));
  calls.push_back(ok("zy_def_var x 1"));
  calls.push_back(ok("zy_set_fill 256"));
  calls.push_back(ok("zy_enddef"));
  for (const char* op : {"zy_put_vara_schar", "zy_get_vara_schar"}) {
    // Character 3 follows "zy_": 'p' for the put pass, 'g' for the get pass. Only the read pass
    // opens the file; the write pass goes on in the one just created.
    if (op[3] == 'g') calls.push_back(ok("zy_open " + file + " 0"));
    for (int slab = 0; slab < 4104; ++slab)
      calls.push_back(ok(std::string(op) + " var1 (0," + std::to_string(slab) + ",0,0) (1,1,1023,1023)"));
    calls.push_back(ok(std::string(op) + " x (0,0) (1,2)"));
    calls.push_back(ok("zy_close"));
  }
  return calls;
}

// The first line where the calls differ from those expected, or "".
std::string first_difference(const Lines& expected, const Lines& got) {
  // Runs to the longer list, so a missing or an extra call counts as a difference too: with 3
  // expected and 2 logged, call 3 is reported as got '(no more calls)'.
  for (size_t i = 0; i < expected.size() || i < got.size(); ++i) {
    const std::string want = i < expected.size() ? expected[i] : "(no more calls)";
    const std::string have = i < got.size() ? got[i] : "(no more calls)";
    if (want != have)
      return "call " + std::to_string(i + 1) + ": expected '" + want + "', got '" + have + "'";
  }
  return "";
}

struct ProgramRun {
  zytest::ProcessResult result;
  std::string expected_out;
  bool scratch_empty;
};

// The empty rule string injects no fault; the layer is there for its log.
ProgramRun run_span(const zytest::SpanProgram& program, const std::string& log) {
  zytest::RunOptions options;
  options.env_set = {{"ZY_MEMORY_LOG", log}};
  const zytest::FaultedRun run = zytest::run_with_faults(program, "", options);
  return {run.result, zytest::expected_stdout(program, zytest::all_pass(program)), run.left.empty()};
}

ProgramRun run_spanslow(const std::string& log) {
  // A file left by an earlier run would otherwise be taken for one this run failed to remove.
  zytest::remove_spanslow_file();
  zytest::FaultLayerStart start = zytest::with_fault_layer(zytest::spanslow_program());
  start.env_set.push_back({"ZY_MEMORY_LOG", log});
  const zytest::ProcessResult r = zytest::run_spanslow(start.env_set, false, start.program);
  // Looked up before the cleanup below, which would hide a file left behind.
  const bool left = zytest::path_exists(zytest::spanslow_scratch_file());
  zytest::remove_spanslow_file();
  return {r, zytest::spanslow_success_text(), !left};
}

// The expected calls are held as a function, so the long lists are built only when their row runs.
struct WholeRun {
  std::string name;
  std::function<ProgramRun(const std::string& log)> run;
  std::function<Lines()> calls;
};

void PrintTo(const WholeRun& row, std::ostream* os) { *os << row.name; }

class LibraryCalls : public ::testing::TestWithParam<WholeRun> {};

TEST_P(LibraryCalls, AreTheCasesCallsAndTheRunPasses) {
  const char* behind = std::getenv("ZY_FAULT_BEHIND");
  // An empty value counts as unset.
  ASSERT_TRUE(behind && *behind) << "ZY_FAULT_BEHIND must name the in-memory library (ctest sets it)";
  zytest::TempDir dir;
  const std::string log = dir.path("calls.txt");
  const ProgramRun run = GetParam().run(log);
  ASSERT_TRUE(run.result.started);
  EXPECT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_EQ(run.result.out, zytest::as_text_stream(run.expected_out));
  EXPECT_EQ(run.result.err, "");
  EXPECT_TRUE(run.scratch_empty) << "the scratch file was left";
  Lines calls;
  // If no log was written the list stays empty, and the comparison fails at call 1.
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) calls.push_back(line);
  EXPECT_EQ(first_difference(GetParam().calls(), calls), "");
}

INSTANTIATE_TEST_SUITE_P(
    WholeRuns, LibraryCalls,
    ::testing::Values(
        WholeRun{"spanone", [](const std::string& log) { return run_span(zytest::spanone(), log); }, spanone_calls},
        WholeRun{"spanmix", [](const std::string& log) { return run_span(zytest::spanmix(), log); }, spanmix_calls},
        WholeRun{"spanslow", run_spanslow, spanslow_calls}),
    zytest::RowName());

}  // namespace
