/*
 * Each variable's fill value is encoded once into a four-byte buffer and passed to write_pattern
 * with a byte range taken from the layout. So begin, slice_bytes and record_bytes must be computed
 * before either function runs. The first failing status ends the loop and is returned.
 */
#include "fill.h"

#include "transfer.h"
#include "types.h"
#include "zyntra.h"

namespace zy {
namespace {

void fill_pattern(int type, unsigned char* pattern) {
  encode_value(type, fill_value(type), pattern);
}

}  // namespace

int fill_fixed_variables(Dataset& ds) {
  for (const Variable& v : ds.vars) {
    if (v.is_record) continue;
    unsigned char pattern[4];
    fill_pattern(v.type, pattern);
    if (int s = write_pattern(ds.file, pattern, type_size(v.type), v.begin, v.slice_bytes))
      return s;
  }
  return ZY_OK;
}

int fill_records(Dataset& ds, std::uint64_t from, std::uint64_t to) {
  std::size_t record_vars = 0;
  for (const Variable& v : ds.vars) record_vars += v.is_record;
  for (const Variable& v : ds.vars) {
    if (!v.is_record) continue;
    unsigned char pattern[4];
    fill_pattern(v.type, pattern);
    const std::uint64_t rb = ds.layout.record_bytes;
    // With record_bytes 8, begin 100 and records [2, 5), this is one write of 24 bytes at offset
    // 116.
    if (record_vars == 1) {  // packed: the records of this variable are one run
      if (int s = write_pattern(ds.file, pattern, type_size(v.type), v.begin + from * rb,
                                (to - from) * rb))
        return s;
      continue;
    }
    for (std::uint64_t r = from; r < to; ++r)
      if (int s =
              write_pattern(ds.file, pattern, type_size(v.type), v.begin + r * rb, v.slice_bytes))
        return s;
  }
  return ZY_OK;
}

}  // namespace zy
