// A 64-bit value that spreads every bit of its input over all of its own
// (splitmix64's finaliser): a bijection, so distinct inputs stay distinct.
#ifndef ZY_LIBLIB_MIX64_H
#define ZY_LIBLIB_MIX64_H

#include <cstdint>

namespace zy {

inline std::uint64_t mix64(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x;
}

}  // namespace zy

#endif
