// zybench_baseline: does the plain sequential transfers that a test program's
// work amounts to, on one scratch file, so that the benchmark can time the
// disk's own speed in the same folder and the same run.
//
//   zybench_baseline <file> <step>...     (steps: see plan.h)
//
// Prints one line with the bytes written and read; exit status 0 on success,
// 1 on a failed transfer (the file is removed even then), 2 on bad usage.
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "plan.h"
#include "seq_file.h"

namespace {

using zybench::SeqFile;
using zybench::Step;
using zybench::StepKind;

int fail(const std::string& message, SeqFile& file, const std::string& path) {
  std::fprintf(stderr, "zybench_baseline: %s\n", message.c_str());
  file.close();
  zybench::remove_file(path);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: zybench_baseline <file> <step>...\n");
    return 2;
  }
  const std::string path = argv[1];
  std::vector<Step> steps;
  std::uint64_t largest = 1;
  for (int i = 2; i < argc; ++i) {
    Step s{};
    std::string error;
    if (!zybench::parse_step(argv[i], &s, &error)) {
      std::fprintf(stderr, "zybench_baseline: %s\n", error.c_str());
      return 2;
    }
    if (s.size > largest) largest = s.size;
    steps.push_back(s);
  }

  // Bytes that are not all alike, the same pattern the byte test writes.
  std::vector<char> buf(static_cast<std::size_t>(largest));
  for (std::size_t j = 0; j < buf.size(); ++j) buf[j] = static_cast<char>(9 * j + 99);

  SeqFile file;
  std::uint64_t written = 0, read = 0;
  for (const Step& s : steps) {
    std::string error;
    switch (s.kind) {
      case StepKind::create: error = file.create(path); break;
      case StepKind::open: error = file.close(); if (error.empty()) error = file.open_read(path); break;
      case StepKind::remove:
        error = file.close();
        if (error.empty()) error = zybench::remove_file(path);
        break;
      case StepKind::write:
      case StepKind::read:
        if (!file.is_open()) { error = "transfer with no file open"; break; }
        for (std::uint64_t n = 0; n < s.count && error.empty(); ++n) {
          const std::size_t size = static_cast<std::size_t>(s.size);
          if (s.kind == StepKind::write) {
            error = file.write(buf.data(), size);
            written += s.size;
          } else {
            error = file.read(buf.data(), size);
            read += s.size;
          }
        }
        break;
    }
    if (!error.empty()) return fail(error, file, path);
  }
  const std::string error = file.close();
  if (!error.empty()) return fail(error, file, path);
  std::printf("wrote %" PRIu64 " bytes, read %" PRIu64 " bytes\n", written, read);
  return 0;
}
