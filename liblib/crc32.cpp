/*
 * Advances a CRC register one byte at a time through a table of 256 entries, which is built on the
 * first call and reused by later ones.
 */
#include "crc32.h"

namespace zy {
namespace {

struct Table {
  std::uint32_t entry[256];
  Table() {
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      entry[i] = c;
    }
  }
};

}  // namespace

std::uint32_t crc32_update(std::uint32_t reg, const unsigned char* bytes, std::size_t n) {
  static const Table kTable;
  for (std::size_t i = 0; i < n; ++i) reg = kTable.entry[(reg ^ bytes[i]) & 0xff] ^ (reg >> 8);
  return reg;
}

}  // namespace zy
