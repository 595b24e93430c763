// The Windows build under Wine, on a host file system without locks: Wine
// takes a Windows program's lock on the host (a POSIX record lock that its
// server holds), but where the file system refuses it, Wine keeps the lock
// in that server alone and reports success. Writers in another Wine prefix
// or native ones then never meet it. Only the host's table of locks
// (/proc/locks on Linux) tells the two cases apart: a lock taken on a byte
// of its own must show there.
#ifndef ZY_LIBLIB_WINE_HOST_LOCKS_H
#define ZY_LIBLIB_WINE_HOST_LOCKS_H

#include "platform_handle.h"

namespace zy {

// Under Wine, after `file` took a lock that Wine reported as taken: true
// when that lock may live in Wine's server alone, so that a second writer
// could come in. A test lock taken beside it must show in the host's
// table; where the host has no such table, Wine is taken at its word, but
// a table that is there and cannot be read answers true. Outside Wine:
// false.
bool host_keeps_no_lock(PlatformFile file);

}  // namespace zy

#endif
