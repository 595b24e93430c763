// Where the tests' temporary folders go: those of small files on the memory
// file system, so that a disk that other runs fill never holds them up; the
// ones made OnDisk in the working directory, for the cases that need a
// disk's own limits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string forward(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

bool lies_in(const std::string& dir, const std::string& folder) {
  return forward(dir).rfind(forward(folder) + "/", 0) == 0;
}

TEST(TempDirPlace, SmallFilesGoToTheMemoryFileSystemWhereThereIsOne) {
  const char* chosen = std::getenv("ZY_TEST_TMPDIR");
  if (chosen && *chosen) {
    EXPECT_EQ(zytest::small_files_folder(), chosen);
  } else if (fs::is_directory(ZY_MEMORY_FS)) {
    EXPECT_EQ(zytest::small_files_folder(), ZY_MEMORY_FS);
  } else {
    GTEST_SKIP() << "no memory file system at " << ZY_MEMORY_FS;
  }
  const zytest::TempDir own;
  EXPECT_TRUE(lies_in(own.dir(), zytest::small_files_folder())) << own.dir();
  const zytest::TempDir named{zytest::TempDir::NamedAfterTest()};
  EXPECT_TRUE(lies_in(named.dir(), zytest::small_files_folder())) << named.dir();
  EXPECT_TRUE(fs::is_directory(own.dir()));
  EXPECT_TRUE(fs::is_directory(named.dir()));
}

TEST(TempDirPlace, OnDiskIsInTheWorkingDirectory) {
  const zytest::TempDir on_disk{zytest::TempDir::OnDisk()};
  EXPECT_TRUE(lies_in(on_disk.dir(), fs::current_path().generic_string())) << on_disk.dir();
  EXPECT_TRUE(fs::is_directory(on_disk.dir()));
}

}  // namespace
