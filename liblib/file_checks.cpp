/*
 * Compares an open file with its Dataset, by size or by leading identity bytes: a mismatch gives
 * ZY_ETRUNC, while a failed size query or read passes on its own status.
 */
#include "file_checks.h"

#include "header.h"
#include "transfer.h"
#include "zyntra.h"

namespace zy {

int check_file_holds_data(const Dataset& ds) {
  std::uint64_t size = 0;
  if (int s = platform_size(ds.file, &size)) return s;
  return size < ds.data_end() ? ZY_ETRUNC : ZY_OK;
}

int check_same_file(const Dataset& ds) {
  unsigned char head[kStampOffset + 8];
  const std::size_t n = identity_bytes(ds);
  std::size_t got = 0;
  if (int s = read_some(ds.file, head, n, 0, &got)) return s;
  return got == n && identity_matches(ds, head) ? ZY_OK : ZY_ETRUNC;
}

}  // namespace zy
