// The fill values written where no caller's value lies yet (FORMAT.md, "Fill
// values"): every fixed variable when definitions end, and every record
// variable's slice of the records a write adds.
#ifndef ZY_LIBLIB_FILL_H
#define ZY_LIBLIB_FILL_H

#include <cstdint>

#include "dataset.h"

namespace zy {

// Writes the fill value over every fixed variable.
int fill_fixed_variables(Dataset& ds);

// Fills records [from, to) of every record variable; the file already
// covers them.
int fill_records(Dataset& ds, std::uint64_t from, std::uint64_t to);

}  // namespace zy

#endif
