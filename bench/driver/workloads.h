// The work of each test program, as the benchmark's baseline repeats it with
// plain sequential transfers of the same sizes: what the program hands the
// library, plus the fill values the library writes on its own.
#ifndef ZY_BENCH_WORKLOADS_H
#define ZY_BENCH_WORKLOADS_H

#include <cstdint>
#include <string>
#include <vector>

namespace zybench {

struct Workload {
  std::string program;       // "spanone", "spanmix", "spanslow"
  std::string scratch_file;  // its data file in d:/temp
  std::vector<std::string> baseline_steps;  // zybench_baseline steps (plan.h)
  bool big = false;          // writes gigabytes: needs free scratch space
};

std::vector<Workload> workloads();

// Bytes that a list of steps writes plus the bytes it reads.
std::uint64_t plan_bytes(const std::vector<std::string>& steps);

// Free bytes the big programs need in the scratch folder: one file of
// 2**32 + 2048 bytes of data and its header, with some room to spare.
constexpr std::uint64_t kBigScratchBytes = 4400000000ull;

}  // namespace zybench

#endif
