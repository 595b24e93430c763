// spancheck: large-data checks of a libzyntra-7 build, past what spanone,
// spanmix and spanslow read: fill values up to the last value of variables
// over 4 GiB, the last place of every dimension, records over 2**31 and
// 2**32 bytes, single calls moving over 2**31 and 2**32 bytes, converted
// calls of many steps, and a file cut short by 4 GiB. It uses the library
// only through include/zyntra.h, as the test programs do.
//
//   spancheck [-d FOLDER] [--list] [--no-free-check] [CASE...]
//
//   -d FOLDER  the scratch folder (default "d:/temp", fixed when built); each
//              case makes its file spancheck.zy there and removes it after
//   --no-free-check  run a case whatever the folder has free: where it
//              holds less than the case writes, the write that does not fit
//              fails the case (ENOSPC); for a small file system meant to
//              stop a faulty library's writes
//   --list     print each case's name, the disk it writes, its file's length
//              and its memory, and what it proves, then what a whole run
//              needs:
//                whole run: D bytes free in the scratch folder (D in GB; the
//                largest file in GB where the file system keeps no holes),
//                M bytes of memory (M in GB)
//              (one line; the run kit's runner reads D and M); run nothing
//   CASE       run only the cases named (default: all, in the order --list
//              gives)
//
// First the library it judged, the file the program loaded, before any case:
//   spancheck: library <path>, SHA-256 <hex>
// ("spancheck: library not known" where the system does not say). Then
// one line per case on standard output:
//   ok      NAME: 2.31 s, 4.29 GB on disk, peak 12.3 MB
//   FAILED  NAME: <call> returned <status> "<library's text>": expected ...,
//           got ... (then the same figures in brackets)
//   skipped NAME: <why it could not run: disk or memory short, with both figures>
// and a last line "spancheck: N ok, N FAILED, N skipped". "on disk" is what
// the case's file takes at its end (n/a where the system does not tell, as
// under Wine); "peak" is the process's peak memory during the case (on
// Windows, of the run so far). A case needs the free disk it writes (--list) where
// the file system keeps holes, as NTFS and ext4 do for the library's files,
// and its file's whole length where it does not.
//
// Exit status: 0 when every case ran and passed, 1 when one FAILED, 2 for a
// bad command line or scratch folder, 3 when none failed but some were
// skipped. With ZY_REQUIRE_BIG=1 in the environment a case short of disk or
// memory FAILS instead of being skipped.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "case_table.h"
#include "host/disk.h"
#include "host/files.h"
#include "host/loaded_module.h"
#include "host/memory.h"
#include "host/sha256.h"
#include "values.h"
#include "zyntra.h"

#ifndef ZY_SCRATCH_DIR
#define ZY_SCRATCH_DIR "d:/temp"
#endif

namespace {

using spancheck::CaseInfo;
using spancheck::gigabytes;

constexpr std::uint64_t kDiskMargin = 64ull * 1000 * 1000;

enum class Verdict { ok, failed, skipped };

void usage(std::FILE* to) {
  std::fprintf(to, "usage: spancheck [-d FOLDER] [--list] [--no-free-check] [CASE...]\n"
                   "  -d FOLDER  scratch folder (default %s)\n"
                   "  --list     list the cases and what each costs; run nothing\n"
                   "  --no-free-check  run a case whatever the folder has free\n"
                   "exit status: 0 all passed, 1 one FAILED, 2 bad command line or folder,\n"
                   "3 none failed but some skipped (ZY_REQUIRE_BIG=1: a skip fails)\n",
               ZY_SCRATCH_DIR);
}

const CaseInfo* find_case(const char* name) {
  for (std::size_t i = 0; i < spancheck::kCaseCount; ++i)
    if (std::strcmp(spancheck::kCases[i].name, name) == 0) return &spancheck::kCases[i];
  return nullptr;
}

bool big_cases_required() {
  const char* value = std::getenv("ZY_REQUIRE_BIG");
  return value && std::strcmp(value, "1") == 0;
}

std::string megabytes(std::int64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
  return text;
}

// GB from 1 GB on, MB below.
std::string size_text(std::uint64_t bytes) {
  return bytes >= 1000ull * 1000 * 1000 ? gigabytes(bytes) : megabytes(static_cast<std::int64_t>(bytes));
}

void list_cases() {
  std::printf("%-20s %10s %10s %10s  %s\n", "case", "writes", "file", "memory", "proves");
  std::uint64_t disk = 0, file = 0, memory = 0;
  for (std::size_t i = 0; i < spancheck::kCaseCount; ++i) {
    const CaseInfo& c = spancheck::kCases[i];
    std::printf("%-20s %10s %10s %10s  %s\n", c.name, size_text(c.disk_bytes).c_str(),
                size_text(c.file_bytes).c_str(), size_text(c.memory_bytes).c_str(), c.proves);
    if (c.disk_bytes > disk) disk = c.disk_bytes;
    if (c.file_bytes > file) file = c.file_bytes;
    if (c.memory_bytes > memory) memory = c.memory_bytes;
  }
  // With the margins each case checks its free disk and memory against.
  disk += kDiskMargin;
  memory += spancheck::kBufferMargin;
  std::printf("whole run: %llu bytes free in the scratch folder (%s; %s where the file system keeps "
              "no holes), %llu bytes of memory (%s)\n",
              static_cast<unsigned long long>(disk), gigabytes(disk).c_str(),
              gigabytes(file + kDiskMargin).c_str(), static_cast<unsigned long long>(memory),
              gigabytes(memory).c_str());
}

// The library this run judges: the file whose code zy_strerror is.
void print_library() {
  const std::string library = zyhost::file_of_loaded_code(reinterpret_cast<const void*>(&zy_strerror));
  const std::string hash = library.empty() ? "" : zyhost::sha256_of_file(library);
  if (library.empty())
    std::printf("spancheck: library not known\n");
  else
    std::printf("spancheck: library %s, SHA-256 %s\n", library.c_str(),
                hash.empty() ? "not readable" : hash.c_str());
  std::fflush(stdout);
}

std::string costs(double seconds, std::int64_t disk, std::int64_t peak) {
  char text[128];
  std::snprintf(text, sizeof text, "%.2f s, %s on disk, peak %s", seconds,
                disk < 0 ? "n/a" : size_text(static_cast<std::uint64_t>(disk)).c_str(),
                peak < 0 ? "n/a" : megabytes(peak).c_str());
  return text;
}

Verdict run_case(const CaseInfo& c, const std::string& folder, bool free_check) {
  const std::string path = folder + "/spancheck.zy";
  // A file an interrupted run left is ours: it goes before the free space counts.
  zyhost::remove_file(path);
  spancheck::CaseRun run(path);
  const std::uint64_t needed = c.disk_bytes + kDiskMargin;
  const std::uint64_t free_bytes = zyhost::free_bytes(folder);
  double seconds = 0;
  std::int64_t disk = -1, peak = -1;
  if (free_check && free_bytes < needed) {
    run.skip("needs " + gigabytes(needed) + " free in " + folder + ", only " +
             gigabytes(free_bytes) + " free");
  } else {
    zyhost::restart_peak_memory();
    const auto start = std::chrono::steady_clock::now();
    c.run(run);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (int zyid : run.open_ids()) zy_close(zyid);
    peak = zyhost::peak_memory_bytes();
    disk = zyhost::allocated_bytes(path);
  }
  std::string removal;
  if (!zyhost::remove_file(path)) removal = "; its file " + path + " could not be removed";

  Verdict verdict = Verdict::ok;
  std::string text;
  if (run.failed()) {
    verdict = Verdict::failed;
    text = run.failure() + " (" + costs(seconds, disk, peak) + ")";
  } else if (!run.skip_reason().empty()) {
    verdict = big_cases_required() ? Verdict::failed : Verdict::skipped;
    text = run.skip_reason();
    if (verdict == Verdict::failed) text += " (ZY_REQUIRE_BIG=1: the large-data cases must run)";
  } else {
    text = costs(seconds, disk, peak);
  }
  const char* word = verdict == Verdict::ok ? "ok" : verdict == Verdict::failed ? "FAILED" : "skipped";
  std::printf("%-7s %s: %s%s\n", word, c.name, text.c_str(), removal.c_str());
  std::fflush(stdout);
  return verdict;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = ZY_SCRATCH_DIR;
  bool list = false, free_check = true;
  std::vector<const CaseInfo*> chosen;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-d") == 0 && i + 1 < argc) {
      folder = argv[++i];
    } else if (std::strcmp(argv[i], "--list") == 0) {
      list = true;
    } else if (std::strcmp(argv[i], "--no-free-check") == 0) {
      free_check = false;
    } else if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
      usage(stdout);
      return 0;
    } else if (const CaseInfo* c = find_case(argv[i])) {
      chosen.push_back(c);
    } else {
      std::fprintf(stderr, "spancheck: no case %s (spancheck --list names them)\n", argv[i]);
      usage(stderr);
      return 2;
    }
  }
  if (list) {
    list_cases();
    return 0;
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    std::fprintf(stderr, "spancheck: the scratch folder %s is not there (give another with -d)\n",
                 folder.c_str());
    return 2;
  }
  if (chosen.empty())
    for (std::size_t i = 0; i < spancheck::kCaseCount; ++i) chosen.push_back(&spancheck::kCases[i]);

  print_library();
  int ok = 0, failed = 0, skipped = 0;
  for (const CaseInfo* c : chosen) {
    switch (run_case(*c, folder, free_check)) {
      case Verdict::ok: ++ok; break;
      case Verdict::failed: ++failed; break;
      case Verdict::skipped: ++skipped; break;
    }
  }
  std::printf("spancheck: %d ok, %d FAILED, %d skipped\n", ok, failed, skipped);
  return failed ? 1 : skipped ? 3 : 0;
}
