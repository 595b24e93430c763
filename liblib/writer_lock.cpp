#include "writer_lock.h"

#include "handles.h"
#include "zyntra.h"

namespace zy {

int claim_writer_lock(PlatformFile file, WriterClaim* claim) {
  claim->file = file;
  claim->holder = nullptr;
  const int status = platform_lock_writer(file);
  if (status != ZY_ELOCKED) return status;
  FileIdentity wanted;
  if (platform_identity(file, &wanted) != ZY_OK) return ZY_ELOCKED;
  // An equal identity only marks a candidate (two files can share one under
  // Wine): each is tried until one's lock proves to be this file's.
  for (Dataset* ds : open_datasets()) {
    FileIdentity id;
    bool same = false;
    if (ds->writable && holds_writer_lock(*ds) && platform_identity(ds->file, &id) == ZY_OK &&
        id == wanted && platform_same_locked_file(ds->file, file, &same) == ZY_OK && same) {
      claim->holder = ds;
      return ZY_OK;
    }
  }
  return ZY_ELOCKED;
}

int complete_writer_claim(const WriterClaim& claim) {
  if (!claim.holder) return ZY_OK;
  if (int s = platform_unlock_writer(claim.holder->file)) return s;
  const int status = platform_lock_writer(claim.file);
  if (status != ZY_OK) {
    // Another process came between: the older handle takes its lock back
    // if it can, and yields only if it cannot.
    if (platform_lock_writer(claim.holder->file) != ZY_OK) claim.holder->lost_writer_lock = true;
    return status;
  }
  claim.holder->lost_writer_lock = true;
  return ZY_OK;
}

void give_writer_lock_back(const WriterClaim& claim) {
  if (!claim.holder) return;
  platform_unlock_writer(claim.file);
  if (platform_lock_writer(claim.holder->file) == ZY_OK) claim.holder->lost_writer_lock = false;
}

bool holds_writer_lock(const Dataset& ds) {
  return !ds.lost_writer_lock && ds.maker == platform_process_id();
}

int release_writer_lock(const Dataset& ds) {
  return ds.writable && holds_writer_lock(ds) ? platform_unlock_writer(ds.file) : ZY_OK;
}

}  // namespace zy
