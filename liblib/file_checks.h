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

}  // namespace zy

#endif
