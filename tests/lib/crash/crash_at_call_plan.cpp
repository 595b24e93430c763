/*
 * Holds the fixed write order and value formulas that the writer child and the test both call, so
 * the test can recompute every expected value without passing data between the processes.
 */
#include "crash_at_call_plan.h"

namespace zytest {

const std::vector<CallWrite>& call_writes() {
  static const std::vector<CallWrite> writes = {
      {CallWrite::grid_block, 1},  {CallWrite::slab_record, 0}, {CallWrite::stamp_record, 0},
      {CallWrite::slab_record, 2}, {CallWrite::grid_block, 3},  {CallWrite::stamp_record, 4},
      {CallWrite::slab_record, 4}, {CallWrite::grid_block, 0},  {CallWrite::slab_record, 7},
  };
  return writes;
}

namespace {
// Odd numbers 1 to 127.
signed char odd(std::size_t v) { return static_cast<signed char>((v & 0x7f) | 1); }
}  // namespace

// Row 8, column 0 gives 248, whose low seven bits are 120, made 121 by the low bit.
signed char call_grid_value(std::size_t row, std::size_t col) { return odd(row * 31 + col * 7); }
signed char call_slab_value(std::size_t record, std::size_t i) { return odd(record * 13 + i * 3); }
int call_stamp_value(std::size_t record) { return static_cast<int>(5000 + record); }

}  // namespace zytest
