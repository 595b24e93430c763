// Untouched memory as spancheck's refusal cases hand it to the library: a
// buffer of a gigabyte that reads as zero everywhere, keeps what is
// written to it, and takes memory only where it is written: reading every
// page of it leaves the process's peak memory where it was.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "host/memory.h"
#include "host/untouched_memory.h"

namespace {

constexpr std::size_t kBytes = std::size_t(1) << 30;
constexpr std::size_t kPage = 4096;
// Far less than the buffer, far more than the pages a test reads beside it.
constexpr std::int64_t kGrowthAllowed = std::int64_t(64) << 20;

TEST(UntouchedMemory, ReadsAsZeroKeepsWritesAndTakesNoMemoryWhereOnlyRead) {
  zyhost::restart_peak_memory();
  const std::int64_t peak_before = zyhost::peak_memory_bytes();
  auto* at = static_cast<volatile unsigned char*>(zyhost::map_untouched(kBytes));
  ASSERT_NE(at, nullptr) << "the system refused " << kBytes << " bytes of address space";
  unsigned sum = 0;
  for (std::size_t i = 0; i < kBytes; i += kPage) sum += at[i];
  EXPECT_EQ(sum, 0u) << "a page read as other than zero";
  EXPECT_EQ(at[kBytes - 1], 0);
  at[kBytes - 1] = 77;
  EXPECT_EQ(at[kBytes - 1], 77);
  EXPECT_EQ(at[kBytes - 2], 0);
  const std::int64_t peak_after = zyhost::peak_memory_bytes();
  zyhost::unmap_untouched(const_cast<unsigned char*>(at), kBytes);
  ASSERT_GE(peak_before, 0) << "the peak memory is unknown here";
  EXPECT_LT(peak_after - peak_before, kGrowthAllowed)
      << "peak " << peak_before << " bytes before reading every page, " << peak_after << " after";
}

}  // namespace
