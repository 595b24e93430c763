/*
 * Holds the tables that tie each line tag printed by a test program to a library call. The spanone
 * and spanmix tables list steps per test function, in call order, and explain_reports relies on
 * that order to name the call before a failing one. The spanslow table is a flat list of tags and
 * descriptions. All are built on first use and stay unchanged until the process ends, so the
 * returned references may be kept.
 */
#include "support/programs/program_calls.h"

namespace zytest {

// The numbers of a step are its tag, its number of calls, the tag of the comparison after it and
// the wrong value for that comparison. {"zy_get_var1_int", 60, 1, 61, 355} is thus one call
// reported as 60, whose value check is reported as 61 and fails on 355. The one function serves
// the cases of both formats.
const ProgramModel& spanone_calls() {
  static const ProgramModel m = {&zytest::spanone(),
                                 {{
                                     {"zy_create", 46},
                                     {"zy_set_fill", 47},
                                     {"zy_def_dim", 48},
                                     {"zy_def_dim", 49},
                                     {"zy_def_var", 50},
                                     {"zy_enddef", 51},
                                     {"zy_put_var1_int", 54},
                                     {"zy_close", 55},
                                     {"zy_open", 58},
                                     {"zy_inq_varid", 59},
                                     // 355 is 99 in its low byte: the check compares ints
                                     {"zy_get_var1_int", 60, 1, 61, 355},
                                     {"zy_close", 62},
                                 }}};
  return m;
}

// The functions must stand in the order of spanmix's progress texts within one format, since a
// case finds its function by its index modulo their number. Their tags do not overlap (46 to 65,
// 80 to 107, 118 to 139), so a tag alone also finds its function. In the byte case, a failing
// zy_open at 102 leaves the file closed because the zy_close at 101 has succeeded by then.
const ProgramModel& spanmix_calls() {
  static const ProgramModel m = {
      &zytest::spanmix(),
      {
          // Fill off and one value written: the file stays small.
          {
              {"zy_create", 46},
              {"zy_set_fill", 47},
              {"zy_def_dim", 48},
              {"zy_def_dim", 49},
              {"zy_def_var", 50},
              {"zy_enddef", 51},
              {"zy_put_var1_schar", 56},
              {"zy_close", 57},
              {"zy_open", 60},
              {"zy_inq_varid", 61},
              // 355 is 99 in its low byte: the check compares ints
              {"zy_get_var1_int", 62, 1, 64, 355},
              {"zy_close", 65},
          },
          {
              {"zy_create", 80},
              {"zy_set_fill", 81},
              {"zy_def_dim", 82},
              {"zy_def_dim", 83},
              {"zy_def_var", 84},
              {"zy_enddef", 85},
              {"zy_put_vara_schar", 96, kSpanmixRows, 0, 0, Left::open},
              {"zy_close", 101, 1, 0, 0, Left::open},
              {"zy_open", 102, 1, 0, 0, Left::closed},
              {"zy_inq_varid", 103, 1, 0, 0, Left::open},
              {"zy_get_var1_schar", 104, 1, 106, 98, Left::open},
              {"zy_close", 107, 1, 0, 0, Left::open},
          },
          // Fill on: zy_enddef writes the whole variable.
          {
              {"zy_create", 118},
              {"zy_def_dim", 119},
              {"zy_def_dim", 120},
              {"zy_def_var", 121},
              {"zy_enddef", 122},
              {"zy_put_var1_int", 125, 1, 0, 0, Left::open},
              {"zy_close", 126, 1, 0, 0, Left::open},
              {"zy_open", 127, 1, 0, 0, Left::closed},
              {"zy_inq_varid", 128, 1, 0, 0, Left::open},
              {"zy_get_var1_int", 129, 1, 131, 100, Left::open},
              // the fill value read as unsigned 16 bits
              {"zy_get_var1_int", 135, 1, 137, 32769, Left::open},
              {"zy_close", 139, 1, 0, 0, Left::open},
          },
      }};
  return m;
}

const std::vector<TaggedCall>& spanslow_calls() {
  static const std::vector<TaggedCall> calls = {
      {81, "zy_create of the file"},
      {85, "zy_def_dim of \"rec\""},
      {87, "zy_def_dim of \"i\""},
      {89, "zy_def_dim of \"j\""},
      {91, "zy_def_dim of \"k\""},
      {93, "zy_def_dim of \"n\""},
      {102, "zy_def_var of \"var1\""},
      {107, "zy_def_var of \"x\""},
      {110, "zy_set_fill"},
      {114, "zy_enddef"},
      {136, "zy_put_vara_schar of a slab of \"var1\" (one of 4104)"},
      {140, "zy_put_vara_schar of \"x\""},
      {144, "zy_close after writing"},
      {150, "zy_open for reading"},
      {165, "zy_get_vara_schar of a slab of \"var1\" (one of 4104)"},
      {170, "zy_get_vara_schar of \"x\""},
      {186, "zy_close after reading"},
  };
  return calls;
}

}  // namespace zytest
