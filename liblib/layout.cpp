#include "layout.h"

#include "checked.h"
#include "types.h"
#include "zyntra.h"

namespace zy {
namespace {

bool offset_fits_format(int format, std::uint64_t offset) {
  return format == ZY_FORMAT_64BIT_OFFSET || offset <= 0xffffffffULL;
}

}  // namespace

bool variable_slice_bytes(const Dataset& ds, const Variable& var, std::uint64_t* bytes) {
  std::uint64_t n = type_size(var.type);
  for (std::size_t d = var.is_record ? 1 : 0; d < var.dimids.size(); ++d)
    if (!checked_mul(n, ds.dims[static_cast<std::size_t>(var.dimids[d])].length, &n)) return false;
  *bytes = n;
  return n <= kMaxFileOffset;
}

int compute_layout(Dataset& ds, std::uint64_t header_bytes) {
  Layout out;
  out.header_bytes = header_bytes;
  std::uint64_t pos = header_bytes;
  std::size_t record_vars = 0;
  for (Variable& var : ds.vars) {
    if (var.is_record) {
      ++record_vars;
      continue;
    }
    std::uint64_t begin;
    if (!checked_align(pos, kDataAlign, &begin) || !offset_fits_format(ds.format, begin) ||
        !checked_add(begin, var.slice_bytes, &pos) || pos > kMaxFileOffset)
      return ZY_EVARSIZE;
    var.begin = begin;
  }
  out.fixed_end = pos;
  if (!checked_align(pos, kDataAlign, &out.record_start)) return ZY_EVARSIZE;

  std::uint64_t in_record = 0;
  for (Variable& var : ds.vars) {
    if (!var.is_record) continue;
    std::uint64_t begin, share;
    if (!checked_add(out.record_start, in_record, &begin) ||
        !offset_fits_format(ds.format, begin))
      return ZY_EVARSIZE;
    // A lone record variable is packed, so its records form one contiguous run.
    if (record_vars == 1)
      share = var.slice_bytes;
    else if (!checked_align(var.slice_bytes, kDataAlign, &share))
      return ZY_EVARSIZE;
    if (!checked_add(in_record, share, &in_record)) return ZY_EVARSIZE;
    var.begin = begin;
  }
  out.record_bytes = in_record;
  // Without record variables the data ends with the fixed ones, wherever
  // a record would start.
  std::uint64_t first_record_end;
  if (record_vars > 0 && (!checked_add(out.record_start, out.record_bytes, &first_record_end) ||
                          first_record_end > kMaxFileOffset))
    return ZY_EVARSIZE;
  out.max_records =
      out.record_bytes ? (kMaxFileOffset - out.record_start) / out.record_bytes : 0;
  ds.layout = out;
  return ZY_OK;
}

}  // namespace zy
