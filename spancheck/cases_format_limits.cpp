// Format 1 keeps begins in 32 bits (liblib/FORMAT.md): a variable that
// begins below 4 GiB may itself end past it, as the last fixed variable;
// one defined after a fixed variable that ends past 4 GiB, or record data
// after it, would begin past 4 GiB and is refused by zy_enddef with
// ZY_EVARSIZE. The same definitions in format 2 are taken. A limit checked
// on the begin's low 32 bits takes them, and stores the begin cut.
#include <cstdint>

#include "cases.h"
#include "library_calls.h"
#include "values.h"
#include "zyntra.h"

namespace spancheck {
namespace {

// "a" of a_bytes, then "b": a fixed byte variable of b_bytes, or (b_bytes
// 0) a record variable of 4 bytes a record.
bool define(CaseRun& run, int format, std::size_t a_bytes, std::size_t b_bytes, int* file, Var* a,
            Var* b) {
  int na, nb;
  return create_file(run, format, false, file) && define_dim(run, *file, "na", a_bytes, &na) &&
         define_dim(run, *file, "nb", b_bytes ? b_bytes : ZY_UNLIMITED, &nb) &&
         define_var(run, *file, "a", ZY_TYPE_BYTE, {na}, a) &&
         (b_bytes ? define_var(run, *file, "b", ZY_TYPE_BYTE, {nb}, b)
                  : define_var(run, *file, "b", ZY_TYPE_INT, {nb}, b));
}

bool refused(CaseRun& run, std::size_t a_bytes, std::size_t b_bytes) {
  int file;
  Var a, b;
  if (!define(run, ZY_FORMAT_CLASSIC, a_bytes, b_bytes, &file, &a, &b)) return false;
  const int status = zy_enddef(file);
  run.closed(file);
  zy_close(file);  // ends the definitions once more, and fails again
  return run.status_is(ZY_EVARSIZE, status, [&] {
    return "zy_enddef of format 1 with \"a\" of " + std::to_string(a_bytes) + " bytes, then " +
           (b_bytes ? "\"b\" of " + std::to_string(b_bytes) + " bytes" : std::string("a record variable"));
  });
}

// Taken: the last value of "a" and the first and last of "b" read back after a reopen.
bool taken(CaseRun& run, int format, std::size_t a_bytes, std::size_t b_bytes) {
  int file;
  Var a, b;
  if (!define(run, format, a_bytes, b_bytes, &file, &a, &b) || !end_definitions(run, file) ||
      !put_one(run, a, {a_bytes - 1}, 31) || !put_one(run, b, {0}, 32) ||
      !put_one(run, b, {b_bytes - 1}, 33) || !close_file(run, file) ||
      !open_file(run, false, &file) || !find_var(run, file, &a) || !find_var(run, file, &b) ||
      !get_one_is(run, a, {a_bytes - 1}, 31) || !get_one_is(run, b, {0}, 32) ||
      !get_one_is(run, b, {b_bytes - 1}, 33))
    return false;
  return close_file(run, file);
}

}  // namespace

void format1_begins(CaseRun& run) {
  const std::size_t two32 = static_cast<std::size_t>(kTwoTo32);
  // "b" begins below 4 GiB (the header takes less than 4 KiB) and ends past it.
  if (!taken(run, ZY_FORMAT_CLASSIC, two32 - 4096, two32 + 4)) return;
  if (!refused(run, two32 + 4, 4) || !refused(run, two32 + 4, 0)) return;
  taken(run, ZY_FORMAT_64BIT_OFFSET, two32 + 4, 4);
}

}  // namespace spancheck
