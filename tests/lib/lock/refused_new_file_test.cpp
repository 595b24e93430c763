// A create refused after it made a new file (here by a file system without
// locks) removes that file again: the name is free as before, so a later
// create that must not replace anything still succeeds. An existing file is
// never removed (lockless_test.cpp: it stays as it was), nor is the new
// file once another program holds it, nor a file another program has put
// on the name meanwhile.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <tuple>
#include <vector>

#include "common/zy_test_util.h"
#include "lockless.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "syscall_hooks.h"
#include "common/taken_meanwhile.h"

namespace zytest {
namespace {

// "<row>_Overwrite", "<row>_NoClobber": a row of the table and a create's mode.
struct RowAndCreateModeName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<std::tuple<Row, int>>& p) const {
    return std::string(std::get<0>(p.param).name) +
           (std::get<1>(p.param) == ZY_MODE_NOCLOBBER ? "_NoClobber" : "_Overwrite");
  }
};

class RefusedNewFile : public ::testing::TestWithParam<std::tuple<NoLockError, int>> {};

TEST_P(RefusedNewFile, IsRemovedAgain) {
  const NoLockError error = std::get<0>(GetParam());
  const int mode = std::get<1>(GetParam());
  TempDir tmp;
  const std::string path = tmp.path("new.zy");
  make_locks_fail(error.code);
  int id = -1;
  EXPECT_EQ(ENOLCK, zy_create(path.c_str(), mode, &id));
  zy_test_reset_syscalls();
  EXPECT_FALSE(path_exists(path)) << "the refused create left its file";
  EXPECT_TRUE(tmp.entries().empty());
  ASSERT_ZY(zy_create(path.c_str(), ZY_MODE_NOCLOBBER, &id));
  ASSERT_ZY(zy_close(id));
}

INSTANTIATE_TEST_SUITE_P(LockErrorAndMode, RefusedNewFile,
                         ::testing::Combine(::testing::ValuesIn(no_lock_errors()),
                                            ::testing::Values(ZY_MODE_OVERWRITE,
                                                              ZY_MODE_NOCLOBBER)),
                         RowAndCreateModeName());

struct Move {
  const char* name;
  Meanwhile move;
  int refused_with;
};

void PrintTo(const Move& m, std::ostream* os) { *os << m.name; }

const Move kMoves[] = {
    {"SharedLockOfAnotherProgram", Meanwhile::shared_lock, ZY_EREADLOCK},
    {"ExclusiveLockOfAnotherProgram", Meanwhile::exclusive_lock, ZY_ELOCKED},
    {"AnotherFileOnTheName", Meanwhile::other_file, ENOLCK},
};

class NewNameTakenMeanwhile : public ::testing::TestWithParam<std::tuple<Move, int>> {};

// Between the create's making of the file and its lock, another program
// takes the new file (or the name): the refused create leaves it alone.
TEST_P(NewNameTakenMeanwhile, TheOtherProgramsFileStays) {
  const Move m = std::get<0>(GetParam());
  const int mode = std::get<1>(GetParam());
  TempDir tmp;
  const std::string path = tmp.path("new.zy");
  const std::vector<unsigned char> others = {'o', 't', 'h', 'e', 'r'};
  arm_meanwhile(m.move, path, others);
  int id = -1;
  EXPECT_EQ(m.refused_with, zy_create(path.c_str(), mode, &id));
  ASSERT_TRUE(path_exists(path)) << "the other program's file was removed under it";
  if (m.move == Meanwhile::other_file) {
    EXPECT_EQ(others, read_bytes(path)) << "the other program's own file";
  } else {
    EXPECT_TRUE(read_bytes(path).empty()) << "the new file the other program holds, untouched";
  }
  end_meanwhile();
  EXPECT_TRUE(path_exists(path))
      << "nor marked for deletion: the file stays once the other program lets go";
}

INSTANTIATE_TEST_SUITE_P(Moves, NewNameTakenMeanwhile,
                         ::testing::Combine(::testing::ValuesIn(kMoves),
                                            ::testing::Values(ZY_MODE_OVERWRITE,
                                                              ZY_MODE_NOCLOBBER)),
                         RowAndCreateModeName());

}  // namespace
}  // namespace zytest
