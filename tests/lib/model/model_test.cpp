// The library against a plain model of its files: seeded random call
// sequences over random small files, every status and every value read
// compared with what the model beside this file says.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/choice_source.h"
#include "model/model_case.h"
#include "support/platform.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

// A budget of a few seconds on each build: a case takes about 1.5 ms
// natively and 20 ms under Wine, whose file calls are slower.
constexpr std::uint64_t kDefaultFirstSeed = 1;
const std::uint64_t kDefaultCases = file_calls_are_slow() ? 200 : 1500;
constexpr std::size_t kCallsPerCase = 150;

std::uint64_t from_env(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

TEST(LibraryModel, RandomCallSequencesAgreeWithTheModel) {
  const std::uint64_t first = from_env("ZY_MODEL_SEED", kDefaultFirstSeed);
  const std::uint64_t cases = from_env("ZY_MODEL_CASES", kDefaultCases);
  TempDir tmp;
  std::size_t calls = 0;
  for (std::uint64_t seed = first; seed < first + cases; ++seed) {
    zymodel::SeededChoices in(seed);
    const zymodel::CaseResult result = zymodel::run_case(in, tmp.dir(), kCallsPerCase);
    calls += result.calls;
    if (!result.failure.empty())
      FAIL() << "seed " << seed << ": " << result.failure << "replay: ZY_MODEL_SEED=" << seed
             << " ZY_MODEL_CASES=1 ctest --preset " << test_preset()
             << " -R '^lib\\.LibraryModel\\.' --output-on-failure";
  }
  std::printf("%llu cases from seed %llu: %zu calls agreed with the model\n",
              static_cast<unsigned long long>(cases), static_cast<unsigned long long>(first),
              calls);
}

}  // namespace
}  // namespace zytest
