// zylib_crash_writer PATH FORMAT fill|nofill SEED: writes the file of the
// crash plan for SEED and kills itself at the plan's moment (SIGKILL
// natively, TerminateProcess in the Windows build), from a timer that runs
// beside the writes. Reports each step on stdout as it completes:
//   created / defined / wrote <i> / closed
// so the test knows what was done before the kill.
#include <cstdio>
#include <string>
#include <vector>

#include "crash_kill.h"
#include "crash_plan.h"
#include "writer_child_try.h"
#include "zyntra.h"

namespace {

using zytest::CrashPlan;
using zytest::CrashWrite;

int g_step = 0;
const CrashPlan* g_plan = nullptr;

void report(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
  if (g_step++ == g_plan->kill_after_step) zytest::kill_self_after(g_plan->kill_delay_us);
}

int write_one(const CrashPlan& p, int id, int grid, int slab, int stamp, const CrashWrite& w) {
  std::vector<signed char> values;
  switch (w.kind) {
    case CrashWrite::grid_block: {
      values.resize(zytest::kBlockRows * zytest::kGridCols);
      for (std::size_t r = 0; r < zytest::kBlockRows; ++r)
        zytest::grid_row(p, w.at * zytest::kBlockRows + r, &values[r * zytest::kGridCols]);
      const std::size_t start[2] = {w.at * zytest::kBlockRows, 0};
      const std::size_t count[2] = {zytest::kBlockRows, zytest::kGridCols};
      return zy_put_vara_schar(id, grid, start, count, values.data());
    }
    case CrashWrite::slab_record: {
      values.resize(zytest::kSlabRows * zytest::kSlabCols);
      for (std::size_t r = 0; r < zytest::kSlabRows; ++r)
        zytest::slab_row(p, w.at, r, &values[r * zytest::kSlabCols]);
      const std::size_t start[3] = {w.at, 0, 0};
      const std::size_t count[3] = {1, zytest::kSlabRows, zytest::kSlabCols};
      return zy_put_vara_schar(id, slab, start, count, values.data());
    }
    case CrashWrite::stamp_record: {
      const int v = zytest::stamp_value(p, w.at);
      return zy_put_var1_int(id, stamp, &w.at, &v);
    }
  }
  return ZY_EINVAL;
}

}  // namespace

int main(int argc, char** argv) {
  CrashPlan plan;
  if (argc < 2 || !zytest::parse_crash_plan_args(argc - 2, argv + 2, &plan)) {
    std::fprintf(stderr, "usage: zylib_crash_writer PATH FORMAT fill|nofill SEED\n");
    return 2;
  }
  g_plan = &plan;
  int id, rec, gr, gc, sr, sc, grid, slab, stamp;
  TRY(zy_create(argv[1], plan.format == 2 ? ZY_MODE_64BIT_OFFSET : 0, &id));
  report("created");
  TRY(zy_set_fill(id, plan.fill ? ZY_FILL_ON : ZY_FILL_OFF, nullptr));
  TRY(zy_def_dim(id, "rec", ZY_UNLIMITED, &rec));
  TRY(zy_def_dim(id, "gr", zytest::kGridRows, &gr));
  TRY(zy_def_dim(id, "gc", zytest::kGridCols, &gc));
  TRY(zy_def_dim(id, "sr", zytest::kSlabRows, &sr));
  TRY(zy_def_dim(id, "sc", zytest::kSlabCols, &sc));
  const int grid_dims[2] = {gr, gc}, slab_dims[3] = {rec, sr, sc};
  TRY(zy_def_var(id, "grid", ZY_TYPE_BYTE, 2, grid_dims, &grid));
  TRY(zy_def_var(id, "slab", ZY_TYPE_BYTE, 3, slab_dims, &slab));
  TRY(zy_def_var(id, "stamp", ZY_TYPE_INT, 1, &rec, &stamp));
  TRY(zy_enddef(id));
  report("defined");
  for (std::size_t i = 0; i < plan.writes.size(); ++i) {
    TRY(write_one(plan, id, grid, slab, stamp, plan.writes[i]));
    report("wrote " + std::to_string(i));
  }
  TRY(zy_close(id));
  report("closed");
  return 0;
}
