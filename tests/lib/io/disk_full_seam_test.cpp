// The disk-full cases with the room taken away inside the library's system
// calls, on both builds: past kRoomForFile bytes a write or a size change
// fails with each of the platform's "no room" errors, which the library must
// return as ENOSPC and never as success. On Windows this is the Windows
// platform layer's error mapping at work.
#include <gtest/gtest.h>

#include <cerrno>
#include <tuple>

#include "disk_full_cases.h"
#include "common/io_watch.h"
#include "support/row_name.h"
#include "support/temp_dir.h"
#include "zyntra.h"

namespace zytest {
namespace {

class DiskFullSeam : public ::testing::TestWithParam<std::tuple<FullCase, NoRoomError>> {};

TEST_P(DiskFullSeam, RefusedStepReturnsNoSpace) {
  const FullCase& c = std::get<0>(GetParam());
  const NoRoomError& no_room = std::get<1>(GetParam());
  TempDir tmp;
  IoRules rules;
  rules.record = false;
  rules.limit = kRoomForFile;
  rules.limit_error = no_room.code;
  int status, id = -1;
  {
    IoWatch watch(rules);
    status = c.body(tmp.path("full.zy"), &id);
  }
  zy_close(id);
  EXPECT_EQ(ENOSPC, status) << zy_strerror(status);
}

INSTANTIATE_TEST_SUITE_P(Writes, DiskFullSeam,
                         ::testing::Combine(::testing::ValuesIn(full_cases()),
                                            ::testing::ValuesIn(no_room_errors())),
                         RowPairName());

}  // namespace
}  // namespace zytest
