/*
 * Makes the runs of test values and the buffers that hold them. Both buffer makers report a
 * shortage through run.skip and return null, so a caller must test the pointer before using it.
 * big_buffer leaves its values uninitialised, while zero_buffer maps memory that the deleter must
 * unmap with the same size.
 */
#include "values.h"

#include <cstring>
#include <new>

#include "host/memory.h"
#include "host/untouched_memory.h"

namespace spancheck {

void fill_pattern(signed char* out, std::size_t n, std::uint64_t first) {
  signed char period[251];
  for (int i = 0; i < 251; ++i) period[i] = pattern_value(static_cast<std::uint64_t>(i));
  std::size_t at = static_cast<std::size_t>(first % 251), done = 0;
  // The first piece may begin inside the period, later ones at its start: first = 250, n = 3
  // copies 125 alone, then -125 and -124.
  while (done < n) {
    const std::size_t step = n - done < 251 - at ? n - done : 251 - at;
    std::memcpy(out + done, period + at, step);
    done += step;
    at = 0;
  }
}

std::unique_ptr<signed char[]> big_buffer(CaseRun& run, std::size_t n) {
  const std::uint64_t needed = n + kBufferMargin;
  const std::uint64_t available = zyhost::available_memory_bytes();
  // A reading of 0 does not skip the case; the allocation below then decides.
  if (available != 0 && available < needed) {
    run.skip("needs " + gigabytes(needed) + " of memory for the values of one call, only " +
             gigabytes(available) + " available");
    return nullptr;
  }
  std::unique_ptr<signed char[]> buffer(new (std::nothrow) signed char[n]);
  if (!buffer) run.skip("the buffer of " + gigabytes(n) + " for the values of one call could not be allocated");
  return buffer;
}

void UntouchedRelease::operator()(signed char* at) const { zyhost::unmap_untouched(at, n); }

ZeroBuffer zero_buffer(CaseRun& run, std::size_t n) {
  ZeroBuffer buffer(static_cast<signed char*>(zyhost::map_untouched(n)), UntouchedRelease{n});
  if (!buffer)
    run.skip("the system refused " + gigabytes(n) + " of address space for the values of one call");
  return buffer;
}

}  // namespace spancheck
