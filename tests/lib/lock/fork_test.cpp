// A child made by fork inherits the parent's handles, and with them the
// open file that holds the parent's writer lock; it is not the parent. Its
// own create or open of the parent's file is refused as another process's,
// and the handles it inherited write nothing: the parent keeps its lock,
// its file and every other writer out. A child that leaves what it
// inherited alone keeps no lock once the parent has closed the file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/zy_test_util.h"
#include "common/writer_lock.h"
#include "support/files.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

// What the child saw: its own call, then a write and the close through the
// handle it inherited.
struct ChildSaw {
  int own_call = 1, inherited_write = 1, inherited_close = 1;
};

// Runs the child to its end; the pipe carries its statuses back.
ChildSaw run_child(const std::string& path, const WriterCall& c, int inherited) {
  ChildSaw saw;
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return saw;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    ChildSaw mine;
    int id = -1;
    mine.own_call = start_writer(c, path, &id);
    const std::size_t at[2] = {0, 0};
    const signed char v = 77;
    mine.inherited_write = zy_put_var1_schar(inherited, 0, at, &v);
    mine.inherited_close = zy_close(inherited);
    const bool sent = write(fds[1], &mine, sizeof mine) == static_cast<ssize_t>(sizeof mine);
    _exit(sent ? 0 : 1);
  }
  close(fds[1]);
  EXPECT_GT(pid, 0) << "fork failed";
  if (pid > 0) {
    EXPECT_EQ(static_cast<ssize_t>(sizeof saw), read(fds[0], &saw, sizeof saw))
        << "the child ended";
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  close(fds[0]);
  return saw;
}

class ForkedChild : public ::testing::TestWithParam<WriterCall> {};

TEST_P(ForkedChild, NeverTakesTheParentsLockOrFile) {
  const WriterCall c = GetParam();
  TempDir tmp;
  const std::string path = tmp.path("parent.zy");
  int parent;
  ASSERT_ZY(make_file(path, 2, &parent));
  const std::vector<unsigned char> before = read_bytes(path);
  const ChildSaw saw = run_child(path, c, parent);
  EXPECT_EQ(ZY_ELOCKED, saw.own_call) << "the parent is another process";
  EXPECT_EQ(ZY_ELOCKED, saw.inherited_write) << "an inherited handle is the parent's";
  EXPECT_EQ(ZY_OK, saw.inherited_close);
  EXPECT_EQ(before, read_bytes(path)) << "the child changed nothing";
  EXPECT_EQ(line("open-write", ZY_ELOCKED) + line("create", ZY_ELOCKED),
            second_process(path, {"open-write", "create"}))
      << "the parent still keeps every other writer out";
  const std::size_t at[2] = {2, 3};
  const signed char v = 9;
  ASSERT_ZY(zy_put_var1_schar(parent, 0, at, &v));
  ASSERT_ZY(zy_close(parent));
  int id;
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  EXPECT_EQ(1, last_of_record(id, 1));
  EXPECT_EQ(9, last_of_record(id, 2));
  ASSERT_ZY(zy_close(id));
}

// A helper child that never calls the library and waits, still holding
// the open file it inherited, until the pipe it reads from closes.
pid_t fork_idle_child(int* release) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[1]);
    char byte;
    while (read(fds[0], &byte, 1) > 0) {
    }
    _exit(0);
  }
  close(fds[0]);
  *release = fds[1];
  return pid;
}

TEST_P(ForkedChild, ThatLeavesItsHandlesAloneKeepsNoLockAfterTheParentCloses) {
  const WriterCall c = GetParam();
  TempDir tmp;
  const std::string path = tmp.path("parent.zy");
  int parent;
  ASSERT_ZY(make_file(path, 2, &parent));
  int release = -1;
  const pid_t child = fork_idle_child(&release);
  ASSERT_GT(child, 0) << "fork failed";
  EXPECT_EQ(ZY_OK, zy_close(parent));
  EXPECT_EQ(line("open-write", ZY_OK) + line("create", ZY_OK),
            second_process(path, {"open-write", "create"}))
      << "another process may write once the parent has closed";
  int again = -1;
  EXPECT_EQ(ZY_OK, start_writer(c, path, &again)) << "and so may the parent";
  if (again >= 0) {
    EXPECT_EQ(ZY_OK, zy_close(again));
  }
  close(release);
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

INSTANTIATE_TEST_SUITE_P(WriterCalls, ForkedChild, ::testing::ValuesIn(writer_calls()), RowName());

}  // namespace
}  // namespace zytest
