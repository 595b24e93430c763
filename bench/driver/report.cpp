/*
 * Reports the measured rows in three ways: a table per section, a CSV file over all sections, and
 * the list of native targets with their verdicts. Table and CSV take their figures from the same
 * Row summaries, and the CSV verdict column and the target list both come from checks_of, so they
 * agree. Nothing is kept between calls.
 */
#include "report.h"

#include <cstdio>
#include <fstream>

#include "stats.h"
#include "units.h"
#include "verdict.h"

namespace zybench {
namespace {

constexpr std::uint64_t kGiB = std::uint64_t(1) << 30;

// The baseline repeats the program's transfers from what is known of the
// library; a program that moved noticeably more or less shows it here.
void note_byte_mismatch(const Row& r) {
  // The launcher, unknown counts and plans below 1 GiB are left out.
  if (r.is_launcher || !r.bytes_known || r.plan_bytes < kGiB) return;
  // Subtracted as doubles because the unsigned counts would wrap when the program moved less than
  // the baseline.
  const double diff = double(r.bytes_moved) - double(r.plan_bytes);
  // Up to 1 % either way passes silently: for a 4 GiB plan that is about 41 MiB.
  if (diff < 0.01 * double(r.plan_bytes) && -diff < 0.01 * double(r.plan_bytes)) return;
  std::printf("%-24s note: the program moved %s, the baseline %s\n", "",
              human_bytes(r.bytes_moved).c_str(), human_bytes(r.plan_bytes).c_str());
}

// A negative size means the peak is unknown.
std::string memory_text(long kib) { return kib < 0 ? "?" : human_bytes(std::uint64_t(kib) * 1024u); }

// Quotes a field only when it holds a comma, quote or newline, and doubles inner quotes: a"b
// becomes "a""b".
std::string csv_field(const std::string& s) {
  if (s.find_first_of(",\"\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

}  // namespace

void print_table(const Section& section) {
  std::printf("\n%s (%s)\n", section.name.c_str(), section.machine.c_str());
  std::printf("%-24s %11s %9s %9s %6s %11s %6s %9s %9s  %s\n", "program", "bytes moved",
              "time", "baseline", "ratio", "(range)", "cpu", "peak mem", "disk peak", "baseline is");
  for (const Row& r : section.rows) {
    // A failed row shows its reason in place of figures, which may be empty or partial.
    if (r.failed) {
      std::printf("%-24s FAILED: %s\n", r.program.c_str(), r.failure.c_str());
      continue;
    }
    // "-" says the figure does not apply to the launcher, "?" that the bytes could not be
    // measured.
    const std::string bytes = r.is_launcher ? "-" : r.bytes_known ? human_bytes(r.bytes_moved) : "?";
    const std::string disk = r.is_launcher ? "-" : human_bytes(r.disk_peak_bytes);
    const std::string range = fixed(minimum(r.ratios()), 2) + "-" + fixed(maximum(r.ratios()), 2);
    std::printf("%-24s %11s %9s %9s %6.3f %11s %6.3f %9s %9s  %s\n", r.program.c_str(),
                bytes.c_str(), human_seconds(r.time_median()).c_str(),
                human_seconds(r.baseline_median()).c_str(), r.ratio(), range.c_str(), r.cpu_ratio(),
                memory_text(r.peak_rss_kib).c_str(), disk.c_str(), r.baseline.c_str());
    note_byte_mismatch(r);
    if (r.is_launcher)
      std::printf("%-24s added cost %s (median of %zu paired runs)\n", "",
                  human_seconds(r.added_seconds()).c_str(), r.times.size());
  }
  // Into a pipe or file stdout is fully buffered; flushing brings the table out before later work
  // starts.
  std::fflush(stdout);
}

namespace {

// One CSV line: column names and values side by side, so they cannot drift.
struct CsvLine {
  std::vector<std::string> names, values;
  // The other overloads end here, so names and values stay equally long. Only values are escaped;
  // names are written as they stand and must hold no comma or quote.
  void add(const char* name, const std::string& value) {
    names.push_back(name);
    values.push_back(csv_field(value));
  }
  void add(const char* name, double value, int decimals) { add(name, fixed(value, decimals)); }
  // Integers bypass double, so large byte counts keep every digit.
  void add_int(const char* name, long long value) { add(name, std::to_string(value)); }
};

std::string joined(const std::vector<std::string>& v) {
  std::string line;
  for (const std::string& x : v) line += (line.empty() ? "" : ",") + x;
  return line + "\n";
}

// The order of the calls is the column order. A failed row still fills every column, since the
// summaries give 0 for empty lists.
CsvLine csv_line(const Section& s, const Row& r) {
  CsvLine c;
  c.add("section", s.name);
  c.add("program", r.program);
  c.add_int("runs", static_cast<long long>(r.times.size()));
  // -1 marks an unknown count, so that it is not read as zero bytes.
  c.add_int("bytes_moved", r.bytes_known ? static_cast<long long>(r.bytes_moved) : -1);
  c.add_int("baseline_bytes", static_cast<long long>(r.plan_bytes));
  c.add("time_median_s", r.time_median(), 6);
  c.add("time_min_s", minimum(r.times), 6);
  c.add("time_max_s", maximum(r.times), 6);
  c.add("baseline_median_s", r.baseline_median(), 6);
  c.add("ratio", r.ratio(), 4);
  c.add("ratio_min", minimum(r.ratios()), 4);
  c.add("ratio_max", maximum(r.ratios()), 4);
  c.add("cpu_median_s", median(r.cpu_times), 6);
  c.add("baseline_cpu_median_s", median(r.baseline_cpu_times), 6);
  c.add("cpu_ratio", r.cpu_ratio(), 4);
  c.add("added_s", r.added_seconds(), 6);
  c.add_int("peak_rss_kib", r.peak_rss_kib);
  c.add_int("baseline_peak_rss_kib", r.baseline_peak_rss_kib);
  c.add_int("disk_peak_bytes", static_cast<long long>(r.disk_peak_bytes));
  c.add("baseline", r.baseline);
  c.add("status", r.failed ? "failed: " + r.failure : "ok");
  // The targets are those of the native build; other sections are for information.
  c.add("verdict", s.name == "native" ? verdict_text(worst(checks_of(r))) : "-");
  return c;
}

}  // namespace

// The header comes from the first row's names, so without rows the file stays empty. A path that
// cannot be opened leaves the stream failed through all later writes, and the result is false.
bool write_csv(const std::vector<Section>& sections, const std::string& path) {
  std::ofstream out(path);
  bool header = true;
  for (const Section& s : sections) {
    for (const Row& r : s.rows) {
      const CsvLine c = csv_line(s, r);
      if (header) out << joined(c.names);
      header = false;
      out << joined(c.values);
    }
  }
  return bool(out);
}

std::vector<Check> check_targets(const Section& native) {
  std::vector<Check> all;
  std::printf("\ntargets (native)\n");
  for (const Row& r : native.rows)
    for (const Check& c : checks_of(r)) {
      std::printf("  %-58s %-28s %s\n", c.target.c_str(), c.figure.c_str(),
                  verdict_text(c.verdict));
      all.push_back(c);
    }
  int count[3] = {0, 0, 0};
  // Counts by enum value: slot 0 is met, 1 missed, 2 noise, the order the summary line prints them
  // in.
  for (const Check& c : all) ++count[static_cast<int>(c.verdict)];
  std::printf("verdict: %d met, %d missed, %d within noise\n", count[0], count[1], count[2]);
  if (count[2])
    std::printf(
        "within noise: the runs' range holds the limit, so these runs cannot tell;\n"
        "  run again on a quieter machine, or with more runs\n");
  std::fflush(stdout);
  return all;
}

}  // namespace zybench
