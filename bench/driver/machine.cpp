/*
 * Gathers core count, available memory and free disk space from the system and joins them into one
 * line to print beside the results.
 */
#include "machine.h"

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "report.h"
#include "host/disk.h"

namespace zybench {

int online_cores() { return static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN)); }

std::uint64_t available_memory_bytes() {
  std::ifstream in("/proc/meminfo");
  std::string key, unit;
  std::uint64_t kib = 0;
  // Reads label, number and unit in threes, a pattern the lines up to MemAvailable keep; if the
  // entry is not found, the result is 0.
  while (in >> key >> kib >> unit)
    if (key == "MemAvailable:") return kib * 1024u;
  return 0;
}

bool is_file(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string machine_summary(const std::string& scratch_dir) {
  return std::to_string(online_cores()) + " cores, " + human_bytes(available_memory_bytes()) +
         " memory available, " + human_bytes(zyhost::free_bytes(scratch_dir)) + " free in " +
         scratch_dir;
}

}  // namespace zybench
