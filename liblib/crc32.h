// CRC-32 (the reflected polynomial 0xEDB88320), kept as a running register
// so a checksum can be continued over pieces of a header.
#ifndef ZY_LIBLIB_CRC32_H
#define ZY_LIBLIB_CRC32_H

#include <cstddef>
#include <cstdint>

namespace zy {

constexpr std::uint32_t kCrcStart = 0xffffffffu;

// Continues the register over n bytes.
std::uint32_t crc32_update(std::uint32_t reg, const unsigned char* bytes, std::size_t n);

// The checksum of everything the register has seen.
inline std::uint32_t crc32_finish(std::uint32_t reg) { return reg ^ 0xffffffffu; }

}  // namespace zy

#endif
