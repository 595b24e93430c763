// A write that the system refuses (here: past the file size limit, as when
// the disk is full) is returned as an error status, never as success. Each
// case runs in a child whose RLIMIT_FSIZE is lowered with SIGXFSZ ignored,
// so the refused write fails with EFBIG instead of ending the process.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/zy_test_util.h"
#include "disk_full_cases.h"
#include "support/disk.h"
#include "support/files.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

constexpr rlim_t kLimit = kRoomForFile;

// Runs body in a child limited to kLimit bytes a file; returns what body
// returned, or a message about how the child ended.
int run_limited(const std::function<int()>& body, std::string* trouble) {
  int fds[2];
  if (pipe(fds) != 0) {
    *trouble = "pipe failed";
    return 0;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim = {kLimit, kLimit};
    setrlimit(RLIMIT_FSIZE, &lim);
    const int status = body();
    (void)!write(fds[1], &status, sizeof status);
    _exit(0);
  }
  close(fds[1]);
  int status = 0;
  const ssize_t got = read(fds[0], &status, sizeof status);
  close(fds[0]);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  if (got != sizeof status)
    *trouble = WIFSIGNALED(wstatus) ? "child killed by signal " + std::to_string(WTERMSIG(wstatus))
                                    : "child ended without a status";
  return status;
}

class DiskFull : public ::testing::TestWithParam<FullCase> {};

TEST_P(DiskFull, RefusedWriteIsReportedAsTheSystemsError) {
  TempDir tmp;
  const std::string path = tmp.path("full.zy");
  std::string trouble;
  const int status = run_limited(
      [&] {
        int id = -1;
        return GetParam().body(path, &id);
      },
      &trouble);
  ASSERT_EQ("", trouble);
  EXPECT_EQ(EFBIG, status) << zy_strerror(status);
  EXPECT_STREQ(std::strerror(EFBIG), zy_strerror(status));
}

INSTANTIATE_TEST_SUITE_P(Writes, DiskFull, ::testing::ValuesIn(full_cases()), RowName());

}  // namespace
}  // namespace zytest
