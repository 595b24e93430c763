// The deterministic crash test's file and writes, shared by its writer child
// (zylib_crash_at_call) and the test (crash_at_call_test.cpp): a small file
// whose every write is a few system calls, so that a kill at each of them
// stays cheap.
#ifndef ZY_TESTS_LIB_CRASH_AT_CALL_PLAN_H
#define ZY_TESTS_LIB_CRASH_AT_CALL_PLAN_H

#include <cstddef>
#include <vector>

namespace zytest {

// Fixed byte "grid" (kCallGridRows x kCallGridCols, written in blocks of
// kCallBlockRows rows: 8 KiB a write), record variables byte "slab"
// (kCallSlabBytes a record) and int "stamp" (one value a record).
constexpr std::size_t kCallGridRows = 32, kCallGridCols = 1024, kCallBlockRows = 8;
constexpr std::size_t kCallSlabBytes = 4096;

struct CallWrite {
  enum Kind { grid_block, slab_record, stamp_record } kind;
  std::size_t at;  // grid block or record index
};

// The writes in order: records with gaps between them, grid blocks
// between them; no place is written twice.
const std::vector<CallWrite>& call_writes();
// Where the reopen that appends starts: the writes before it make the base file.
constexpr std::size_t kCallAppendFrom = 5;

// The values each write puts: never 0 and never a fill value.
signed char call_grid_value(std::size_t row, std::size_t col);
signed char call_slab_value(std::size_t record, std::size_t i);
int call_stamp_value(std::size_t record);

}  // namespace zytest

#endif
