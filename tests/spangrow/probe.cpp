// Stands in for the real program in the tests of the launcher and of its
// wrapper script: writes what it was started with to the file named by
// SPANGROW_PROBE_REPORT (standard output when unset) and exits with the
// status that SPANGROW_PROBE_STATUS asks for (0 when unset).
//
// The report is written in binary mode, one "key=value" line each: argc,
// argv[i] and the variables that the launcher sets for its child, with
// "<unset>" for a variable that is not set.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

int main(int argc, char** argv) {
  const char* report_path = std::getenv("SPANGROW_PROBE_REPORT");
  FILE* report = report_path != nullptr ? std::fopen(report_path, "wb") : stdout;
  if (report == nullptr) return 99;
  std::fprintf(report, "argc=%d\n", argc);
  for (int i = 0; i < argc; ++i) std::fprintf(report, "argv[%d]=%s\n", i, argv[i]);
  for (const char* name : {"BIN_SH", "DUALCASE", "PATH"}) {
    const char* value = std::getenv(name);
    std::fprintf(report, "%s=%s\n", name, value != nullptr ? value : "<unset>");
  }
  if (report != stdout && std::fclose(report) != 0) return 98;
  const char* status = std::getenv("SPANGROW_PROBE_STATUS");
  return status != nullptr ? std::atoi(status) : 0;
}
