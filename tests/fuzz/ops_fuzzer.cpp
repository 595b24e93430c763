// libFuzzer target: the input bytes are the decisions of the model test's
// generator (tests/lib/model), so each input is a call sequence over small
// random files, every status and value checked against the model. A
// disagreement prints the calls that led to it and aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_scratch.h"
#include "model/choice_source.h"
#include "model/model_case.h"

namespace {

// Longer inputs end at this many calls, so that one run stays short.
constexpr std::size_t kMaxCalls = 400;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zymodel::ByteChoices in(data, size);
  const zymodel::CaseResult result = zymodel::run_case(in, fuzz_scratch_dir(), kMaxCalls);
  if (!result.failure.empty()) {
    std::fprintf(stderr, "zy_ops_fuzzer: %s", result.failure.c_str());
    std::abort();
  }
  return 0;
}
