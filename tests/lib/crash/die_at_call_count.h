// The count behind die_at_call, shared by its platform files: each counted
// call of the library's table asks count_changing_call first, and ends the
// process (after moving half its bytes, where cut_in_half says so) when it
// is the one.
#ifndef ZY_TESTS_LIB_DIE_AT_CALL_COUNT_H
#define ZY_TESTS_LIB_DIE_AT_CALL_COUNT_H

#include <cstddef>

namespace zytest {

// Counts a call that changes the file, moving `bytes` (0 for a size change);
// true when it is the call to end at.
bool count_changing_call(std::size_t bytes);
// True when the call to end at moves half its bytes first.
bool cut_in_half(std::size_t bytes);

// Per platform: the counting versions put in the library's table, and an
// end as a kill from outside gives.
void install_counted_calls();
[[noreturn]] void end_process();

}  // namespace zytest

#endif
