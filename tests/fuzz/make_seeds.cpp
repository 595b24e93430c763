// Writes a few small valid files of each format into the folder given, as
// the fuzzer's starting corpus.
#include <cstdio>
#include <string>

#include "zyntra.h"

namespace {

int fail(const char* what, int status) {
  std::fprintf(stderr, "make_seeds: %s: %s\n", what, zy_strerror(status));
  return 1;
}

// Returns from the enclosing function on the first failing call, so it fits only functions that
// return int. The call is evaluated once, and its source text becomes the message.
#define TRY(call)                             \
  do {                                        \
    const int s_ = (call);                    \
    if (s_ != ZY_OK) return fail(#call, s_);  \
  } while (0)

// Mixes a fixed-size variable with two record variables of different types and row lengths, whose
// first dimension is the unlimited one.
int fixed_and_records(const std::string& path, int mode) {
  int id, dims[3], v, r, s;
  TRY(zy_create(path.c_str(), mode, &id));
  TRY(zy_def_dim(id, "n", 4, &dims[0]));
  TRY(zy_def_dim(id, "rec", ZY_UNLIMITED, &dims[1]));
  TRY(zy_def_dim(id, "m", 3, &dims[2]));
  TRY(zy_def_var(id, "v", ZY_TYPE_BYTE, 1, &dims[0], &v));
  const int rd[2] = {dims[1], dims[0]}, sd[2] = {dims[1], dims[2]};
  TRY(zy_def_var(id, "r", ZY_TYPE_SHORT, 2, rd, &r));
  TRY(zy_def_var(id, "s", ZY_TYPE_INT, 2, sd, &s));
  TRY(zy_enddef(id));
  // Index 1 is the second record: nothing is written to record 0, nor to v.
  const std::size_t at[2] = {1, 2};
  const int value = 1234;
  TRY(zy_put_var1_int(id, r, at, &value));
  TRY(zy_put_var1_int(id, s, at, &value));
  return zy_close(id) == ZY_OK ? 0 : 1;
}

int one_record_var(const std::string& path, int mode) {
  int id, dims[2], x, t;
  TRY(zy_create(path.c_str(), mode, &id));
  TRY(zy_def_dim(id, "rec", ZY_UNLIMITED, &dims[0]));
  TRY(zy_def_dim(id, "n", 2, &dims[1]));
  TRY(zy_def_var(id, "x", ZY_TYPE_BYTE, 2, dims, &x));
  // A variable without dimensions, so there is no list of dimension ids to pass.
  TRY(zy_def_var(id, "a", ZY_TYPE_CHAR, 0, nullptr, &t));
  TRY(zy_enddef(id));
  const signed char xs[4] = {42, 21, 7, 8};
  // Two records of two values each, which takes all four elements of xs.
  const std::size_t start[2] = {0, 0}, count[2] = {2, 2};
  TRY(zy_put_vara_schar(id, x, start, count, xs));
  return zy_close(id) == ZY_OK ? 0 : 1;
}

// Closes straight after creating, with no dimension, variable or zy_enddef, for a file without
// content of its own.
int empty(const std::string& path, int mode) {
  int id;
  TRY(zy_create(path.c_str(), mode, &id));
  return zy_close(id) == ZY_OK ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds <folder>\n");
    return 2;
  }
  const std::string dir = argv[1];
  int bad = 0;
  for (int format = 1; format <= 2; ++format) {
    const int mode = format == 2 ? ZY_MODE_64BIT_OFFSET : 0;
    const std::string tag = std::to_string(format);
    // Results are or-ed together, so one failed seed does not stop the others from being written
    // but still makes the exit status 1.
    bad |= fixed_and_records(dir + "/seed-mixed-" + tag + ".zy", mode);
    bad |= one_record_var(dir + "/seed-records-" + tag + ".zy", mode);
    bad |= empty(dir + "/seed-empty-" + tag + ".zy", mode);
  }
  return bad;
}
