// The C entry points: argument checks common to all, the handle lookup, the
// mode rules, and a barrier that keeps every C++ exception inside.
#include <new>

#include "access.h"
#include "handles.h"
#include "lifecycle.h"
#include "writer_lock.h"
#include "zyntra.h"

namespace {

// Calls are not safe from several threads at once: the handle table and the
// default format are plain process state.
int g_default_format = ZY_FORMAT_CLASSIC;

// Runs the body and passes its status through. The bad_alloc handler must stay ahead of the
// catch-all, or running out of memory would be reported as ZY_EIO.
template <typename Body>
int guarded(Body body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return ZY_ENOMEM;
  } catch (...) {
    return ZY_EIO;
  }
}

// Looks the handle up and checks the mode an operation needs.
enum class Need { any, define, data_read, data_write };

// Sets *out only together with ZY_OK, so callers may leave their pointer uninitialized but must
// return on any other status before using it.
int with_dataset(int zyid, Need need, zy::Dataset** out) {
  zy::Dataset* ds = zy::find_dataset(zyid);
  if (!ds) return ZY_EBADID;
  switch (need) {
    case Need::define:
      if (!ds->define_mode) return ZY_ENOTINDEFINE;
      break;
    case Need::data_read:
      if (ds->define_mode) return ZY_EINDEFINE;
      break;
    case Need::data_write:
      if (ds->define_mode) return ZY_EINDEFINE;
      if (!ds->writable) return ZY_EPERM;
      // The writable flag alone is not enough: the handle keeps it after the process-wide lock has
      // passed to a newer handle of the same file.
      if (!zy::holds_writer_lock(*ds)) return ZY_ELOCKED;
      break;
    case Need::any:
      break;
  }
  *out = ds;
  return ZY_OK;
}

// With 3 variables, ids 0 to 2 pass and 3 gives ZY_ENOTVAR. It has to run before vector_ok,
// put_values and get_values, which index ds.vars with varid unchecked.
int check_var(const zy::Dataset& ds, int varid) {
  return varid >= 0 && static_cast<std::size_t>(varid) < ds.vars.size() ? ZY_OK : ZY_ENOTVAR;
}

// Index vectors may be null only for a variable of rank 0.
bool vector_ok(const zy::Dataset& ds, int varid, const std::size_t* v) {
  return v || ds.vars[static_cast<std::size_t>(varid)].dimids.empty();
}

// A single value (count unused) or a block (count required).
enum class Shape { one, block };

// The order matters: the handle first, then the variable, then the vectors, whose check needs the
// variable's rank.
int put(int zyid, int varid, const std::size_t* start, const std::size_t* count, Shape shape,
        zy::MemType mem, const void* values) {
  return guarded([&] {
    zy::Dataset* ds;
    if (int s = with_dataset(zyid, Need::data_write, &ds)) return s;
    if (int s = check_var(*ds, varid)) return s;
    if (!values || !vector_ok(*ds, varid, start)) return ZY_ENULLARG;
    // put_values takes a null count as one value at start, so a block call without a count would
    // quietly write a single value if it were let through.
    if (shape == Shape::block && !vector_ok(*ds, varid, count)) return ZY_ENULLARG;
    return zy::put_values(*ds, varid, start, count, mem, values);
  });
}

// Differs from put in asking for data_read, so read-only handles and handles without the writer
// lock may still read.
int get(int zyid, int varid, const std::size_t* start, const std::size_t* count, Shape shape,
        zy::MemType mem, void* values) {
  return guarded([&] {
    zy::Dataset* ds;
    if (int s = with_dataset(zyid, Need::data_read, &ds)) return s;
    if (int s = check_var(*ds, varid)) return s;
    if (!values || !vector_ok(*ds, varid, start)) return ZY_ENULLARG;
    if (shape == Shape::block && !vector_ok(*ds, varid, count)) return ZY_ENULLARG;
    return zy::get_values(*ds, varid, start, count, mem, values);
  });
}

}  // namespace

extern "C" {

// A refused format leaves both the default and *old_format as they were. A new default reaches
// only later zy_create calls.
ZY_API int zy_set_default_format(int format, int* old_format) {
  return guarded([&] {
    if (format != ZY_FORMAT_CLASSIC && format != ZY_FORMAT_64BIT_OFFSET) return ZY_EBADFORMAT;
    if (old_format) *old_format = g_default_format;
    g_default_format = format;
    return ZY_OK;
  });
}

ZY_API int zy_create(const char* path, int mode, int* zyid) {
  return guarded([&] {
    if (!path || !zyid) return ZY_ENULLARG;
    if (mode & ~(ZY_MODE_WRITE | ZY_MODE_NOCLOBBER | ZY_MODE_64BIT_OFFSET)) return ZY_EBADMODE;
    // Asked before create_dataset, so that a full handle table is reported before the path is
    // touched.
    if (!zy::has_free_slot()) return ZY_ENFILE;
    // The mode flag can only ask for the 64-bit format; once that is the default, a create gets
    // the classic one only after the default is set back.
    const int format = (mode & ZY_MODE_64BIT_OFFSET) ? ZY_FORMAT_64BIT_OFFSET : g_default_format;
    std::unique_ptr<zy::Dataset> ds;
    if (int s = zy::create_dataset(path, (mode & ZY_MODE_NOCLOBBER) != 0, format, &ds)) return s;
    *zyid = zy::add_dataset(std::move(ds));
    return ZY_OK;
  });
}

ZY_API int zy_open(const char* path, int mode, int* zyid) {
  return guarded([&] {
    if (!path || !zyid) return ZY_ENULLARG;
    // ZY_MODE_WRITE is the one flag an open takes; a create flag such as ZY_MODE_NOCLOBBER gives
    // ZY_EBADMODE.
    if (mode & ~ZY_MODE_WRITE) return ZY_EBADMODE;
    if (!zy::has_free_slot()) return ZY_ENFILE;
    std::unique_ptr<zy::Dataset> ds;
    if (int s = zy::open_dataset(path, (mode & ZY_MODE_WRITE) != 0, &ds)) return s;
    *zyid = zy::add_dataset(std::move(ds));
    return ZY_OK;
  });
}

// Allowed in define and data mode alike. put_values looks at the setting whenever a write adds
// records, so a change affects records added from then on.
ZY_API int zy_set_fill(int zyid, int fill_mode, int* old_mode) {
  return guarded([&] {
    zy::Dataset* ds;
    if (int s = with_dataset(zyid, Need::any, &ds)) return s;
    if (fill_mode != ZY_FILL_ON && fill_mode != ZY_FILL_OFF) return ZY_EBADMODE;
    if (!ds->writable) return ZY_EPERM;
    if (old_mode) *old_mode = ds->fill ? ZY_FILL_ON : ZY_FILL_OFF;
    ds->fill = fill_mode == ZY_FILL_ON;
    return ZY_OK;
  });
}

ZY_API int zy_def_dim(int zyid, const char* name, size_t length, int* dimid) {
  return guarded([&] {
    zy::Dataset* ds;
    if (int s = with_dataset(zyid, Need::define, &ds)) return s;
    if (!name || !dimid) return ZY_ENULLARG;
    return zy::define_dimension(*ds, name, length, dimid);
  });
}

ZY_API int zy_def_var(int zyid, const char* name, int type, int ndims, const int* dimids,
                      int* varid) {
  return guarded([&] {
    zy::Dataset* ds;
    if (int s = with_dataset(zyid, Need::define, &ds)) return s;
    // A variable without dimensions may pass null dimids.
    if (!name || !varid || (ndims > 0 && !dimids)) return ZY_ENULLARG;
    return zy::define_variable(*ds, name, type, ndims, dimids, varid);
  });
}

ZY_API int zy_enddef(int zyid) {
  return guarded([&] {
    zy::Dataset* ds;
    if (int s = with_dataset(zyid, Need::define, &ds)) return s;
    return zy::end_definitions(*ds);
  });
}

ZY_API int zy_close(int zyid) {
  return guarded([&] {
    // Ownership moves from the handle table to this call, so the Dataset is freed on return even
    // when close_dataset reports a failure.
    std::unique_ptr<zy::Dataset> ds = zy::remove_dataset(zyid);
    if (!ds) return ZY_EBADID;
    return zy::close_dataset(*ds);
  });
}

ZY_API int zy_inq_varid(int zyid, const char* name, int* varid) {
  return guarded([&] {
    zy::Dataset* ds;
    if (int s = with_dataset(zyid, Need::any, &ds)) return s;
    if (!name || !varid) return ZY_ENULLARG;
    for (std::size_t i = 0; i < ds->vars.size(); ++i)
      if (ds->vars[i].name == name) {
        *varid = static_cast<int>(i);
        return ZY_OK;
      }
    // *varid is left untouched when no name matches.
    return ZY_ENOTVAR;
  });
}

// The four single-value calls pass a null count, and index may be null for a variable of rank 0.
ZY_API int zy_put_var1_schar(int zyid, int varid, const size_t* index, const signed char* value) {
  return put(zyid, varid, index, nullptr, Shape::one, zy::MemType::schar, value);
}

ZY_API int zy_put_var1_int(int zyid, int varid, const size_t* index, const int* value) {
  return put(zyid, varid, index, nullptr, Shape::one, zy::MemType::int32, value);
}

ZY_API int zy_get_var1_schar(int zyid, int varid, const size_t* index, signed char* value) {
  return get(zyid, varid, index, nullptr, Shape::one, zy::MemType::schar, value);
}

ZY_API int zy_get_var1_int(int zyid, int varid, const size_t* index, int* value) {
  return get(zyid, varid, index, nullptr, Shape::one, zy::MemType::int32, value);
}

// For a 2-dimensional variable, start {2, 0} and count {1, 16} write 16 values into record 2. The
// record index may lie past the existing records, which makes the variable grow.
ZY_API int zy_put_vara_schar(int zyid, int varid, const size_t* start, const size_t* count,
                             const signed char* values) {
  return put(zyid, varid, start, count, Shape::block, zy::MemType::schar, values);
}

// Reads stop at the existing records: with 3 of them, start {3, 0} and count {1, 16} give
// ZY_EINVALCOORDS, where the same write would add a record.
ZY_API int zy_get_vara_schar(int zyid, int varid, const size_t* start, const size_t* count,
                             signed char* values) {
  return get(zyid, varid, start, count, Shape::block, zy::MemType::schar, values);
}

}  // extern "C"
