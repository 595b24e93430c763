#include "file_checks.h"

#include "zyntra.h"

namespace zy {

int check_file_holds_data(const Dataset& ds) {
  std::uint64_t size = 0;
  if (int s = platform_size(ds.file, &size)) return s;
  return size < ds.data_end() ? ZY_ETRUNC : ZY_OK;
}

}  // namespace zy
