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
  std::uint64_t scratch_bytes = 0;  // free space one run needs (tests/support/scratch_needs.txt)
};

std::vector<Workload> workloads();

// Bytes that a list of steps writes plus the bytes it reads.
std::uint64_t plan_bytes(const std::vector<std::string>& steps);

}  // namespace zybench

#endif
