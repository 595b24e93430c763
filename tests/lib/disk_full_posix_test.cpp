// A write that the system refuses (here: past the file size limit, as when
// the disk is full) is returned as an error status, never as success. Each
// case runs in a child whose RLIMIT_FSIZE is lowered with SIGXFSZ ignored,
// so the refused write fails with EFBIG instead of ending the process.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/disk.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "zy_test_util.h"

namespace zytest {
namespace {

constexpr rlim_t kLimit = 64 * 1024;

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

struct FullCase {
  const char* what;
  // Does everything up to the refused step; returns the status of that step
  // (ZY_OK from a step that should have failed is the fault being caught).
  std::function<int(const std::string& path)> body;
};

std::ostream& operator<<(std::ostream& os, const FullCase& c) { return os << c.what; }

int define_fixed(const std::string& path, int fill, std::size_t bytes, int* id, int* var) {
  int dim;
  if (int s = zy_create(path.c_str(), 0, id)) return s;
  if (int s = zy_set_fill(*id, fill, nullptr)) return s;
  if (int s = zy_def_dim(*id, "n", bytes, &dim)) return s;
  return zy_def_var(*id, "v", ZY_TYPE_BYTE, 1, &dim, var);
}

int define_records(const std::string& path, int fill, std::size_t per_record, int* id, int* a,
                   int* b) {
  int dims[2];
  if (int s = zy_create(path.c_str(), ZY_MODE_64BIT_OFFSET, id)) return s;
  if (int s = zy_set_fill(*id, fill, nullptr)) return s;
  if (int s = zy_def_dim(*id, "rec", ZY_UNLIMITED, &dims[0])) return s;
  if (int s = zy_def_dim(*id, "n", per_record, &dims[1])) return s;
  if (int s = zy_def_var(*id, "a", ZY_TYPE_BYTE, 2, dims, a)) return s;
  if (int s = zy_def_var(*id, "b", ZY_TYPE_BYTE, 2, dims, b)) return s;
  return zy_enddef(*id);
}

const FullCase kCases[] = {
    {"enddef filling a variable past the limit",
     [](const std::string& path) {
       int id, var;
       if (int s = define_fixed(path, ZY_FILL_ON, 1 << 20, &id, &var)) return s + 1000;
       return zy_enddef(id);
     }},
    {"enddef sizing the file past the limit with fill off",
     [](const std::string& path) {
       int id, var;
       if (int s = define_fixed(path, ZY_FILL_OFF, 1 << 20, &id, &var)) return s + 1000;
       return zy_enddef(id);
     }},
    {"close in define mode past the limit",
     [](const std::string& path) {
       int id, var;
       if (int s = define_fixed(path, ZY_FILL_OFF, 1 << 20, &id, &var)) return s + 1000;
       return zy_close(id);
     }},
    {"block write crossing the limit",
     [](const std::string& path) {
       int id, a, b;
       if (int s = define_records(path, ZY_FILL_OFF, 16384, &id, &a, &b)) return s + 1000;
       std::vector<signed char> vals(8 * 16384, 5);
       const std::size_t start[2] = {0, 0}, count[2] = {8, 16384};
       return zy_put_vara_schar(id, a, start, count, vals.data());
     }},
    {"single value past the limit",
     [](const std::string& path) {
       int id, a, b;
       if (int s = define_records(path, ZY_FILL_OFF, 1024, &id, &a, &b)) return s + 1000;
       const std::size_t at[2] = {100, 3};
       const signed char v = 1;
       return zy_put_var1_schar(id, b, at, &v);
     }},
    {"fill of skipped records past the limit",
     [](const std::string& path) {
       int id, a, b;
       if (int s = define_records(path, ZY_FILL_ON, 1024, &id, &a, &b)) return s + 1000;
       const std::size_t at[2] = {40, 0};
       const signed char v = 1;
       return zy_put_var1_schar(id, a, at, &v);
     }},
    {"write adding a record that ends past the limit, fill off",
     [](const std::string& path) {
       int id, a, b;
       if (int s = define_records(path, ZY_FILL_OFF, 1024, &id, &a, &b)) return s + 1000;
       // Record 31 of "a" ends inside the limit; the record's "b" part does
       // not, and the file grows over the whole record before the write.
       const std::size_t at[2] = {31, 1023};
       const signed char v = 1;
       return zy_put_var1_schar(id, a, at, &v);
     }},
};

class DiskFull : public ::testing::TestWithParam<FullCase> {};

TEST_P(DiskFull, RefusedWriteIsReportedAsTheSystemsError) {
  TempDir tmp;
  const std::string path = tmp.path("full.zy");
  std::string trouble;
  const int status = run_limited([&] { return GetParam().body(path); }, &trouble);
  ASSERT_EQ("", trouble);
  EXPECT_EQ(EFBIG, status) << zy_strerror(status);
  EXPECT_STREQ(std::strerror(EFBIG), zy_strerror(status));
}

INSTANTIATE_TEST_SUITE_P(Table, DiskFull, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace zytest
