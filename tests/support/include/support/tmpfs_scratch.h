// The scratch of the real-full-disk tests: a tmpfs of kTmpfsBytes on a
// folder of the build tree (ZY_TMPFS_DIR), which the ctest fixture entries
// mount before those tests and unmount after them (tmpfs_scratch.sh), also
// when a test crashed. While a TmpfsScratch lives the file system is empty
// at its start and emptied again at its end, whichever way the test leaves.
#ifndef ZY_TESTS_SUPPORT_TMPFS_SCRATCH_H
#define ZY_TESTS_SUPPORT_TMPFS_SCRATCH_H

#include <cstdint>
#include <string>

namespace zytest {

constexpr std::uint64_t kTmpfsBytes = std::uint64_t(64) << 20;

class TmpfsScratch {
 public:
  TmpfsScratch();
  ~TmpfsScratch();
  TmpfsScratch(const TmpfsScratch&) = delete;
  TmpfsScratch& operator=(const TmpfsScratch&) = delete;

  // Empty when the tmpfs is mounted and empty; else why not (a skip reason).
  const std::string& unavailable() const { return unavailable_; }

  // The mount point as this process names it: under Wine "d:", since the
  // tests run in the prefix whose d: is the tmpfs (ZY_WINE_DRIVE_D).
  const std::string& dir() const { return dir_; }

  // Where the test programs' "d:/temp" lies on it, made ready: natively the
  // programs run with dir() as their working directory, under Wine d: is
  // the tmpfs itself.
  std::string program_scratch() const;

 private:
  void empty() const;

  std::string dir_;
  std::string unavailable_;
};

}  // namespace zytest

#endif
