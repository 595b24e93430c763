// One writer at a time for each file, across processes.
#ifndef ZY_LIBLIB_WRITER_LOCK_H
#define ZY_LIBLIB_WRITER_LOCK_H

#include "platform_file.h"

namespace zy {

// Takes the writer lock on a file just opened for writing. ZY_ELOCKED when
// another process holds it. When a handle of this same process holds it (a
// handle left open and its file removed and made again, which on Windows
// reopens the same file), that older handle yields: it loses the lock and
// may write no more.
int take_writer_lock(PlatformFile file);

}  // namespace zy

#endif
