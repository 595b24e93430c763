#include "choice_source.h"

namespace zymodel {

std::uint64_t SeededChoices::below(std::uint64_t n) {
  // splitmix64: small, fast and the same everywhere.
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  return z % n;
}

std::uint64_t ByteChoices::below(std::uint64_t n) {
  // As many bytes as n needs, so that small choices cost one byte each.
  std::uint64_t value = 0;
  for (unsigned bytes = 0; bytes < 8 && ((n - 1) >> (8 * bytes)) != 0 && pos_ < size_; ++bytes)
    value = (value << 8) | data_[pos_++];
  return value % n;
}

}  // namespace zymodel
