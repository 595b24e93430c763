// Where the data of each variable lies. One function serves both the writer
// (when definitions end) and the reader (which accepts a header only if its
// stored offsets are exactly the ones computed here).
#ifndef ZY_LIBLIB_LAYOUT_H
#define ZY_LIBLIB_LAYOUT_H

#include <cstdint>

#include "dataset.h"

namespace zy {

// Alignment of every variable's start and of each record variable's share of
// a record (unless it is the only record variable).
constexpr std::uint64_t kDataAlign = 4;

// Bytes of the whole variable (fixed) or of one record of it, from its
// dimensions; false when that overflows the largest file offset.
bool variable_slice_bytes(const Dataset& ds, const Variable& var, std::uint64_t* bytes);

// Lays out every variable after a header of header_bytes and fills in
// ds.layout and each variable's begin. ZY_EVARSIZE when an offset does not
// fit the format (32 bits in format 1) or the data passes the largest file
// offset.
int compute_layout(Dataset& ds, std::uint64_t header_bytes);

}  // namespace zy

#endif
