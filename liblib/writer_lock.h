// One writer at a time for each file, across processes.
#ifndef ZY_LIBLIB_WRITER_LOCK_H
#define ZY_LIBLIB_WRITER_LOCK_H

#include "dataset.h"
#include "platform_file.h"

namespace zy {

// The writer lock asked for by a create or an open for writing. When a
// handle of this same process holds it (a handle left open and its file made
// again, which on Windows can reopen the same file), that older handle keeps
// it, and with it every other process out, until the new call has done all
// that can fail: only then does the older handle yield, lose the lock and
// write no more. So a refused call leaves the older handle as it was.
struct WriterClaim {
  PlatformFile file = -1;
  Dataset* holder = nullptr;  // the older handle that yields on completion
};

// Takes the lock, or finds the older handle of this process that holds it:
// of the handles whose file has the same identity, the one whose lock is
// really this file's. ZY_ELOCKED when another process holds it (handles
// inherited from the process that forked this one are that process's),
// ZY_EREADLOCK when only another process's shared locks stand in the way.
int claim_writer_lock(PlatformFile file, WriterClaim* claim);

// Moves the lock from the older handle, if any, to the claiming file. On
// failure the older handle keeps it.
int complete_writer_claim(const WriterClaim& claim);

// After a completed claim whose call then failed: the older handle, if any,
// gets the lock back and may write again.
void give_writer_lock_back(const WriterClaim& claim);

// Whether a writable handle may still write: it has not given its lock to a
// newer handle, and this process made it (a handle inherited across fork
// belongs to the parent, whose lock it shares).
bool holds_writer_lock(const Dataset& ds);

// At the close of a handle that holds the lock: lets go of it before the
// file is closed. The lock belongs to the open file, which a child made by
// fork shares while it keeps what it inherited; closing only this process's
// descriptor would leave the lock with the child. A handle that does not
// hold the lock (inherited, or yielded) lets go of nothing.
int release_writer_lock(const Dataset& ds);

}  // namespace zy

#endif
