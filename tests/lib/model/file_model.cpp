/*
 * Works out what the modelled files should contain and how a selection maps onto them. A file's
 * life runs from start_definitions, which empties it, through end_definitions, which sizes the
 * fixed variables, to add_records, which lengthens the record variables. Values sit in one flat
 * vector per variable in row order, and the shape, selection and index functions agree on that
 * layout.
 */
#include "file_model.h"

#include <algorithm>
#include <cstring>

#include "zyntra.h"

namespace zymodel {

std::int64_t fill_value(int type) {
  switch (type) {
    case ZY_TYPE_BYTE: return ZY_FILL_BYTE;
    case ZY_TYPE_CHAR: return ZY_FILL_CHAR;
    case ZY_TYPE_SHORT: return ZY_FILL_SHORT;
    default: return ZY_FILL_INT;
  }
}

bool fits_type(int type, std::int64_t v) {
  switch (type) {
    case ZY_TYPE_BYTE: return v >= -128 && v <= 127;
    case ZY_TYPE_CHAR: return v >= 0 && v <= 255;  // char values are the numbers 0 to 255
    case ZY_TYPE_SHORT: return v >= -32768 && v <= 32767;
    default: return v >= INT32_MIN && v <= INT32_MAX;
  }
}

bool fits_mem(Mem mem, std::int64_t v) {
  return mem == Mem::schar ? v >= -128 && v <= 127 : v >= INT32_MIN && v <= INT32_MAX;
}

bool valid_name(const std::string& name) {
  if (name.empty() || name.size() > ZY_MAX_NAME) return false;
  auto alnum = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  if (!alnum(name[0]) && name[0] != '_') return false;
  for (char c : name)
    if (!alnum(c) && !std::strchr("_.-+@", c)) return false;
  return true;
}

int FileModel::record_dim() const {
  for (std::size_t d = 0; d < dims.size(); ++d)
    if (dims[d].length == ZY_UNLIMITED) return static_cast<int>(d);
  return -1;
}

// A scalar has no dims[0], so the empty test must come first. Without a record dimension
// record_dim gives -1, which matches no real dimension id.
bool FileModel::is_record(const VarModel& v) const {
  return !v.dims.empty() && v.dims[0] == record_dim();
}

// The record dimension is skipped because its stored length would spoil the product: dims {record,
// 3, 2} give 6. A scalar gives 1.
std::size_t FileModel::values_per_record(const VarModel& v) const {
  std::size_t n = 1;
  for (std::size_t d = is_record(v) ? 1 : 0; d < v.dims.size(); ++d)
    n *= dims[static_cast<std::size_t>(v.dims[d])].length;
  return n;
}

std::vector<std::size_t> FileModel::shape(const VarModel& v) const {
  std::vector<std::size_t> out;
  for (int d : v.dims) out.push_back(dims[static_cast<std::size_t>(d)].length);
  if (is_record(v)) out[0] = records;
  return out;
}

void FileModel::start_definitions() {
  exists = true;
  dims.clear();
  vars.clear();
  records = 0;
  define_mode = true;
  writable = true;
  fill = true;
}

void FileModel::end_definitions() {
  define_mode = false;
  for (VarModel& v : vars)
    if (!is_record(v)) v.values.assign(values_per_record(v), fill ? fill_value(v.type) : 0);
}

void FileModel::add_records(std::size_t to) {
  if (to <= records) return;
  // Records are outermost, so growing appends and old values keep their index. With 2 values per
  // record, going from 1 record to 3 resizes 2 values to 6.
  for (VarModel& v : vars)
    if (is_record(v)) v.values.resize(to * values_per_record(v), fill ? fill_value(v.type) : 0);
  records = to;
}

bool World::handle_in_use(int handle) const {
  for (const FileModel& f : files)
    if (f.handle == handle) return true;
  return std::find(closed_handles.begin(), closed_handles.end(), handle) != closed_handles.end();
}

int selection_status(const std::vector<std::size_t>& shape, const std::size_t* start,
                     const std::size_t* count) {
  for (std::size_t d = 0; d < shape.size(); ++d) {
    const std::size_t c = count ? count[d] : 1;
    if (c > 0 ? start[d] >= shape[d] : start[d] > shape[d]) return ZY_EINVALCOORDS;
    // The line above ensures start <= shape, so this subtraction cannot wrap, whereas start +
    // count could for a huge count. Length 4, start 3, count 2: 2 > 1, past the edge.
    if (c > shape[d] - start[d]) return ZY_EEDGE;
  }
  return ZY_OK;
}

std::vector<std::size_t> selected_indexes(const std::vector<std::size_t>& shape,
                                          const std::size_t* start, const std::size_t* count) {
  const std::size_t rank = shape.size();
  std::size_t total = 1;
  for (std::size_t d = 0; d < rank; ++d) total *= count ? count[d] : 1;
  std::vector<std::size_t> out;
  out.reserve(total);
  std::vector<std::size_t> at(rank, 0);  // offsets inside the selection, last fastest
  for (std::size_t k = 0; k < total; ++k) {
    std::size_t index = 0;
    // Shape {3,4}, start {1,2}, offsets {0,1}: the index goes 0, 1, then 1 * 4 + 2 + 1 = 7.
    for (std::size_t d = 0; d < rank; ++d) index = index * shape[d] + start[d] + at[d];
    out.push_back(index);
    // Steps like an odometer: a dimension that reaches its count returns to 0 and carries into the
    // next outer one.
    for (std::size_t d = rank; d-- > 0;) {
      if (++at[d] < (count ? count[d] : 1)) break;
      at[d] = 0;
    }
  }
  return out;
}

}  // namespace zymodel
