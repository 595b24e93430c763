// Ends the process at a counted system call of the library, through the test
// build's table of system calls: the calls that change the file (writes and
// size changes) are counted, and the one numbered `at` either never runs
// (whole) or moves only half its bytes first (a large write cut short, as a
// kill inside it can leave). The process ends as a kill would end it.
#ifndef ZY_TESTS_LIB_DIE_AT_CALL_H
#define ZY_TESTS_LIB_DIE_AT_CALL_H

#include <vector>

namespace zytest {

// at 0: count only. Installs the counting versions in the library's table.
void die_at_call(unsigned long at, bool half);

// The calls that changed the file so far, and the numbers of those that
// were large writes.
unsigned long changing_calls();
const std::vector<unsigned long>& cuttable_calls();

// Large writes, the only ones a kill can cut short.
constexpr unsigned long kCuttableWriteBytes = 4096;

}  // namespace zytest

#endif
