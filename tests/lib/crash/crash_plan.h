// What the crash test's writer does, worked out from a seed alone, so that
// the writer (a child process that is killed) and the checker (the test,
// which reopens the file left behind) agree on every value.
#ifndef ZY_TESTS_LIB_CRASH_PLAN_H
#define ZY_TESTS_LIB_CRASH_PLAN_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zytest {

// The file: fixed byte variable "grid" (kGridRows x kGridCols, 8 MiB) and
// two record variables, byte "slab" (kSlabRows x kSlabCols, 512 KiB a record)
// and int "stamp" (one value a record): 10 to 40 MB in all.
constexpr std::size_t kGridRows = 1024, kGridCols = 8192;
constexpr std::size_t kBlockRows = 64;  // the grid is written in blocks of rows
constexpr std::size_t kGridBlocks = kGridRows / kBlockRows;
constexpr std::size_t kSlabRows = 256, kSlabCols = 2048;

struct CrashWrite {
  enum Kind { grid_block, slab_record, stamp_record } kind;
  std::size_t at;  // grid block or record index
};

struct CrashPlan {
  int format = 1;    // 1 or 2
  bool fill = true;  // fill on
  unsigned seed = 0;
  std::vector<CrashWrite> writes;  // in order; no place is written twice
  // When the writer kills itself: after it has reported `kill_after_step`
  // steps (see crash_writer.cpp), plus kill_delay_us microseconds.
  int kill_after_step = 0;
  unsigned kill_delay_us = 0;
};

CrashPlan make_crash_plan(int format, bool fill, unsigned seed);

// The values each write puts, a row at a time (kGridCols or kSlabCols of
// them): never 0 and never a fill value.
void grid_row(const CrashPlan& p, std::size_t row, signed char* out);
void slab_row(const CrashPlan& p, std::size_t record, std::size_t row, signed char* out);
int stamp_value(const CrashPlan& p, std::size_t record);

// The writer's arguments, and back.
std::vector<std::string> crash_plan_args(const CrashPlan& p);
bool parse_crash_plan_args(int argc, char** argv, CrashPlan* p);

}  // namespace zytest

#endif
