// The header's prefix brought up to date (FORMAT.md, "Header"): its first
// 20 bytes hold all that changes once definitions have ended, so one small
// write at offset 0 does it.
#ifndef ZY_LIBLIB_PREFIX_H
#define ZY_LIBLIB_PREFIX_H

#include <cstdint>

#include "dataset.h"

namespace zy {

// Writes the prefix of the current flags and record count.
int write_prefix(Dataset& ds);

// Sets the record count after a write that added records (their data is in
// the file) and writes it into the header.
int commit_record_count(Dataset& ds, std::uint64_t records);

}  // namespace zy

#endif
