// zylib_crash_at_call PATH FORMAT fill|nofill FIRST LAST AT whole|half:
// writes call_writes()[FIRST, LAST) into PATH, which it creates (FIRST 0:
// create, definitions, end of definitions) or opens for writing, and
// closes; the test build's table of system calls ends the process at the
// AT-th call that changes the file (0: never; half: a large write moves
// half its bytes first). Reports each completed step on stdout:
//   created|opened / defined / wrote <i> / closed / calls <n> / cuttable <i>...
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "crash_at_call_plan.h"
#include "die_at_call.h"
#include "writer_child_try.h"
#include "zyntra.h"

namespace {

using zytest::CallWrite;

void report(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

int put(int id, const CallWrite& w) {
  int grid, slab, stamp;
  zy_inq_varid(id, "grid", &grid);
  zy_inq_varid(id, "slab", &slab);
  zy_inq_varid(id, "stamp", &stamp);
  std::vector<signed char> v;
  switch (w.kind) {
    case CallWrite::grid_block: {
      v.resize(zytest::kCallBlockRows * zytest::kCallGridCols);
      for (std::size_t r = 0; r < zytest::kCallBlockRows; ++r)
        for (std::size_t c = 0; c < zytest::kCallGridCols; ++c)
          v[r * zytest::kCallGridCols + c] =
              zytest::call_grid_value(w.at * zytest::kCallBlockRows + r, c);
      const std::size_t start[2] = {w.at * zytest::kCallBlockRows, 0};
      const std::size_t count[2] = {zytest::kCallBlockRows, zytest::kCallGridCols};
      return zy_put_vara_schar(id, grid, start, count, v.data());
    }
    case CallWrite::slab_record: {
      v.resize(zytest::kCallSlabBytes);
      for (std::size_t i = 0; i < v.size(); ++i) v[i] = zytest::call_slab_value(w.at, i);
      const std::size_t start[2] = {w.at, 0}, count[2] = {1, zytest::kCallSlabBytes};
      return zy_put_vara_schar(id, slab, start, count, v.data());
    }
    case CallWrite::stamp_record: {
      const int value = zytest::call_stamp_value(w.at);
      return zy_put_var1_int(id, stamp, &w.at, &value);
    }
  }
  return ZY_EINVAL;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr,
                 "usage: zylib_crash_at_call PATH FORMAT fill|nofill FIRST LAST AT whole|half\n");
    return 2;
  }
  const char* path = argv[1];
  const int format = std::atoi(argv[2]);
  const bool fill = std::strcmp(argv[3], "fill") == 0;
  const std::size_t first = std::strtoul(argv[4], nullptr, 10);
  const std::size_t last = std::strtoul(argv[5], nullptr, 10);
  zytest::die_at_call(std::strtoul(argv[6], nullptr, 10), std::strcmp(argv[7], "half") == 0);
  int id;
  if (first == 0) {
    int rec, gr, gc, sb, grid, slab, stamp;
    TRY(zy_create(path, format == 2 ? ZY_MODE_64BIT_OFFSET : 0, &id));
    report("created");
    TRY(zy_set_fill(id, fill ? ZY_FILL_ON : ZY_FILL_OFF, nullptr));
    TRY(zy_def_dim(id, "rec", ZY_UNLIMITED, &rec));
    TRY(zy_def_dim(id, "gr", zytest::kCallGridRows, &gr));
    TRY(zy_def_dim(id, "gc", zytest::kCallGridCols, &gc));
    TRY(zy_def_dim(id, "sb", zytest::kCallSlabBytes, &sb));
    const int grid_dims[2] = {gr, gc}, slab_dims[2] = {rec, sb};
    TRY(zy_def_var(id, "grid", ZY_TYPE_BYTE, 2, grid_dims, &grid));
    TRY(zy_def_var(id, "slab", ZY_TYPE_BYTE, 2, slab_dims, &slab));
    TRY(zy_def_var(id, "stamp", ZY_TYPE_INT, 1, &rec, &stamp));
    TRY(zy_enddef(id));
  } else {
    TRY(zy_open(path, ZY_MODE_WRITE, &id));
    report("opened");
    TRY(zy_set_fill(id, fill ? ZY_FILL_ON : ZY_FILL_OFF, nullptr));
  }
  report("defined");
  for (std::size_t i = first; i < last && i < zytest::call_writes().size(); ++i) {
    TRY(put(id, zytest::call_writes()[i]));
    report("wrote " + std::to_string(i));
  }
  TRY(zy_close(id));
  report("closed");
  std::string cuttable = "cuttable";
  for (unsigned long n : zytest::cuttable_calls()) cuttable += " " + std::to_string(n);
  report("calls " + std::to_string(zytest::changing_calls()));
  report(cuttable);
  return 0;
}
