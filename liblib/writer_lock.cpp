#include "writer_lock.h"

#include "handles.h"
#include "zyntra.h"

namespace zy {

int take_writer_lock(PlatformFile file) {
  const int status = platform_lock_writer(file);
  if (status != ZY_ELOCKED) return status;
  FileIdentity wanted;
  if (platform_identity(file, &wanted) != ZY_OK) return ZY_ELOCKED;
  Dataset* holder = find_open_dataset([&](const Dataset& ds) {
    FileIdentity id;
    return ds.writable && !ds.lost_writer_lock && platform_identity(ds.file, &id) == ZY_OK &&
           id == wanted;
  });
  if (!holder) return ZY_ELOCKED;
  if (int s = platform_unlock_writer(holder->file)) return s;
  holder->lost_writer_lock = true;
  return platform_lock_writer(file);
}

}  // namespace zy
