/*
 * Wraps the zyntra calls that the cases make: each status goes to the CaseRun with a text naming
 * the call, and the bool that comes back lets a case chain the steps and stop at the first
 * failure. A case defines, ends the definitions, puts, closes, reopens, finds its variables again
 * and gets. Var carries the file handle and variable id between those steps, so after a reopen it
 * is stale until find_var renews it.
 */
#include "library_calls.h"

#include <cstring>

#include "zyntra.h"

namespace spancheck {
namespace {

std::string var_text(const Var& var) { return std::string("var \"") + var.name + "\""; }

std::string one_call(const char* op, const Var& var, const Index& index) {
  return std::string(op) + "(" + var_text(var) + ", " + index_text(index) + ")";
}

}  // namespace

std::string block_call(const char* op, const Var& var, const Index& start, const Index& count) {
  return std::string(op) + "(" + var_text(var) + ", start " + index_text(start) + ", count " +
         index_text(count) + ")";
}

bool create_file(CaseRun& run, int format, bool fill, int* file) {
  // Only ZY_FORMAT_CLASSIC takes the branch below; another format value keeps
  // ZY_MODE_64BIT_OFFSET. Classic is asked for through the library's default format, which
  // therefore has to be set before zy_create.
  int mode = ZY_MODE_64BIT_OFFSET;
  if (format == ZY_FORMAT_CLASSIC) {
    mode = ZY_MODE_OVERWRITE;
    if (!run.status_is(ZY_OK, zy_set_default_format(ZY_FORMAT_CLASSIC, nullptr),
                       [] { return std::string("zy_set_default_format(1)"); }))
      return false;
  }
  const std::string call = "zy_create(\"" + run.path() + "\", format " + std::to_string(format) + ")";
  if (!run.status_is(ZY_OK, zy_create(run.path().c_str(), mode, file), [&] { return call; }))
    return false;
  // Told before fill_off, so that run knows the handle even when turning fill off fails.
  run.opened(*file);
  return fill || fill_off(run, *file);
}

bool fill_off(CaseRun& run, int file) {
  return run.status_is(ZY_OK, zy_set_fill(file, ZY_FILL_OFF, nullptr),
                       [] { return std::string("zy_set_fill(ZY_FILL_OFF)"); });
}

bool define_dim(CaseRun& run, int file, const char* name, std::size_t length, int* dim) {
  return run.status_is(ZY_OK, zy_def_dim(file, name, length, dim), [&] {
    return std::string("zy_def_dim(\"") + name + "\", " + std::to_string(length) + ")";
  });
}

bool define_var(CaseRun& run, int file, const char* name, int type, const std::vector<int>& dims,
                Var* var) {
  var->file = file;
  var->name = name;
  return run.status_is(
      ZY_OK, zy_def_var(file, name, type, static_cast<int>(dims.size()), dims.data(), &var->id),
      [&] {
        return std::string("zy_def_var(\"") + name + "\", type " + std::to_string(type) + ", rank " +
               std::to_string(dims.size()) + ")";
      });
}

bool end_definitions(CaseRun& run, int file) {
  return run.status_is(ZY_OK, zy_enddef(file), [] { return std::string("zy_enddef"); });
}

bool close_file(CaseRun& run, int file) {
  // Told before the close, so run has given up the handle whatever zy_close returns.
  run.closed(file);
  return run.status_is(ZY_OK, zy_close(file), [] { return std::string("zy_close"); });
}

bool open_file(CaseRun& run, bool writable, int* file) {
  const std::string call = "zy_open(\"" + run.path() + "\", " +
                           (writable ? "ZY_MODE_WRITE" : "ZY_MODE_READONLY") + ")";
  if (!run.status_is(ZY_OK, zy_open(run.path().c_str(), writable ? ZY_MODE_WRITE : 0, file),
                     [&] { return call; }))
    return false;
  run.opened(*file);
  return true;
}

// Expects a var that define_var has filled: its name is looked up, and the id found must equal the
// one given at definition. var->file changes only once both checks pass, so a failure leaves the
// old handle in place.
bool find_var(CaseRun& run, int file, Var* var) {
  int id = -1;
  const auto call = [&] { return std::string("zy_inq_varid(\"") + var->name + "\")"; };
  if (!run.status_is(ZY_OK, zy_inq_varid(file, var->name, &id), call)) return false;
  if (!run.value_is(var->id, id, call)) return false;
  var->file = file;
  return true;
}

bool open_refused(CaseRun& run, bool writable, int expected) {
  int file = -1;
  const int status = zy_open(run.path().c_str(), writable ? ZY_MODE_WRITE : 0, &file);
  // An open that succeeds is closed here, since run is not told of this handle; status stays ZY_OK
  // and is then judged against expected.
  if (status == ZY_OK) zy_close(file);
  return run.status_is(expected, status, [&] {
    return "zy_open(\"" + run.path() + "\", " + (writable ? "ZY_MODE_WRITE" : "ZY_MODE_READONLY") +
           ")";
  });
}

bool put_one(CaseRun& run, const Var& var, const Index& index, int value, bool as_schar,
             int expected) {
  int status;
  if (as_schar) {
    // The value must lie in -128 to 127 here, or the cast stores a different one from that named
    // in the failure text.
    const signed char v = static_cast<signed char>(value);
    status = zy_put_var1_schar(var.file, var.id, index.data(), &v);
  } else {
    status = zy_put_var1_int(var.file, var.id, index.data(), &value);
  }
  return run.status_is(expected, status, [&] {
    return one_call(as_schar ? "zy_put_var1_schar" : "zy_put_var1_int", var, index) + " of " +
           std::to_string(value);
  });
}

bool get_one_is(CaseRun& run, const Var& var, const Index& index, int expected, bool as_schar) {
  const char* op = as_schar ? "zy_get_var1_schar" : "zy_get_var1_int";
  int got = 0, status;
  if (as_schar) {
    signed char v = 0;
    status = zy_get_var1_schar(var.file, var.id, index.data(), &v);
    got = v;
  } else {
    status = zy_get_var1_int(var.file, var.id, index.data(), &got);
  }
  const auto call = [&] { return one_call(op, var, index); };
  // The value is compared only after ZY_OK, so a failed get is reported by its status and not as a
  // wrong value.
  return run.status_is(ZY_OK, status, call) && run.value_is(expected, got, call);
}

bool get_one_refused(CaseRun& run, const Var& var, const Index& index, int expected) {
  int got = 0;
  return run.status_is(expected, zy_get_var1_int(var.file, var.id, index.data(), &got),
                       [&] { return one_call("zy_get_var1_int", var, index); });
}

bool put_block(CaseRun& run, const Var& var, const Index& start, const Index& count,
               const signed char* values, int expected) {
  return run.status_is(expected,
                       zy_put_vara_schar(var.file, var.id, start.data(), count.data(), values),
                       [&] { return block_call("zy_put_vara_schar", var, start, count); });
}

bool get_block(CaseRun& run, const Var& var, const Index& start, const Index& count,
               signed char* values, int expected) {
  return run.status_is(expected,
                       zy_get_vara_schar(var.file, var.id, start.data(), count.data(), values),
                       [&] { return block_call("zy_get_vara_schar", var, start, count); });
}

bool values_match(CaseRun& run, const signed char* expected, const signed char* got, std::size_t n,
                  std::size_t first_place, const std::string& what) {
  if (std::memcmp(expected, got, n) == 0) return true;
  // Needs no bound: memcmp has found a difference within the n values, so the loop stops before n.
  std::size_t i = 0;
  while (expected[i] == got[i]) ++i;
  // first_place turns the index in the block into a place in the call being judged: with a block
  // that starts at value 4096 and first differs at its index 5, the text names value 4101.
  return run.fail(what + " returned " + CaseRun::status_text(ZY_OK) + ": value " + std::to_string(first_place + i) +
                  " of the call: expected " + std::to_string(expected[i]) + ", got " +
                  std::to_string(got[i]));
}

}  // namespace spancheck
