#include "workloads.h"

#include "plan.h"
#include "support/scratch_needs.h"

namespace zybench {
namespace {

// The library's own transfers (liblib/transfer.h): fill values go out from a
// buffer of 4 MiB, one write per buffer.
constexpr std::uint64_t kFillTransfer = std::uint64_t(4) << 20;
// A header of a file with one or two variables: a few hundred bytes, written
// at the definitions' end and read back at open. Small beside the data; kept
// so that a file of no data (spanone) still costs a create, a write, a read
// and a removal, as the program's does.
constexpr std::uint64_t kHeaderBytes = 256;

std::string transfers(char kind, std::uint64_t size, std::uint64_t count) {
  return std::string(1, kind) + std::to_string(size) + "x" + std::to_string(count);
}

// One scratch file's life: created, written, reopened, read, removed.
void add_file(std::vector<std::string>& steps, const std::vector<std::string>& writes,
              const std::vector<std::string>& reads) {
  steps.push_back("create");
  steps.push_back(transfers('w', kHeaderBytes, 1));
  steps.insert(steps.end(), writes.begin(), writes.end());
  steps.push_back("open");
  steps.push_back(transfers('r', kHeaderBytes, 1));
  steps.insert(steps.end(), reads.begin(), reads.end());
  steps.push_back("remove");
}

// Fill written in kFillTransfer pieces, the last one shorter.
std::vector<std::string> fill(std::uint64_t bytes) {
  std::vector<std::string> w{transfers('w', kFillTransfer, bytes / kFillTransfer)};
  if (bytes % kFillTransfer) w.push_back(transfers('w', bytes % kFillTransfer, 1));
  return w;
}

}  // namespace

std::vector<Workload> workloads() {
  const std::string one_value = transfers('w', 1, 1), read_one = transfers('r', 1, 1);
  std::vector<Workload> all;

  // spanone, per format: one value at the end of a 2**32-byte variable, fill off.
  Workload one{"spanone", "spanone.zy", {}, false, zytest::kSpanoneScratchBytes};
  for (int format = 1; format <= 2; ++format) add_file(one.baseline_steps, {one_value}, {read_one});
  all.push_back(one);

  // spanmix, per format: the same single value; 2048 rows of 2,097,153 bytes
  // with fill off; a 16-bit variable of 2**32 + 2048 bytes filled at the
  // definitions' end, then one value written and two read.
  Workload mix{"spanmix", "spanmix.zy", {}, true, zytest::kSpanmixScratchBytes};
  const std::uint64_t short_var_bytes = 1024ull * 2097153ull * 2ull;
  for (int format = 1; format <= 2; ++format) {
    add_file(mix.baseline_steps, {one_value}, {read_one});
    add_file(mix.baseline_steps, {transfers('w', 2097153, 2048)}, {read_one});
    std::vector<std::string> w = fill(short_var_bytes);
    w.push_back(transfers('w', 2, 1));
    add_file(mix.baseline_steps, w, {transfers('r', 2, 2)});
  }
  all.push_back(mix);

  // spanslow: 4104 slabs of 1023 x 1023 bytes written then read, fill off,
  // and the two bytes of "x" each way.
  Workload slow{"spanslow", "spanslow.zy", {}, true, zytest::kSpanslowScratchBytes};
  add_file(slow.baseline_steps, {transfers('w', 1046529, 4104), transfers('w', 2, 1)},
           {transfers('r', 1046529, 4104), transfers('r', 2, 1)});
  all.push_back(slow);
  return all;
}

std::uint64_t plan_bytes(const std::vector<std::string>& steps) {
  std::uint64_t total = 0;
  for (const std::string& text : steps) {
    Step s{};
    std::string error;
    if (parse_step(text, &s, &error)) total += s.size * s.count;
  }
  return total;
}

}  // namespace zybench
