// Facts about this machine that go beside the figures.
#ifndef ZY_BENCH_MACHINE_H
#define ZY_BENCH_MACHINE_H

#include <cstdint>
#include <string>

namespace zybench {

int online_cores();
std::uint64_t available_memory_bytes();  // MemAvailable of /proc/meminfo; 0 if unknown
bool is_file(const std::string& path);

// "15 cores, 22.1 GiB memory available, 78.3 GiB free in <dir>"
std::string machine_summary(const std::string& scratch_dir);

}  // namespace zybench

#endif
