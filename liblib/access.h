// Reading and writing values: selection checks, conversion between the
// caller's type and the file's, and the contiguous-run transfers (the fill
// of records a write adds: fill.h).
#ifndef ZY_LIBLIB_ACCESS_H
#define ZY_LIBLIB_ACCESS_H

#include <cstddef>

#include "dataset.h"

namespace zy {

enum class MemType { schar, int32 };

// count == nullptr means one value at start. The dataset must be in data
// mode; writes need a writable file. Values outside the file's type give
// ZY_ERANGE and nothing is written. Reads of values outside the caller's type
// give ZY_ERANGE after every value that fits has been stored.
int put_values(Dataset& ds, int varid, const std::size_t* start, const std::size_t* count,
               MemType mem, const void* values);
int get_values(Dataset& ds, int varid, const std::size_t* start, const std::size_t* count,
               MemType mem, void* values);

}  // namespace zy

#endif
