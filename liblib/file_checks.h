// What a handle checks of its file before it trusts its own picture of it:
// another program may cut the file, or make it anew in place, while the
// handle is open.
#ifndef ZY_LIBLIB_FILE_CHECKS_H
#define ZY_LIBLIB_FILE_CHECKS_H

#include "dataset.h"

namespace zy {

// ZY_ETRUNC when the file is shorter than the data its header describes.
// The library keeps every file it writes at least that long, so a shorter
// one was cut by another program: a writer then writes nothing more, since
// growing the file again would show the lost data as zeros.
int check_file_holds_data(const Dataset& ds);

// ZY_ETRUNC when the file is no longer the one the handle opened: another
// program made it anew in place (a create over it truncates it first), so
// that what a read got may be the new file's bytes, zeros of the same
// layout included. Told by the header's first bytes, its creation stamp
// among them (header.h, identity_bytes); a read checks them after it has
// read its data.
int check_same_file(const Dataset& ds);

}  // namespace zy

#endif
