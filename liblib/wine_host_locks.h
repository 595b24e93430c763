// The Windows build under Wine, on a host file system without locks: Wine
// takes a Windows program's lock on the host (a POSIX record lock that its
// server holds), but where the file system refuses it, Wine keeps the lock
// in that server alone and reports success. Writers in another Wine prefix
// or native ones then never meet it. Only the host's table of locks
// (/proc/locks on Linux) tells the two cases apart: a lock taken on a byte
// of its own must show there.
#ifndef ZY_LIBLIB_WINE_HOST_LOCKS_H
#define ZY_LIBLIB_WINE_HOST_LOCKS_H

#include <cstdint>

namespace zy {

bool running_under_wine();

// A byte for a test lock that no other lock of the host is likely to start
// at: the test lock is found in the table by its range alone, since the
// table names the host's file and process, which a Windows program does not
// know. Far below the writer lock's byte, so that the host never joins the
// two into one range, and below 2**63, where Wine takes host locks.
std::uint64_t host_lock_test_byte();

enum class HostLock { shown, absent, unknown };

// Whether the host's table holds a write lock of exactly [byte, byte];
// unknown where the table cannot be read.
HostLock host_lock_table_shows(std::uint64_t byte);

}  // namespace zy

#endif
