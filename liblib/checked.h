// Overflow-checked arithmetic on unsigned 64-bit sizes and offsets.
// Every size and offset the library computes goes through these, so nothing
// wraps silently at 2**31, 2**32 or 2**64.
#ifndef ZY_LIBLIB_CHECKED_H
#define ZY_LIBLIB_CHECKED_H

#include <cstdint>

namespace zy {

// Largest byte offset a file may reach on either platform (a signed 64-bit
// file position).
constexpr std::uint64_t kMaxFileOffset = 0x7fffffffffffffffULL;

inline bool checked_add(std::uint64_t a, std::uint64_t b, std::uint64_t* sum) {
  return !__builtin_add_overflow(a, b, sum);
}

inline bool checked_mul(std::uint64_t a, std::uint64_t b, std::uint64_t* product) {
  return !__builtin_mul_overflow(a, b, product);
}

// Rounds value up to a multiple of align (a power of two).
inline bool checked_align(std::uint64_t value, std::uint64_t align, std::uint64_t* out) {
  std::uint64_t bumped;
  if (!checked_add(value, align - 1, &bumped)) return false;
  *out = bumped & ~(align - 1);
  return true;
}

}  // namespace zy

#endif
