// The values the cases write, and the large buffers of one call.
#ifndef ZY_SPANCHECK_VALUES_H
#define ZY_SPANCHECK_VALUES_H

#include <cstddef>
#include <cstdint>
#include <memory>

#include "case_run.h"

namespace spancheck {

constexpr std::uint64_t kTwoTo31 = std::uint64_t(1) << 31;
constexpr std::uint64_t kTwoTo32 = std::uint64_t(1) << 32;
constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;
// The memory a case leaves free beside its largest buffer: the library's
// own buffers and the system's.
constexpr std::uint64_t kBufferMargin = 256 * kMiB;

// Value i of a run of values: (i % 251) - 125. 251 is prime, so a run read
// from a place off by any power of two of bytes shows other values; -128,
// never written, marks a place no read reached.
inline signed char pattern_value(std::uint64_t i) {
  return static_cast<signed char>(static_cast<int>(i % 251) - 125);
}
constexpr signed char kNeverRead = -128;

// out[k] = pattern_value(first + k) for k < n.
void fill_pattern(signed char* out, std::size_t n, std::uint64_t first);

// A buffer of n values for one call, or null when this machine cannot give
// it: the case is then skipped with the reason (the memory it needs against
// what is available, or the failed allocation).
std::unique_ptr<signed char[]> big_buffer(CaseRun& run, std::size_t n);

// A buffer of n zero values that takes memory only where it is written
// (host/untouched_memory.h), for calls the library must refuse; null (and the
// case skipped with the reason) when the system refuses the address space.
struct UntouchedRelease {
  std::size_t n;
  void operator()(signed char* at) const;
};
using ZeroBuffer = std::unique_ptr<signed char[], UntouchedRelease>;
ZeroBuffer zero_buffer(CaseRun& run, std::size_t n);

}  // namespace spancheck

#endif
