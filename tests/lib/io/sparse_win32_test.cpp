// A file the library creates on Windows is marked sparse, so that writing
// far past its data costs no disk space for the gap; a file system that
// refuses the request changes nothing else. Only a file whose writer lock
// the create holds is marked: a create refused for another program's lock
// marks nothing, the other's file as little as a new one it took meanwhile.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "common/zy_test_util.h"
#include "common/header_builder.h"
#include "common/bystander_lock.h"
#include "common/writer_lock.h"
#include "common/taken_meanwhile.h"
#include "support/files.h"
#include "support/row_name.h"
#include "support/temp_dir.h"
#include "syscall_hooks.h"

namespace zytest {
namespace {

struct SparseRequests {
  int made = 0;
  bool refuse = false;
};
SparseRequests g_requests;

BOOL WINAPI watched_ioctl(HANDLE file, DWORD code, LPVOID in, DWORD in_size, LPVOID out,
                          DWORD out_size, LPDWORD returned, LPOVERLAPPED ov) {
  if (code == FSCTL_SET_SPARSE) {
    ++g_requests.made;
    if (g_requests.refuse) {
      SetLastError(ERROR_INVALID_FUNCTION);  // what a file system without sparse files says
      return FALSE;
    }
  }
  return DeviceIoControl(file, code, in, in_size, out, out_size, returned, ov);
}

class Sparse : public ::testing::Test {
 protected:
  void SetUp() override {
    g_requests = SparseRequests();
    ASSERT_EQ(ZY_OK, zy_test_set_syscall("DeviceIoControl",
                                         reinterpret_cast<zy_test_syscall>(&watched_ioctl)));
  }
  void TearDown() override { zy_test_reset_syscalls(); }

  // A file with a value at the far end of a 64 MiB variable, closed,
  // reopened and read back; returns the file's bytes.
  std::vector<unsigned char> write_far_value(const std::string& path) {
    int id, dims[2], var;
    EXPECT_EQ(ZY_OK, zy_create(path.c_str(), ZY_MODE_64BIT_OFFSET, &id));
    EXPECT_EQ(ZY_OK, zy_set_fill(id, ZY_FILL_OFF, nullptr));
    EXPECT_EQ(ZY_OK, zy_def_dim(id, "r", 64, &dims[0]));
    EXPECT_EQ(ZY_OK, zy_def_dim(id, "c", 1 << 20, &dims[1]));
    EXPECT_EQ(ZY_OK, zy_def_var(id, "v", ZY_TYPE_BYTE, 2, dims, &var));
    EXPECT_EQ(ZY_OK, zy_enddef(id));
    const std::size_t at[2] = {63, (1 << 20) - 1};
    const signed char value = 99;
    EXPECT_EQ(ZY_OK, zy_put_var1_schar(id, var, at, &value));
    EXPECT_EQ(ZY_OK, zy_close(id));
    signed char back = 0;
    EXPECT_EQ(ZY_OK, zy_open(path.c_str(), ZY_MODE_READONLY, &id));
    EXPECT_EQ(ZY_OK, zy_get_var1_schar(id, var, at, &back));
    EXPECT_EQ(ZY_OK, zy_close(id));
    EXPECT_EQ(value, back);
    return read_bytes(path);
  }
};

TEST_F(Sparse, EveryCreatedFileIsMarkedAndAnOpenedOneIsLeftAlone) {
  TempDir tmp;
  for (int mode : {ZY_MODE_OVERWRITE, ZY_MODE_NOCLOBBER}) {
    const std::string path = tmp.path(mode == ZY_MODE_OVERWRITE ? "replace.zy" : "new.zy");
    int id;
    g_requests.made = 0;
    ASSERT_ZY(zy_create(path.c_str(), mode, &id));
    EXPECT_EQ(1, g_requests.made) << "create mode " << mode;
    ASSERT_ZY(zy_close(id));
    ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_WRITE, &id));
    EXPECT_EQ(1, g_requests.made) << "an existing file keeps what it is";
    ASSERT_ZY(zy_close(id));
  }
}

TEST_F(Sparse, ARefusedRequestChangesNothingElse) {
  TempDir tmp;
  const std::vector<unsigned char> granted = write_far_value(tmp.path("granted.zy"));
  ASSERT_EQ(1, g_requests.made);
  g_requests.refuse = true;
  const std::vector<unsigned char> refused = write_far_value(tmp.path("refused.zy"));
  EXPECT_EQ(2, g_requests.made);
  EXPECT_TRUE(granted == restamped(refused, stamp_in(granted)))
      << "the same bytes whether or not the file is sparse (but for the creation stamp)";
  EXPECT_GT(refused.size(), std::size_t(64) << 20);
}

struct OtherHolder {
  const char* name;
  bool new_name;      // the create makes the file, which the other takes meanwhile
  BystanderMode mode;
  int refused_with;
};

void PrintTo(const OtherHolder& h, std::ostream* os) { *os << h.name; }

const OtherHolder kOtherHolders[] = {
    {"ExclusiveLockOnAnExistingFile", false, BystanderMode::exclusive, ZY_ELOCKED},
    {"SharedLockOnAnExistingFile", false, BystanderMode::shared, ZY_EREADLOCK},
    {"ExclusiveLockOnTheNewFile", true, BystanderMode::exclusive, ZY_ELOCKED},
    {"SharedLockOnTheNewFile", true, BystanderMode::shared, ZY_EREADLOCK},
};

class SparseOfARefusedCreate : public Sparse, public ::testing::WithParamInterface<OtherHolder> {};

TEST_P(SparseOfARefusedCreate, MarksNothing) {
  const OtherHolder h = GetParam();
  TempDir tmp;
  const std::string path = tmp.path("others.zy");
  int id = -1;
  if (h.new_name) {
    arm_meanwhile(h.mode == BystanderMode::shared ? Meanwhile::shared_lock
                                                  : Meanwhile::exclusive_lock,
                  path, {});
    EXPECT_EQ(h.refused_with, zy_create(path.c_str(), ZY_MODE_NOCLOBBER, &id));
    end_meanwhile();
  } else {
    ASSERT_ZY(make_file(path, 1));
    BystanderLock other(path, 0, h.mode);
    ASSERT_TRUE(other.locked());
    g_requests.made = 0;
    EXPECT_EQ(h.refused_with, zy_create(path.c_str(), ZY_MODE_OVERWRITE, &id));
  }
  EXPECT_EQ(0, g_requests.made) << "a file whose writer lock the create never held was marked";
}

INSTANTIATE_TEST_SUITE_P(Holders, SparseOfARefusedCreate, ::testing::ValuesIn(kOtherHolders),
                         RowName());

}  // namespace
}  // namespace zytest
