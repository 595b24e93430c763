// The library on a really full disk: a 64 MiB tmpfs filled with a ballast
// file up to kRoomForFile bytes, natively and under Wine (where the host's
// ENOSPC reaches the Windows platform layer as a Windows error first). Each
// case that writes more data than that room must fail with ENOSPC; the
// cases that only set a file's size succeed there, since the file system
// holds sparse files.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "disk_full_cases.h"
#include "support/disk.h"
#include "support/row_name.h"
#include "support/tmpfs_scratch.h"
#include "zyntra.h"

namespace zytest {
namespace {

// Fills dir's file system with one file until only `room` bytes are free.
bool leave_room(const std::string& dir, std::uint64_t room) {
  const std::uint64_t free_now = zytest::free_bytes(dir);
  if (free_now <= room) return free_now == room;
  std::FILE* ballast = std::fopen((dir + "/ballast").c_str(), "wb");
  if (ballast == nullptr) return false;
  const std::vector<char> block(1 << 16, 1);
  std::uint64_t left = free_now - room;
  while (left > 0) {
    const std::size_t n = left < block.size() ? static_cast<std::size_t>(left) : block.size();
    if (std::fwrite(block.data(), 1, n, ballast) != n) break;
    left -= n;
  }
  return std::fclose(ballast) == 0 && left == 0;
}

class DiskFullTmpfs : public ::testing::TestWithParam<FullCase> {};

TEST_P(DiskFullTmpfs, WritingPastTheRoomReturnsNoSpace) {
  zytest::TmpfsScratch tmpfs;
  if (!tmpfs.unavailable().empty()) GTEST_SKIP() << tmpfs.unavailable();
  ASSERT_TRUE(leave_room(tmpfs.dir(), kRoomForFile))
      << zytest::free_bytes(tmpfs.dir()) << " bytes free in " << tmpfs.dir();
  int id = -1;
  const int status = GetParam().body(tmpfs.dir() + "/full.zy", &id);
  zy_close(id);
  EXPECT_EQ(ENOSPC, status) << zy_strerror(status);
}

INSTANTIATE_TEST_SUITE_P(Writes, DiskFullTmpfs, ::testing::ValuesIn(full_cases_writing_data()),
                         RowName());

}  // namespace
}  // namespace zytest
