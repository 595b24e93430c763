// External types of the file and their sizes and fill values.
#ifndef ZY_LIBLIB_TYPES_H
#define ZY_LIBLIB_TYPES_H

#include <cstdint>

#include "zyntra.h"

namespace zy {

inline bool valid_type(std::uint32_t type) {
  return type >= ZY_TYPE_BYTE && type <= ZY_TYPE_INT;
}

// Bytes that one value of the type takes in the file.
inline unsigned type_size(int type) {
  switch (type) {
    case ZY_TYPE_SHORT: return 2;
    case ZY_TYPE_INT: return 4;
    default: return 1;
  }
}

// Fill value of the type, as a number.
inline std::int64_t fill_value(int type) {
  switch (type) {
    case ZY_TYPE_BYTE: return ZY_FILL_BYTE;
    case ZY_TYPE_CHAR: return ZY_FILL_CHAR;
    case ZY_TYPE_SHORT: return ZY_FILL_SHORT;
    default: return ZY_FILL_INT;
  }
}

// Range of numbers a value of the type can hold.
inline std::int64_t type_min(int type) {
  switch (type) {
    case ZY_TYPE_BYTE: return -128;
    case ZY_TYPE_CHAR: return 0;
    case ZY_TYPE_SHORT: return -32768;
    default: return INT32_MIN;
  }
}

inline std::int64_t type_max(int type) {
  switch (type) {
    case ZY_TYPE_BYTE: return 127;
    case ZY_TYPE_CHAR: return 255;
    case ZY_TYPE_SHORT: return 32767;
    default: return INT32_MAX;
  }
}

// Little-endian encoding of one value of the type (the value must fit).
inline void encode_value(int type, std::int64_t v, unsigned char* out) {
  const std::uint32_t u = static_cast<std::uint32_t>(v);
  out[0] = static_cast<unsigned char>(u);
  if (type == ZY_TYPE_SHORT || type == ZY_TYPE_INT) out[1] = static_cast<unsigned char>(u >> 8);
  if (type == ZY_TYPE_INT) {
    out[2] = static_cast<unsigned char>(u >> 16);
    out[3] = static_cast<unsigned char>(u >> 24);
  }
}

inline std::int64_t decode_value(int type, const unsigned char* in) {
  switch (type) {
    case ZY_TYPE_BYTE: return static_cast<signed char>(in[0]);
    case ZY_TYPE_CHAR: return in[0];
    case ZY_TYPE_SHORT:
      return static_cast<std::int16_t>(static_cast<std::uint16_t>(in[0] | (in[1] << 8)));
    default:
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(in[0]) |
                                       (static_cast<std::uint32_t>(in[1]) << 8) |
                                       (static_cast<std::uint32_t>(in[2]) << 16) |
                                       (static_cast<std::uint32_t>(in[3]) << 24));
  }
}

}  // namespace zy

#endif
