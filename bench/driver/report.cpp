#include "report.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "stats.h"

namespace zybench {
namespace {

constexpr double kMiB = 1024.0 * 1024.0;
constexpr std::uint64_t kGiB = std::uint64_t(1) << 30;

// The baseline repeats the program's transfers from what is known of the
// library; a program that moved noticeably more or less shows it here.
void note_byte_mismatch(const Row& r) {
  if (r.is_launcher || !r.bytes_known || r.plan_bytes < kGiB) return;
  const double diff = double(r.bytes_moved) - double(r.plan_bytes);
  if (diff < 0.01 * double(r.plan_bytes) && -diff < 0.01 * double(r.plan_bytes)) return;
  std::printf("%-24s note: the program moved %s, the baseline %s\n", "",
              human_bytes(r.bytes_moved).c_str(), human_bytes(r.plan_bytes).c_str());
}

std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// Three significant digits or so: 4.00, 12.3, 812.
std::string short_number(double v) { return fixed(v, v < 10 ? 2 : v < 100 ? 1 : 0); }

std::string memory_text(long kib) { return kib < 0 ? "?" : human_bytes(std::uint64_t(kib) * 1024u); }

// The native targets of the programs held to a ratio; 0 for the others.
double ratio_target(const std::string& program) {
  if (program == "spanmix") return 1.15;
  if (program == "spanslow") return 1.10;
  return 0;
}

std::string csv_field(const std::string& s) {
  if (s.find_first_of(",\"\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

}  // namespace

std::string human_bytes(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " B";
  const char* units[] = {"KiB", "MiB", "GiB", "TiB"};
  double v = double(bytes) / 1024;
  int u = 0;
  while (v >= 1024 && u < 3) { v /= 1024; ++u; }
  return short_number(v) + " " + units[u];
}

std::string human_seconds(double s) {
  if (s < 1) return short_number(s * 1000) + " ms";
  return fixed(s, 2) + " s";
}

void print_table(const Section& section) {
  std::printf("\n%s (%s)\n", section.name.c_str(), section.machine.c_str());
  std::printf("%-24s %11s %9s %9s %6s %11s %6s %9s %9s  %s\n", "program", "bytes moved",
              "time", "baseline", "ratio", "(range)", "cpu", "peak mem", "disk peak", "baseline is");
  for (const Row& r : section.rows) {
    if (r.failed) {
      std::printf("%-24s FAILED: %s\n", r.program.c_str(), r.failure.c_str());
      continue;
    }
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
  std::fflush(stdout);
}

namespace {

// One CSV line: column names and values side by side, so they cannot drift.
struct CsvLine {
  std::vector<std::string> names, values;
  void add(const char* name, const std::string& value) {
    names.push_back(name);
    values.push_back(csv_field(value));
  }
  void add(const char* name, double value, int decimals) { add(name, fixed(value, decimals)); }
  void add_int(const char* name, long long value) { add(name, std::to_string(value)); }
};

std::string joined(const std::vector<std::string>& v) {
  std::string line;
  for (const std::string& x : v) line += (line.empty() ? "" : ",") + x;
  return line + "\n";
}

CsvLine csv_line(const Section& s, const Row& r) {
  CsvLine c;
  c.add("section", s.name);
  c.add("program", r.program);
  c.add_int("runs", static_cast<long long>(r.times.size()));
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
  return c;
}

}  // namespace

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

std::string write_plot(const std::vector<Section>& sections, const std::string& dir) {
  const std::string data = dir + "/ratios.dat", script = dir + "/ratios.gp",
                    png = dir + "/ratios.png";
  int points = 0;
  {
    // The programs that move data; the others' targets are absolute figures.
    std::ofstream d(data);
    for (const Section& s : sections)
      for (const Row& r : s.rows)
        if (!r.failed && !r.times.empty() && r.plan_bytes >= kGiB) {
          const double target = s.name == "native" ? ratio_target(r.program) : 0;
          d << '"' << r.program << (sections.size() > 1 ? " (" + s.name + ")" : "") << "\" "
            << r.ratio() << ' ' << (target > 0 ? fixed(target, 2) : "?") << '\n';
          ++points;
        }
    std::ofstream g(script);
    g << "set terminal png size 900,480\n"
         "set output '" << png << "'\n"
         "set title 'Time of each program over plain transfers of the same bytes on this machine'\n"
         "set ylabel 'time / baseline'\n"
         "set style fill solid 0.6\n"
         "set boxwidth 0.6\n"
         "set yrange [0:*]\n"
         "set offsets 0.5,0.5,0.25,0\n"
         "set datafile missing '?'\n"
         "set xtics rotate by -20\n"
         "set grid ytics\n"
         "set key top left\n"
         "plot '" << data << "' using 0:2:xtic(1) with boxes title 'measured', "
         "'' using 0:2:(sprintf('%.2f',$2)) with labels offset 0,1 notitle, "
         "'' using 0:3 with points pt 9 ps 2.5 lc rgb 'red' title 'target (native)', "
         "1 with lines dashtype 2 lc rgb 'gray' notitle\n";
    if (!d || !g) {
      std::printf("no plot: cannot write %s\n", dir.c_str());
      return {};
    }
  }
  if (points == 0) {
    std::printf("no plot: no program that moves data was measured\n");
    return {};
  }
  if (std::system("command -v gnuplot >/dev/null 2>&1") != 0) {
    std::printf("no plot: gnuplot is not installed (data in %s)\n", data.c_str());
    return {};
  }
  if (std::system(("gnuplot '" + script + "'").c_str()) != 0) {
    std::printf("no plot: gnuplot failed on %s\n", script.c_str());
    return {};
  }
  return png;
}

int check_targets(const Section& native) {
  int misses = 0;
  auto verdict = [&misses](const std::string& what, const std::string& figure, bool ok) {
    std::printf("  %-58s %-22s %s\n", what.c_str(), figure.c_str(), ok ? "met" : "MISSED");
    if (!ok) ++misses;
  };
  std::printf("\ntargets (native)\n");
  for (const Row& r : native.rows) {
    if (r.failed) {
      verdict(r.program + " runs to success", "failed", false);
      continue;
    }
    if (const double target = ratio_target(r.program))
      verdict(r.program + " within " + fixed(target, 2) + " x baseline", fixed(r.ratio(), 3),
              r.ratio() <= target);
    if (r.program == "spanone") {
      verdict("spanone whole run under 100 ms", human_seconds(r.time_median()), r.time_median() < 0.1);
      verdict("spanone file under 1 MiB allocated at its largest", human_bytes(r.disk_peak_bytes),
              r.disk_peak_bytes < std::uint64_t(kMiB));
    }
    if (r.is_launcher)
      verdict("launcher adds under 5 ms", human_seconds(r.added_seconds()), r.added_seconds() < 0.005);
    verdict(r.program + " peak resident memory under 16 MiB", memory_text(r.peak_rss_kib),
            r.peak_rss_kib >= 0 && r.peak_rss_kib * 1024.0 < 16 * kMiB);
  }
  std::fflush(stdout);
  return misses;
}

}  // namespace zybench
