#include "crash_plan.h"

#include <algorithm>
#include <cstdlib>
#include <random>

namespace zytest {

CrashPlan make_crash_plan(int format, bool fill, unsigned seed) {
  CrashPlan p;
  p.format = format;
  p.fill = fill;
  p.seed = seed;
  std::mt19937 rng(seed);
  // Half the grid's blocks, in a shuffled order, so the rest keeps its fill.
  std::vector<std::size_t> blocks(kGridBlocks);
  for (std::size_t b = 0; b < kGridBlocks; ++b) blocks[b] = b;
  std::shuffle(blocks.begin(), blocks.end(), rng);
  blocks.resize(kGridBlocks / 2);
  // Records in increasing order with gaps that a write skips over.
  std::vector<CrashWrite> records;
  std::size_t record = 0;
  for (int k = 0; k < 16; ++k) {
    record += rng() % 3;
    records.push_back({CrashWrite::slab_record, record});
    if (rng() % 2) records.push_back({CrashWrite::stamp_record, record});
    ++record;
  }
  // Interleaved: each grid block goes in after a random record write.
  std::size_t next_block = 0;
  for (const CrashWrite& w : records) {
    p.writes.push_back(w);
    while (next_block < blocks.size() && rng() % 3 == 0)
      p.writes.push_back({CrashWrite::grid_block, blocks[next_block++]});
  }
  while (next_block < blocks.size())
    p.writes.push_back({CrashWrite::grid_block, blocks[next_block++]});
  // Steps: 0 created, 1 defined, 2 + i write i done. The delay spans a
  // fill of the grid or several writes.
  // A third of the kills aim at the definitions and the grid's fill, which
  // take a few milliseconds after the create.
  if (rng() % 3 == 0) {
    p.kill_after_step = 0;
    p.kill_delay_us = static_cast<unsigned>(rng() % 4000);
  } else {
    p.kill_after_step = static_cast<int>(rng() % (p.writes.size() + 2));
    p.kill_delay_us = static_cast<unsigned>(rng() % 6000);
  }
  return p;
}

namespace {

// Odd numbers 1 to 127: never 0 and never a fill value.
signed char in_range(std::uint64_t v) { return static_cast<signed char>((v & 0x7f) | 1); }

}  // namespace

void grid_row(const CrashPlan& p, std::size_t row, signed char* out) {
  for (std::size_t c = 0; c < kGridCols; ++c) out[c] = in_range(p.seed + row * 31 + c * 7);
}

void slab_row(const CrashPlan& p, std::size_t record, std::size_t row, signed char* out) {
  for (std::size_t c = 0; c < kSlabCols; ++c)
    out[c] = in_range(p.seed + record * 13 + row * 5 + c * 3);
}

int stamp_value(const CrashPlan& p, std::size_t record) {
  return static_cast<int>(1000 + p.seed % 1000 + record);
}

std::vector<std::string> crash_plan_args(const CrashPlan& p) {
  return {std::to_string(p.format), p.fill ? "fill" : "nofill", std::to_string(p.seed)};
}

bool parse_crash_plan_args(int argc, char** argv, CrashPlan* p) {
  if (argc != 3) return false;
  const int format = std::atoi(argv[0]);
  const std::string fill = argv[1];
  if ((format != 1 && format != 2) || (fill != "fill" && fill != "nofill")) return false;
  *p = make_crash_plan(format, fill == "fill",
                       static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
  return true;
}

}  // namespace zytest
