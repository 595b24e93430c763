// spanslow's failure paths, driven from outside through the fault-injecting
// library layer: a library error at every checked call, and wrong values read
// back. Each row runs the program once. The rows are grouped by cost: errors
// before the first slab is written twice over are cheap; every other row
// first writes the whole 4.3 GB variable, and some read all of it back.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "support/disk_skip.h"
#include "support/fault/fault_layer.h"
#include "support/files.h"
#include "support/process.h"
#include "support/row_name.h"
#include "support/scratch.h"
#include "support/programs/failure_notes.h"
#include "support/programs/spanslow_program.h"
#include "support/scratch_needs.h"
#include "zyntra.h"

namespace {

// Calls of each operation in a whole run, in order: zy_def_dim 5 (rec, i,
// j, k, n), zy_def_var 2 (var1, x), zy_put_vara_schar and zy_get_vara_schar
// 4104 slabs each, then "x", zy_close 2 (after writing, after reading).
constexpr int kSlabs = 4104;
constexpr int kXCall = kSlabs + 1;
constexpr int kRowBytes = 1023;

struct FaultCase {
  std::string name;
  std::string fault;       // ZY_FAULT rules
  bool library_error;      // else a wrong value read back
  int tag;                 // library error: the call's line tag
  int status;              // library error: the status injected
  bool after_write_pass;   // the creating line has its "ok"
  std::string error_line;  // wrong value: the line printed, line end excluded
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name << " (" << c.fault << ")"; }

FaultCase library_error(const char* name, const char* call, int ordinal, int status, int tag,
                        bool after_write_pass) {
  return {name,
          std::string(call) + ":" + std::to_string(ordinal) + ":status=" + std::to_string(status),
          true, tag, status, after_write_pass, ""};
}

// Overwrites one byte of what the given zy_get_vara_schar call filled.
FaultCase wrong_byte(const char* name, int ordinal, long offset, int byte, const char* line) {
  return {name,
          "zy_get_vara_schar:" + std::to_string(ordinal) + ":byte@" + std::to_string(offset) + "=" +
              std::to_string(byte),
          false, 0, 0, true, line};
}

class SpanslowFault : public ::testing::TestWithParam<FaultCase> {};

// Stands for the file of an earlier run: a failure leaves whatever is at the
// scratch path in place, even when the program never got as far as creating.
void place_earlier_file() {
  std::ofstream(zytest::spanslow_scratch_file(), std::ios::binary) << "earlier run";
}

TEST_P(SpanslowFault, EndsWithStatusOneAndLeavesTheFile) {
  const FaultCase& c = GetParam();
  zytest::remove_spanslow_file();
  const bool cheap = c.library_error && !c.after_write_pass && c.tag <= 136;
  const std::string shortage =
      zytest::scratch_shortage(cheap ? std::uint64_t{64} << 20 : zytest::kSpanslowScratchBytes);
  ZYTEST_SKIP_WHEN_SHORT(shortage);
  place_earlier_file();

  zytest::FaultLayerStart start = zytest::with_fault_layer(zytest::spanslow_program());
  start.env_set.push_back({"ZY_FAULT", c.fault});
  const zytest::ProcessResult r = zytest::run_spanslow(start.env_set, false, start.program);
  const bool file_left = zytest::path_exists(zytest::spanslow_scratch_file());
  zytest::remove_spanslow_file();
  std::printf("%s: %.2f s\n", c.name.c_str(), r.wall_seconds);

  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(file_left) << "the scratch file was removed";
  const std::string progress =
      c.after_write_pass ? zytest::spanslow_reading_text() : zytest::spanslow_creating_text();
  // What the test of a whole run adds to such a failure: the call, and the
  // statuses whose text the program printed.
  const std::string note = zytest::explain_spanslow_failure(r.out, r.err, zy_strerror);
  const std::string call = c.library_error ? c.fault.substr(0, c.fault.find(':')) : "zy_get_vara_schar";
  EXPECT_NE(note.find(": " + call), std::string::npos) << note;
  if (c.library_error) {
    const std::string statuses = note.substr(note.rfind("; ") + 2);
    EXPECT_TRUE(std::regex_search(statuses, std::regex("status (.* )?" + std::to_string(c.status) + "( |,|\n|$)")))
        << note;
  }
  if (c.library_error) {
    EXPECT_EQ(r.out, zytest::as_text_stream(progress));
    EXPECT_EQ(r.err, zytest::as_text_stream("line " + std::to_string(c.tag) + " of spanslow: " +
                                            zy_strerror(c.status) + "\n"));
  } else {
    EXPECT_EQ(r.out, zytest::as_text_stream(progress + c.error_line + "\n"));
    EXPECT_EQ(r.err, "");
  }
}

// Both streams in one file: where the error line stands in the progress
// text is the runtime's doing, and differs between the builds
// (spanslow_merged_after_error). Once before and once after the "ok" line.
class SpanslowFaultMerged : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SpanslowFaultMerged, ErrorLineStandsWhereTheRuntimeWritesIt) {
  const FaultCase& c = GetParam();
  zytest::remove_spanslow_file();
  const std::string shortage = zytest::scratch_shortage(
      c.after_write_pass ? zytest::kSpanslowScratchBytes : std::uint64_t{64} << 20);
  ZYTEST_SKIP_WHEN_SHORT(shortage);
  zytest::FaultLayerStart start = zytest::with_fault_layer(zytest::spanslow_program());
  start.env_set.push_back({"ZY_FAULT", c.fault});
  const zytest::ProcessResult r = zytest::run_spanslow(start.env_set, true, start.program);
  zytest::remove_spanslow_file();
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, zytest::spanslow_merged_after_error(
                       c.after_write_pass ? zytest::spanslow_reading_text()
                                          : zytest::spanslow_creating_text(),
                       "line " + std::to_string(c.tag) + " of spanslow: " + zy_strerror(c.status) + "\n"));
}

INSTANTIATE_TEST_SUITE_P(Merged, SpanslowFaultMerged,
                         ::testing::Values(
                             library_error("create_81", "zy_create", 1, EACCES, 81, false),
                             library_error("open_150", "zy_open", 1, ZY_ENOTZY, 150, true)),
                         zytest::RowName());

// Errors up to the second slab written.
INSTANTIATE_TEST_SUITE_P(EarlyTags, SpanslowFault,
                         ::testing::Values(
                             library_error("create_81", "zy_create", 1, EACCES, 81, false),
                             library_error("def_dim_rec_85", "zy_def_dim", 1, ZY_EUNLIMIT, 85, false),
                             library_error("def_dim_i_87", "zy_def_dim", 2, ZY_EDIMSIZE, 87, false),
                             library_error("def_dim_j_89", "zy_def_dim", 3, ZY_EMAXDIMS, 89, false),
                             library_error("def_dim_k_91", "zy_def_dim", 4, ZY_ENAMEINUSE, 91, false),
                             library_error("def_dim_n_93", "zy_def_dim", 5, ZY_EBADNAME, 93, false),
                             library_error("def_var_var1_102", "zy_def_var", 1, ZY_EVARSIZE, 102, false),
                             library_error("def_var_x_107", "zy_def_var", 2, ZY_EMAXVARS, 107, false),
                             library_error("set_fill_110", "zy_set_fill", 1, ZY_EBADMODE, 110, false),
                             library_error("enddef_114", "zy_enddef", 1, ZY_EIO, 114, false),
                             library_error("put_slab_136", "zy_put_vara_schar", 2, ENOSPC, 136, false)),
                         zytest::RowName());

// Errors after the whole variable is written; 170 and 186 also read it all.
INSTANTIATE_TEST_SUITE_P(LateTags, SpanslowFault,
                         ::testing::Values(
                             library_error("put_x_140", "zy_put_vara_schar", kXCall, ENOSPC, 140, false),
                             library_error("close_written_144", "zy_close", 1, EIO, 144, false),
                             library_error("open_150", "zy_open", 1, ZY_ENOTZY, 150, true),
                             library_error("get_slab_165", "zy_get_vara_schar", 1, ZY_ETRUNC, 165, true),
                             library_error("get_x_170", "zy_get_vara_schar", kXCall, ZY_EEDGE, 170, true),
                             library_error("close_read_186", "zy_close", 2, ZY_EBADID, 186, true)),
                         zytest::RowName());

// Wrong values read back. (1 - 2 + 201) mod 256 = 200 at slab 1, row 2,
// column 201; the last byte of slab 4103 is (4103 - 1022 + 1022) mod 256 = 7.
INSTANTIATE_TEST_SUITE_P(
    WrongValues, SpanslowFault,
    ::testing::Values(
        wrong_byte("first_byte", 1, 0, -1, "Error on read, var1[0, 0, 0, 0] = -1 wrong, should be 0 !"),
        wrong_byte("expected_200", 2, 2L * kRowBytes + 201, 56,
                   "Error on read, var1[0, 1, 2, 201] = 56 wrong, should be -56 !"),
        wrong_byte("last_byte", kSlabs, 1023L * 1023L - 1, -7,
                   "Error on read, var1[0, 4103, 1022, 1022] = -7 wrong, should be 7 !"),
        wrong_byte("x_first", kXCall, 0, -42, "Error on read, x[] = -42, 21"),
        wrong_byte("x_second", kXCall, 1, 121, "Error on read, x[] = 42, 121")),
    zytest::RowName());

}  // namespace
