// The library calls the cases make, each checked at once: a status other
// than the one expected, or a value read back other than the one written,
// ends the case with the call named (its arguments as the case gave them).
// Only the operations of include/zyntra.h are used.
#ifndef ZY_SPANCHECK_LIBRARY_CALLS_H
#define ZY_SPANCHECK_LIBRARY_CALLS_H

#include <cstddef>
#include <string>
#include <vector>

#include "case_run.h"

namespace spancheck {

using Index = std::vector<std::size_t>;

// A variable of an open file, with the name the messages give it.
struct Var {
  int file = -1;
  int id = -1;
  const char* name = "";
};

// zy_create of the case's file in format 1 (the default format, set first)
// or 2 (ZY_MODE_64BIT_OFFSET); fill off unless `fill`.
bool create_file(CaseRun& run, int format, bool fill, int* file);
// zy_set_fill(ZY_FILL_OFF): fill is on again for every handle an open gives.
bool fill_off(CaseRun& run, int file);
bool define_dim(CaseRun& run, int file, const char* name, std::size_t length, int* dim);
bool define_var(CaseRun& run, int file, const char* name, int type, const std::vector<int>& dims,
                Var* var);
bool end_definitions(CaseRun& run, int file);
bool close_file(CaseRun& run, int file);
// zy_open of the case's file (read-only unless `writable`), expecting ZY_OK,
// then zy_inq_varid of each variable, which must keep its id.
bool open_file(CaseRun& run, bool writable, int* file);
bool find_var(CaseRun& run, int file, Var* var);
// zy_open expected to give `expected` (not ZY_OK); a handle it gives is closed.
bool open_refused(CaseRun& run, bool writable, int expected);

// One value: written through zy_put_var1_schar when `as_schar` (the value
// must fit), else zy_put_var1_int; read back the same way.
// `status` is the status the call must give (a refusal: nothing compared).
bool put_one(CaseRun& run, const Var& var, const Index& index, int value, bool as_schar = false,
             int status = 0);
bool get_one_is(CaseRun& run, const Var& var, const Index& index, int expected,
                bool as_schar = false);
// zy_get_var1_int expected to give `status` (not ZY_OK).
bool get_one_refused(CaseRun& run, const Var& var, const Index& index, int status);

// How the messages name a block call: zy_put_vara_schar(var "v", start [0], count [8]).
std::string block_call(const char* op, const Var& var, const Index& start, const Index& count);

// One zy_put_vara_schar / zy_get_vara_schar call; `status` as above.
bool put_block(CaseRun& run, const Var& var, const Index& start, const Index& count,
               const signed char* values, int status = 0);
bool get_block(CaseRun& run, const Var& var, const Index& start, const Index& count,
               signed char* values, int status = 0);

// Compares n values got against n expected; the first difference fails the
// case, naming the value's place in `what` (the call that brought them).
bool values_match(CaseRun& run, const signed char* expected, const signed char* got, std::size_t n,
                  std::size_t first_place, const std::string& what);

}  // namespace spancheck

#endif
