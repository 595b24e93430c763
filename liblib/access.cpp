#include "access.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "checked.h"
#include "file_checks.h"
#include "fill.h"
#include "prefix.h"
#include "transfer.h"
#include "types.h"
#include "zyntra.h"

namespace zy {
namespace {

// Values converted per step when the caller's and the file's types differ.
constexpr std::size_t kBounceValues = std::size_t(1) << 18;

std::int64_t mem_load(MemType mem, const void* base, std::size_t i) {
  if (mem == MemType::schar) return static_cast<const signed char*>(base)[i];
  return static_cast<const int*>(base)[i];
}

bool mem_fits(MemType mem, std::int64_t v) {
  return mem == MemType::schar ? (v >= -128 && v <= 127) : (v >= INT32_MIN && v <= INT32_MAX);
}

void mem_store(MemType mem, void* base, std::size_t i, std::int64_t v) {
  if (mem == MemType::schar)
    static_cast<signed char*>(base)[i] = static_cast<signed char>(v);
  else
    static_cast<int*>(base)[i] = static_cast<int>(v);
}

// The caller's bytes are the file's bytes: signed char into byte (and into
// char for values 0 to 127, which the range check ensures on writing).
bool direct(MemType mem, int type) {
  return mem == MemType::schar && (type == ZY_TYPE_BYTE || type == ZY_TYPE_CHAR);
}

// A checked selection of a variable, split into contiguous runs in the file.
struct Selection {
  std::size_t rank = 0;
  std::vector<std::uint64_t> start, count, stride;
  std::uint64_t total = 1;      // values selected
  std::size_t outer = 0;        // dimensions [0, outer) are stepped one run at a time
  std::uint64_t run_values = 1; // values in one contiguous run
};

int select(const Dataset& ds, const Variable& var, const std::size_t* start,
           const std::size_t* count, bool writing, Selection* sel) {
  const std::size_t rank = var.dimids.size();
  const unsigned esize = type_size(var.type);
  sel->rank = rank;
  sel->start.resize(rank);
  sel->count.resize(rank);
  sel->stride.resize(rank);
  std::vector<std::uint64_t> len(rank);
  for (std::size_t d = 0; d < rank; ++d) {
    len[d] = ds.dims[static_cast<std::size_t>(var.dimids[d])].length;
    if (d == 0 && var.is_record) len[d] = writing ? ds.layout.max_records : ds.num_records;
    const std::uint64_t s = start[d];
    const std::uint64_t c = count ? count[d] : 1;
    if (c > 0 ? s >= len[d] : s > len[d]) return ZY_EINVALCOORDS;
    if (c > len[d] - s) return ZY_EEDGE;
    sel->start[d] = s;
    sel->count[d] = c;
    // Bounded by the variable's extent, which the layout keeps under 2**63.
    sel->total *= c;
  }
  // Byte steps from the variable's layout: inside a record (or the whole
  // fixed variable) a dimension steps by the bytes of the dimensions inside
  // it; the record dimension steps by the record size, which is larger than
  // the slice when other record variables share the record.
  for (std::size_t d = rank; d-- > 0;)
    sel->stride[d] = d + 1 == rank ? esize : sel->stride[d + 1] * len[d + 1];
  if (var.is_record) sel->stride[0] = ds.layout.record_bytes;

  // Grow one contiguous run outward from a single value while each next
  // dimension's step equals the run so far: a rank-1 record variable beside
  // other record variables gets runs of one value, one per record.
  std::size_t k = rank;
  std::uint64_t extent = esize;
  while (k > 0) {
    const std::uint64_t c = sel->count[k - 1];
    if (c == 1) {
      // a single step along k-1 keeps the run as it is
    } else if (sel->stride[k - 1] == extent) {
      extent *= c;
    } else {
      break;
    }
    --k;
  }
  sel->outer = k;
  sel->run_values = extent / esize;
  return ZY_OK;
}

// Calls visit(file_offset, first_value_index) for every run, in the order of
// the caller's buffer; stops at the first status that is not ZY_OK.
template <typename Visit>
int for_each_run(const Variable& var, const Selection& sel, Visit visit) {
  std::vector<std::uint64_t> idx(sel.outer, 0);
  std::uint64_t value_index = 0;
  for (;;) {
    std::uint64_t offset = var.begin;
    for (std::size_t d = 0; d < sel.rank; ++d)
      offset += (sel.start[d] + (d < sel.outer ? idx[d] : 0)) * sel.stride[d];
    if (int s = visit(offset, value_index)) return s;
    value_index += sel.run_values;
    std::size_t d = sel.outer;
    for (; d-- > 0;) {
      if (++idx[d] < sel.count[d]) break;
      idx[d] = 0;
    }
    if (d == static_cast<std::size_t>(-1)) return ZY_OK;
  }
}

}  // namespace

int put_values(Dataset& ds, int varid, const std::size_t* start, const std::size_t* count,
               MemType mem, const void* values) {
  const Variable& var = ds.vars[static_cast<std::size_t>(varid)];
  Selection sel;
  if (int s = select(ds, var, start, count, true, &sel)) return s;
  if (sel.total == 0) return ZY_OK;
  // Check every value before anything is written, so a refused call changes nothing.
  if (!(mem == MemType::schar && var.type == ZY_TYPE_BYTE)) {
    const std::int64_t lo = type_min(var.type), hi = type_max(var.type);
    for (std::uint64_t i = 0; i < sel.total; ++i) {
      const std::int64_t v = mem_load(mem, values, static_cast<std::size_t>(i));
      if (v < lo || v > hi) return ZY_ERANGE;
    }
  }
  // A file that another program cut is not written to: the data lost there
  // would read as zeros once the file grew again.
  if (int s = check_file_holds_data(ds)) return s;
  std::uint64_t new_records = ds.num_records;
  if (var.is_record) new_records = std::max(new_records, sel.start[0] + sel.count[0]);
  // New records: the file grows over them (dropping what a killed writer
  // left past the counted ones) and they are filled before the data goes
  // in; the header counts them only after it (commit below).
  if (new_records > ds.num_records) {
    if (int s = grow_over_new_records(ds.file, ds.records_end(ds.num_records),
                                      ds.records_end(new_records)))
      return s;
    if (ds.fill)
      if (int s = fill_records(ds, ds.num_records, new_records)) return s;
  }

  const unsigned esize = type_size(var.type);
  const auto* src = static_cast<const unsigned char*>(values);
  std::vector<unsigned char> bounce;
  int status = for_each_run(var, sel, [&](std::uint64_t offset, std::uint64_t first) {
    const std::size_t n = static_cast<std::size_t>(sel.run_values);
    const std::size_t i0 = static_cast<std::size_t>(first);
    if (direct(mem, var.type)) return write_fully(ds.file, src + i0, n, offset);
    for (std::size_t done = 0; done < n;) {
      const std::size_t step = std::min(n - done, kBounceValues);
      bounce.resize(step * esize);
      for (std::size_t i = 0; i < step; ++i)
        encode_value(var.type, mem_load(mem, values, i0 + done + i), &bounce[i * esize]);
      if (int s = write_fully(ds.file, bounce.data(), bounce.size(), offset + done * esize))
        return s;
      done += step;
    }
    return ZY_OK;
  });
  if (status != ZY_OK) return status;
  return new_records > ds.num_records ? commit_record_count(ds, new_records) : ZY_OK;
}

int get_values(Dataset& ds, int varid, const std::size_t* start, const std::size_t* count,
               MemType mem, void* values) {
  const Variable& var = ds.vars[static_cast<std::size_t>(varid)];
  Selection sel;
  if (int s = select(ds, var, start, count, false, &sel)) return s;
  if (sel.total == 0) return ZY_OK;
  const unsigned esize = type_size(var.type);
  auto* dst = static_cast<unsigned char*>(values);
  bool out_of_range = false;
  std::vector<unsigned char> bounce;
  int status = for_each_run(var, sel, [&](std::uint64_t offset, std::uint64_t first) {
    const std::size_t n = static_cast<std::size_t>(sel.run_values);
    const std::size_t i0 = static_cast<std::size_t>(first);
    if (direct(mem, var.type)) {
      if (int s = read_fully(ds.file, dst + i0, n, offset)) return s;
      if (var.type == ZY_TYPE_CHAR)  // text bytes 128-255 are no signed char
        for (std::size_t i = 0; i < n; ++i) out_of_range |= (dst[i0 + i] & 0x80) != 0;
      return ZY_OK;
    }
    for (std::size_t done = 0; done < n;) {
      const std::size_t step = std::min(n - done, kBounceValues);
      bounce.resize(step * esize);
      if (int s = read_fully(ds.file, bounce.data(), bounce.size(), offset + done * esize))
        return s;
      for (std::size_t i = 0; i < step; ++i) {
        const std::int64_t v = decode_value(var.type, &bounce[i * esize]);
        if (mem_fits(mem, v))
          mem_store(mem, values, i0 + done + i, v);
        else
          out_of_range = true;
      }
      done += step;
    }
    return ZY_OK;
  });
  if (status != ZY_OK) return status;
  // Checked after the data was read: while the header still holds the stamp
  // this handle opened, no create has truncated the file, so none had when
  // the data was read.
  if (int s = check_same_file(ds)) return s;
  return out_of_range ? ZY_ERANGE : ZY_OK;
}

}  // namespace zy
