/*
 * Builds the table of library calls that must run out of room, which the disk-full tests run under
 * their different limits. Each case has a helper lay out a small file, then returns the status of
 * one last call that needs more than kRoomForFile, 65536 bytes. A failure in the helper comes back
 * shifted by kEarlierStep, and the handle stays in *id for the caller.
 */
#include "disk_full_cases.h"

#include "zyntra.h"

namespace zytest {
namespace {

// Stops at the first failing call and returns its status. The file is left in define mode, so that
// the case itself makes the call that sizes or fills the variable.
int define_fixed(const std::string& path, int fill, std::size_t bytes, int* id, int* var) {
  int dim;
  if (int s = zy_create(path.c_str(), 0, id)) return s;
  if (int s = zy_set_fill(*id, fill, nullptr)) return s;
  if (int s = zy_def_dim(*id, "n", bytes, &dim)) return s;
  return zy_def_var(*id, "v", ZY_TYPE_BYTE, 1, &dim, var);
}

// Leaves the file in data mode with no records yet. A record holds per_record bytes of "a", then
// as many of "b", so record r starts 2 * r * per_record bytes after the header.
int define_records(const std::string& path, int fill, std::size_t per_record, int* id, int* a,
                   int* b) {
  int dims[2];
  if (int s = zy_create(path.c_str(), ZY_MODE_64BIT_OFFSET, id)) return s;
  if (int s = zy_set_fill(*id, fill, nullptr)) return s;
  if (int s = zy_def_dim(*id, "rec", ZY_UNLIMITED, &dims[0])) return s;
  if (int s = zy_def_dim(*id, "n", per_record, &dims[1])) return s;
  if (int s = zy_def_var(*id, "a", ZY_TYPE_BYTE, 2, dims, a)) return s;
  if (int s = zy_def_var(*id, "b", ZY_TYPE_BYTE, 2, dims, b)) return s;
  return zy_enddef(*id);
}

}  // namespace

const std::vector<FullCase>& full_cases() {
  static const std::vector<FullCase> cases = {
      {"EnddefFillingPastTheLimit", "enddef filling a variable past the limit",
       [](const std::string& path, int* id) {
         int var;
         if (int s = define_fixed(path, ZY_FILL_ON, 1 << 20, id, &var)) return s + kEarlierStep;
         return zy_enddef(*id);
       },
       true},
      {"EnddefSizingPastTheLimitFillOff", "enddef sizing the file past the limit with fill off",
       [](const std::string& path, int* id) {
         int var;
         if (int s = define_fixed(path, ZY_FILL_OFF, 1 << 20, id, &var)) return s + kEarlierStep;
         return zy_enddef(*id);
       },
       false},
      {"CloseInDefineModePastTheLimit", "close in define mode past the limit",
       [](const std::string& path, int* id) {
         int var;
         // There is no zy_enddef before the close, so the close itself has to give the file its 1
         // MiB.
         if (int s = define_fixed(path, ZY_FILL_OFF, 1 << 20, id, &var)) return s + kEarlierStep;
         return zy_close(*id);
       },
       false},
      {"BlockWriteCrossingTheLimit", "block write crossing the limit",
       [](const std::string& path, int* id) {
         int a, b;
         // Records are 32768 bytes apart: records 0 and 1 of "a" fit, while record 2 starts 65536
         // bytes after the header, past the limit.
         if (int s = define_records(path, ZY_FILL_OFF, 16384, id, &a, &b)) return s + kEarlierStep;
         std::vector<signed char> vals(8 * 16384, 5);
         const std::size_t start[2] = {0, 0}, count[2] = {8, 16384};
         return zy_put_vara_schar(*id, a, start, count, vals.data());
       },
       true},
      {"SingleValuePastTheLimit", "single value past the limit",
       [](const std::string& path, int* id) {
         int a, b;
         if (int s = define_records(path, ZY_FILL_OFF, 1024, id, &a, &b)) return s + kEarlierStep;
         // Lies 100 * 2048 + 1024 + 3 = 205827 bytes after the header.
         const std::size_t at[2] = {100, 3};
         const signed char v = 1;
         return zy_put_var1_schar(*id, b, at, &v);
       },
       false},
      {"FillOfSkippedRecordsPastTheLimit", "fill of skipped records past the limit",
       [](const std::string& path, int* id) {
         int a, b;
         if (int s = define_records(path, ZY_FILL_ON, 1024, id, &a, &b)) return s + kEarlierStep;
         // Records 0 to 39 are skipped, and filling them takes 40 * 2048 = 81920 bytes.
         const std::size_t at[2] = {40, 0};
         const signed char v = 1;
         return zy_put_var1_schar(*id, a, at, &v);
       },
       true},
      {"RecordEndingPastTheLimitFillOff",
       "write adding a record that ends past the limit, fill off",
       [](const std::string& path, int* id) {
         int a, b;
         if (int s = define_records(path, ZY_FILL_OFF, 1024, id, &a, &b)) return s + kEarlierStep;
         // Record 31 of "a" ends inside the limit; the record's "b" part does
         // not, and the file grows over the whole record before the write.
         const std::size_t at[2] = {31, 1023};
         const signed char v = 1;
         return zy_put_var1_schar(*id, a, at, &v);
       },
       false},
  };
  return cases;
}

// Copies the matching cases in table order.
std::vector<FullCase> full_cases_writing_data() {
  std::vector<FullCase> out;
  for (const FullCase& c : full_cases())
    if (c.writes_data) out.push_back(c);
  return out;
}

}  // namespace zytest
