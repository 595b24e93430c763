// The creation stamp of a file the library creates (FORMAT.md, "Header"):
// what tells a reader's file from one made anew in its place.
#ifndef ZY_LIBLIB_CREATION_STAMP_H
#define ZY_LIBLIB_CREATION_STAMP_H

#include <cstdint>

namespace zy {

// A number that no earlier create of the same name is likely to have had:
// from the time, the process and a count of this process's creates. Never 0.
std::uint64_t new_creation_stamp();

}  // namespace zy

#endif
