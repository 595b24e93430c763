// Free space as the tests and the programs beside them ask it: of the
// folder named, or unknown (0) when there is no such folder, so that a
// check never takes the figure of a folder above it (on Windows the
// runtime's std::filesystem::space asks the folder above a name, which
// under Wine can be another file system).
#include <gtest/gtest.h>

#include <string>

#include "host/disk.h"
#include "support/temp_dir.h"

namespace {

TEST(FreeBytes, OfTheFolderNamedOrUnknown) {
  const zytest::TempDir dir;
  EXPECT_GT(zyhost::free_bytes(dir.dir()), 0u) << dir.dir();
  EXPECT_EQ(zyhost::free_bytes(dir.path("missing")), 0u) << dir.path("missing");
  EXPECT_EQ(zyhost::free_bytes(dir.path("missing/below")), 0u) << dir.path("missing/below");
}

}  // namespace
