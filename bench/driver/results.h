// What the benchmark found for one program (or for the launcher), and the
// summaries the table, the CSV file and the target checks are made from.
#ifndef ZY_BENCH_RESULTS_H
#define ZY_BENCH_RESULTS_H

#include <cstdint>
#include <string>
#include <vector>

namespace zybench {

struct Row {
  std::string program;    // as shown in the table
  std::string baseline;   // what the time is compared with
  bool failed = false;
  std::string failure;    // why, when failed
  std::vector<double> times;           // seconds, one per counted run
  std::vector<double> baseline_times;  // seconds, paired with times by index
  // Processor time (user + system) of the same runs: steadier than wall time
  // on a shared disk, and it shows whether a slower run did more work or
  // only waited longer.
  std::vector<double> cpu_times, baseline_cpu_times;
  std::uint64_t bytes_moved = 0;  // measured: bytes the program passed to read and write calls
  bool bytes_known = false;
  std::uint64_t plan_bytes = 0;   // bytes the baseline moves
  long peak_rss_kib = -1;         // largest over the runs
  long baseline_peak_rss_kib = -1;
  std::uint64_t disk_peak_bytes = 0;  // largest allocated size of the scratch file
  bool is_launcher = false;

  double time_median() const;
  double baseline_median() const;
  double ratio() const;                // median of the run-by-run ratios
  double cpu_ratio() const;            // the same for processor time
  std::vector<double> ratios() const;  // the run-by-run ratios themselves
  std::vector<double> differences() const;  // run-by-run: time minus baseline time
  double added_seconds() const;        // median of the run-by-run differences
};

struct Section {
  std::string name;   // "native" or "wine"
  std::string machine;  // cores and free memory when the section ran
  std::vector<Row> rows;
};

}  // namespace zybench

#endif
