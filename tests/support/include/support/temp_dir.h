// The one temporary-folder type of the tests: a fresh folder, removed with
// everything in it when the object goes.
#ifndef ZY_TESTS_SUPPORT_TEMP_DIR_H
#define ZY_TESTS_SUPPORT_TEMP_DIR_H

#include <string>
#include <vector>

namespace zytest {

// Where tests that need only small files keep them: $ZY_TEST_TMPDIR when
// set, else a memory file system where there is one (natively /dev/shm,
// under Wine the same folder through drive Z:), else the working directory.
// On a shared host other runs write gigabytes to the disks: a small write
// there, and above all the writeback that a close after a truncation
// starts, can wait minutes behind them. Cases that need a disk's own
// behaviour (sparse files, its size limit) or gigabytes give a parent.
const std::string& small_files_folder();

class TempDir {
 public:
  // Named after the running test, so that a death test's child (which on
  // Windows runs the test again from its start) makes and removes the same
  // folder. Whatever an earlier run left there is removed first. Parent
  // empty: small_files_folder() as the runtime writes it (backslashes on
  // Windows), the name tagged with the working directory, since the
  // folder is shared by the test runs of every build tree. The running
  // test's name comes from the test framework: NamedAfterTest's constructor,
  // which asks it, is in the GoogleTest layer (zytest_support), not here.
  struct NamedAfterTest {
    NamedAfterTest();
    std::string test;  // "Suite.Case", exactly as the framework names it
  };

  // A folder of a name of its own (unique across processes running side by
  // side) under parent; parent empty: small_files_folder().
  explicit TempDir(const std::string& parent = std::string());
  // The same in the working directory, on the build tree's disk: for the
  // cases that need a disk's own limits or room for gigabytes.
  struct OnDisk {};
  explicit TempDir(OnDisk);
  TempDir(const NamedAfterTest& named, const std::string& parent = std::string());
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Written in the style of parent: with backslashes if parent has them.
  const std::string& dir() const { return dir_; }
  std::string path(const std::string& relative) const { return dir_ + "/" + relative; }

  // Creates <dir>/<relative> (and the folders above it): a file of one byte,
  // or a folder; returns its path in the style of dir().
  std::string make_file(const std::string& relative) const;
  std::string make_dir(const std::string& relative) const;

  // Names of what the folder holds now.
  std::vector<std::string> entries() const;

 private:
  std::string dir_;
};

}  // namespace zytest

#endif
