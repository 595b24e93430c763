// What a dimension or variable name may be: 1 to ZY_MAX_NAME bytes, the
// first an ASCII letter, digit or '_', the rest letters, digits or "_.-+@".
#ifndef ZY_LIBLIB_NAMES_H
#define ZY_LIBLIB_NAMES_H

#include <cstddef>

#include "zyntra.h"

namespace zy {

inline bool name_first_byte_ok(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

inline bool name_byte_ok(unsigned char c) {
  return name_first_byte_ok(c) || c == '.' || c == '-' || c == '+' || c == '@';
}

inline bool valid_name(const char* name, std::size_t len) {
  if (len == 0 || len > ZY_MAX_NAME) return false;
  if (!name_first_byte_ok(static_cast<unsigned char>(name[0]))) return false;
  for (std::size_t i = 1; i < len; ++i)
    if (!name_byte_ok(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// Length of a caller's name, looking no further than one byte past the
// longest valid name (so an unterminated or huge string is refused cheaply).
inline std::size_t bounded_name_length(const char* name) {
  std::size_t len = 0;
  while (len <= ZY_MAX_NAME && name[len] != '\0') ++len;
  return len;
}

}  // namespace zy

#endif
