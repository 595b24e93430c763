/*
 * Predicts from the model what status a call must give, makes the call on the library and compares
 * the two. The status helpers hold the prediction for definitions and value accesses, and the
 * order of their tests decides which error wins when a call has several faults. check picks the
 * case by the kind of operation and passes the reads and writes of values on to check_access. A
 * call predicted to succeed also changes the model, and later predictions rest on that state, so
 * operations must be checked in the order they are made.
 */
#include "checker.h"

#include <cerrno>
#include <cstdint>
#include <sstream>

#include "zyntra.h"

namespace zymodel {
namespace {

// While writing, the record dimension reaches as far as the largest file
// offset allows: no start the generator draws lies between its few records
// and that limit.
constexpr std::size_t kRecordWriteLimit = (std::size_t(1) << 63) - 1;

std::string status_text(int status) {
  std::ostringstream out;
  out << status << " (" << zy_strerror(status) << ")";
  return out.str();
}

std::string mismatch(int got, int expected) {
  return "status " + status_text(got) + ", the model expects " + status_text(expected);
}

// Handle 0 marks a file that is not open, so an operation with handle 0 is refused even though it
// equals the stored one.
bool handle_ok(const FileModel& f, const Op& op) { return f.handle != 0 && op.handle == f.handle; }

// A handle the library hands out is positive and names no other file, open or closed.
std::string check_new_handle(const World& w, int id) {
  if (id > 0 && !w.handle_in_use(id)) return "";
  return "new handle " + std::to_string(id) + " is not positive or was handed out before";
}

// The handle is judged first, then the mode, then the pointers: a null name on a closed file gives
// ZY_EBADID, not ZY_ENULLARG.
int define_status(const FileModel& f, const Op& op) {
  if (!handle_ok(f, op)) return ZY_EBADID;
  if (!f.define_mode) return ZY_ENOTINDEFINE;
  if (op.null_name || op.null_out) return ZY_ENULLARG;
  return ZY_OK;
}

int def_dim_status(const FileModel& f, const Op& op) {
  if (int s = define_status(f, op)) return s;
  if (!valid_name(op.name)) return ZY_EBADNAME;
  for (const DimModel& d : f.dims)
    if (d.name == op.name) return ZY_ENAMEINUSE;
  // The name is judged before the length, so a second unlimited dimension under a name in use
  // gives ZY_ENAMEINUSE.
  if (op.length == ZY_UNLIMITED && f.record_dim() >= 0) return ZY_EUNLIMIT;
  if (op.length > kRecordWriteLimit) return ZY_EDIMSIZE;  // past the largest file offset
  return ZY_OK;
}

int def_var_status(const FileModel& f, const Op& op) {
  if (int s = define_status(f, op)) return s;
  if (!valid_name(op.name)) return ZY_EBADNAME;
  for (const VarModel& v : f.vars)
    if (v.name == op.name) return ZY_ENAMEINUSE;
  if (op.type < ZY_TYPE_BYTE || op.type > ZY_TYPE_INT) return ZY_EBADTYPE;
  // This must come before the loop, which reads ndims entries of op.dimids and relies on the
  // operation to carry that many.
  if (op.ndims < 0 || op.ndims > ZY_MAX_VAR_DIMS) return ZY_EMAXRANK;
  // The first bad entry decides. With two dimensions and the record dimension 0, the ids {1, 0}
  // give ZY_EUNLIMPOS, but {5, 0} give ZY_EBADDIM.
  for (int d = 0; d < op.ndims; ++d) {
    const int id = op.dimids[static_cast<std::size_t>(d)];
    if (id < 0 || static_cast<std::size_t>(id) >= f.dims.size()) return ZY_EBADDIM;
    if (id == f.record_dim() && d != 0) return ZY_EUNLIMPOS;
  }
  return ZY_OK;
}

// Status of a value access before its selection is looked at.
int access_status(const FileModel& f, const Op& op) {
  if (!handle_ok(f, op)) return ZY_EBADID;
  if (f.define_mode) return ZY_EINDEFINE;
  if (is_put(op.kind) && !f.writable) return ZY_EPERM;
  if (op.var < 0 || static_cast<std::size_t>(op.var) >= f.vars.size()) return ZY_ENOTVAR;
  // A variable without dimensions has no coordinates to give, so a null start or count is an error
  // only from rank 1 up.
  const bool rank0 = f.vars[static_cast<std::size_t>(op.var)].dims.empty();
  if (op.null_values || (op.null_start && !rank0) || (is_block(op.kind) && op.null_count && !rank0))
    return ZY_ENULLARG;
  return ZY_OK;
}

// The block calls count as schar too, since their only form here is the vara_schar one.
Mem mem_of(Kind k) { return k == Kind::put1_int || k == Kind::get1_int ? Mem::int32 : Mem::schar; }

std::string check_access(FileModel& f, const Op& op) {
  // An empty vector's data() may be null, which the library could not tell from a null the
  // operation asks for. This array gives it a real address instead.
  const std::size_t none[1] = {0};
  const std::size_t* start = op.null_start ? nullptr : op.start.empty() ? none : op.start.data();
  const std::size_t* count = nullptr;
  if (is_block(op.kind) && !op.null_count) count = op.count.empty() ? none : op.count.data();
  int expected = access_status(f, op);
  std::vector<std::size_t> indexes;
  // Stays null unless the access checks pass. Later uses of var need either expected at ZY_OK or a
  // filled index list, and both imply that it is set.
  VarModel* var = expected == ZY_OK ? &f.vars[static_cast<std::size_t>(op.var)] : nullptr;
  std::vector<std::size_t> shape;
  if (var) {
    shape = f.shape(*var);
    // A put may go past the last record, a read may not: with 2 records, a put at record 5 is
    // measured against the limit, a read against the 2.
    if (is_put(op.kind) && f.is_record(*var)) shape[0] = kRecordWriteLimit;
    // A null start or count of a rank-0 variable names its one value.
    expected = selection_status(shape, start ? start : none, count);
    if (expected == ZY_OK) indexes = selected_indexes(shape, start ? start : none, count);
  }
  const Mem mem = mem_of(op.kind);

  if (is_put(op.kind)) {
    if (expected == ZY_OK)
      for (std::size_t k = 0; k < indexes.size(); ++k)
        if (!fits_type(var->type, op.values[k])) expected = ZY_ERANGE;
    // The schar calls get these narrowed copies, while the model tests and stores op.values as
    // they are. The two agree only if the values of such an operation fit a signed char.
    std::vector<signed char> small(op.values.begin(), op.values.end());
    const signed char* sv = op.null_values ? nullptr : small.data();
    const int* iv = op.null_values ? nullptr : op.values.data();
    int got;
    switch (op.kind) {
      case Kind::put1_schar: got = zy_put_var1_schar(op.handle, op.var, start, sv); break;
      case Kind::put1_int: got = zy_put_var1_int(op.handle, op.var, start, iv); break;
      default: got = zy_put_vara_schar(op.handle, op.var, start, count, sv); break;
    }
    // A put expected to fail, ZY_ERANGE included, changes nothing in the model, not even for the
    // values that fit. An empty selection adds no records.
    if (expected == ZY_OK && !indexes.empty()) {
      if (f.is_record(*var)) {
        // A single-value put has no count and covers one record. A block with start 4 and count 2
        // needs 6 records, which must exist before the values are stored, as their indexes may lie
        // in the new ones.
        const std::size_t s0 = start ? start[0] : 0, c0 = count ? count[0] : 1;
        f.add_records(s0 + c0);  // records skipped over are added too
      }
      for (std::size_t k = 0; k < indexes.size(); ++k) var->values[indexes[k]] = op.values[k];
    }
    return got == expected ? "" : mismatch(got, expected);
  }

  // A read: every value that fits the caller's type is stored.
  std::vector<signed char> small(op.buffer_values, 0x5a);
  // Both buffers start with a known pattern, so a value the library fails to store shows up as a
  // difference unless the model holds that same pattern. buffer_values must cover the whole
  // selection.
  std::vector<int> wide(op.buffer_values, 0x5a5a5a5a);
  int got;
  switch (op.kind) {
    case Kind::get1_schar:
      got = zy_get_var1_schar(op.handle, op.var, start, op.null_values ? nullptr : small.data());
      break;
    case Kind::get1_int:
      got = zy_get_var1_int(op.handle, op.var, start, op.null_values ? nullptr : wide.data());
      break;
    default:
      got = zy_get_vara_schar(op.handle, op.var, start, count,
                              op.null_values ? nullptr : small.data());
      break;
  }
  // The range of a read depends on the stored values, not on the variable's type: a single 300
  // read as schar makes the status ZY_ERANGE.
  if (expected == ZY_OK)
    for (std::size_t idx : indexes)
      if (!fits_mem(mem, var->values[idx])) expected = ZY_ERANGE;
  if (got != expected) return mismatch(got, expected);
  // After ZY_ERANGE the values that do fit are still compared; other errors leave nothing to
  // compare.
  if (expected != ZY_OK && expected != ZY_ERANGE) return "";
  std::ostringstream diff;
  std::size_t wrong = 0;
  for (std::size_t k = 0; k < indexes.size(); ++k) {
    const std::int64_t want = var->values[indexes[k]];
    if (!fits_mem(mem, want)) continue;  // that place is unspecified
    const std::int64_t have = mem == Mem::schar ? small[k] : wide[k];
    // wrong goes up for each difference, but only the first eight are written out: with 20
    // differences the text lists 8 and the total says 20.
    if (have != want && wrong++ < 8)
      diff << " [" << k << "] read " << have << ", the model has " << want << ";";
  }
  if (wrong == 0) return "";
  return std::to_string(wrong) + " of " + std::to_string(indexes.size()) +
         " values read differ from the model:" + diff.str();
}

}  // namespace

std::string check(World& w, const Op& op) {
  FileModel& f = w.files[static_cast<std::size_t>(op.file)];
  // A start value that is no valid id or mode: a call that reports success without storing its
  // result is caught by the comparison that follows.
  int out = -12345;
  int* out_ptr = op.null_out ? nullptr : &out;
  const char* name = op.null_name ? nullptr : op.name.c_str();
  int expected = ZY_OK, got = ZY_OK;
  switch (op.kind) {
    case Kind::set_default_format: {
      expected =
          op.mode == ZY_FORMAT_CLASSIC || op.mode == ZY_FORMAT_64BIT_OFFSET ? ZY_OK : ZY_EBADFORMAT;
      got = zy_set_default_format(op.mode, out_ptr);
      if (got != expected) return mismatch(got, expected);
      if (expected != ZY_OK) return "";
      const int old = w.default_format;
      w.default_format = op.mode;
      if (out_ptr && out != old)
        return "old format " + std::to_string(out) + ", the model has " + std::to_string(old);
      return "";
    }
    case Kind::create: {
      // A null result pointer is judged before the mode, and an unknown bit before the existing
      // file, so ZY_MODE_NOCLOBBER with a stray bit gives ZY_EBADMODE even if the file is there.
      const int known = ZY_MODE_WRITE | ZY_MODE_NOCLOBBER | ZY_MODE_64BIT_OFFSET;
      if (op.null_out)
        expected = ZY_ENULLARG;
      else if (op.mode & ~known)
        expected = ZY_EBADMODE;
      else if ((op.mode & ZY_MODE_NOCLOBBER) && f.exists)
        expected = ZY_EEXIST;
      got = zy_create(f.path.c_str(), op.mode, out_ptr);
      if (got != expected) return mismatch(got, expected);
      if (expected != ZY_OK) return "";
      // Asked before f.handle takes the new id, so that the id is compared with the earlier
      // handles and not with itself. The model is updated even when the answer is bad.
      const std::string bad = check_new_handle(w, out);
      f.start_definitions();
      f.handle = out;
      return bad;
    }
    case Kind::open: {
      if (op.null_out)
        expected = ZY_ENULLARG;
      else if (op.mode & ~ZY_MODE_WRITE)
        expected = ZY_EBADMODE;
      else if (!f.exists)
        expected = ENOENT;
      got = zy_open(f.path.c_str(), op.mode, out_ptr);
      if (got != expected) return mismatch(got, expected);
      if (expected != ZY_OK) return "";
      const std::string bad = check_new_handle(w, out);
      f.handle = out;
      f.writable = (op.mode & ZY_MODE_WRITE) != 0;
      f.define_mode = false;
      f.fill = true;  // every handle starts with fill on
      return bad;
    }
    case Kind::set_fill: {
      // The mode is judged before the permission: an unknown fill mode on a read-only handle gives
      // ZY_EBADMODE.
      if (!handle_ok(f, op))
        expected = ZY_EBADID;
      else if (op.mode != ZY_FILL_ON && op.mode != ZY_FILL_OFF)
        expected = ZY_EBADMODE;
      else if (!f.writable)
        expected = ZY_EPERM;
      got = zy_set_fill(op.handle, op.mode, out_ptr);
      if (got != expected) return mismatch(got, expected);
      if (expected != ZY_OK) return "";
      const int old = f.fill ? ZY_FILL_ON : ZY_FILL_OFF;
      f.fill = op.mode == ZY_FILL_ON;
      if (out_ptr && out != old)
        return "old fill mode " + std::to_string(out) + ", the model has " + std::to_string(old);
      return "";
    }
    case Kind::def_dim: {
      expected = def_dim_status(f, op);
      got = zy_def_dim(op.handle, name, op.length, out_ptr);
      if (got != expected) return mismatch(got, expected);
      if (expected != ZY_OK) return "";
      f.dims.push_back(DimModel{op.name, op.length});
      // Ids are positions in the order of definition, so the first dimension must get 0 and the
      // third 2.
      if (out != static_cast<int>(f.dims.size() - 1))
        return "dimension id " + std::to_string(out) + ", the model has " +
               std::to_string(f.dims.size() - 1);
      return "";
    }
    case Kind::def_var: {
      expected = def_var_status(f, op);
      got = zy_def_var(op.handle, name, op.type, op.ndims, op.dimids.data(), out_ptr);
      if (got != expected) return mismatch(got, expected);
      if (expected != ZY_OK) return "";
      f.vars.push_back(VarModel{op.name, op.type, op.dimids, {}});
      if (out != static_cast<int>(f.vars.size() - 1))
        return "variable id " + std::to_string(out) + ", the model has " +
               std::to_string(f.vars.size() - 1);
      return "";
    }
    case Kind::enddef:
      expected = !handle_ok(f, op) ? ZY_EBADID : !f.define_mode ? ZY_ENOTINDEFINE : ZY_OK;
      got = zy_enddef(op.handle);
      if (expected == ZY_OK) f.end_definitions();
      return got == expected ? "" : mismatch(got, expected);
    case Kind::close:
      expected = handle_ok(f, op) ? ZY_OK : ZY_EBADID;
      got = zy_close(op.handle);
      if (expected == ZY_OK) {
        if (f.define_mode) f.end_definitions();  // close ends the definitions first
        // The handle is kept before it is zeroed, because a later create or open must not hand it
        // out again.
        w.closed_handles.push_back(f.handle);
        f.handle = 0;
      }
      return got == expected ? "" : mismatch(got, expected);
    case Kind::inq_varid: {
      int want_id = -1;
      if (!handle_ok(f, op))
        expected = ZY_EBADID;
      else if (op.null_name || op.null_out)
        expected = ZY_ENULLARG;
      else {
        // Not found until a name matches. def_var_status refuses a name in use, so at most one
        // variable defined through it can match.
        expected = ZY_ENOTVAR;
        for (std::size_t i = 0; i < f.vars.size(); ++i)
          if (f.vars[i].name == op.name) {
            expected = ZY_OK;
            want_id = static_cast<int>(i);
          }
      }
      got = zy_inq_varid(op.handle, name, out_ptr);
      if (got != expected) return mismatch(got, expected);
      if (expected == ZY_OK && out != want_id)
        return "variable id " + std::to_string(out) + ", the model has " + std::to_string(want_id);
      return "";
    }
    default: return check_access(f, op);
  }
}

}  // namespace zymodel
