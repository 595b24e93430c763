// Under Wine a Windows program's lock is a host lock only where the host's
// file system has locks, and only the host's lock table tells: the library
// reads it at every writer lock. Where the table does not exist, Wine's
// word is taken; any other failure to read it refuses the writer (ENOLCK),
// since a second writer might not be kept out. The table is opened and read
// through the library's own system calls, watched here through the test
// build's table of them: the library's read of the host's table is the
// open of its name and every read of that handle. (This build's tests run
// under Wine.)
#include <gtest/gtest.h>

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "common/zy_test_util.h"
#include "common/writer_lock.h"
#include "support/files.h"
#include "support/row_name.h"
#include "support/temp_dir.h"
#include "syscall_hooks.h"

namespace zytest {
namespace {

constexpr const char* kHostLockTable = "\\\\?\\unix\\proc\\locks";

struct TableFault {
  const char* name;
  DWORD open_error;  // the open of the table fails so (0: it opens)
  DWORD read_error;  // its reads fail so (0: they read)
  int status;        // what a create and an open for writing give
};

void PrintTo(const TableFault& f, std::ostream* os) { *os << f.name; }

const TableFault kTableFaults[] = {
    {"TableRead", 0, 0, ZY_OK},
    {"NoTableFile", ERROR_FILE_NOT_FOUND, 0, ZY_OK},
    {"NoTableFolder", ERROR_PATH_NOT_FOUND, 0, ZY_OK},
    {"NoHandleLeft", ERROR_TOO_MANY_OPEN_FILES, 0, ENOLCK},
    {"TableNotReadable", ERROR_ACCESS_DENIED, 0, ENOLCK},
    {"ReadFails", 0, ERROR_READ_FAULT, ENOLCK},
};

struct Watched {
  TableFault fault{};
  HANDLE table = INVALID_HANDLE_VALUE;
  int opens = 0;
};
Watched g_watched;

HANDLE WINAPI watched_create(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa,
                             DWORD disposition, DWORD flags, HANDLE templ) {
  const bool table = path && std::strcmp(path, kHostLockTable) == 0;
  if (table) {
    ++g_watched.opens;
    if (g_watched.fault.open_error) {
      SetLastError(g_watched.fault.open_error);
      return INVALID_HANDLE_VALUE;
    }
  }
  HANDLE h = CreateFileA(path, access, share, sa, disposition, flags, templ);
  if (table) g_watched.table = h;
  return h;
}

BOOL WINAPI watched_read(HANDLE file, LPVOID buf, DWORD n, LPDWORD got, LPOVERLAPPED ov) {
  if (file == g_watched.table && g_watched.fault.read_error) {
    SetLastError(g_watched.fault.read_error);
    return FALSE;
  }
  return ReadFile(file, buf, n, got, ov);
}

// A handle's number may come again once it is closed.
BOOL WINAPI watched_close(HANDLE file) {
  if (file == g_watched.table) g_watched.table = INVALID_HANDLE_VALUE;
  return CloseHandle(file);
}

class HostLockTable : public ::testing::TestWithParam<TableFault> {
 protected:
  void TearDown() override { zy_test_reset_syscalls(); }
};

TEST_P(HostLockTable, OnlyAMissingTableIsTakenAtWinesWord) {
  const TableFault f = GetParam();
  TempDir tmp;
  const std::string path = tmp.path("held.zy"), fresh = tmp.path("new.zy");
  ASSERT_ZY(make_file(path, 1));
  g_watched = Watched();
  g_watched.fault = f;
  ASSERT_ZY(zy_test_set_syscall("CreateFileA", reinterpret_cast<zy_test_syscall>(&watched_create)));
  ASSERT_ZY(zy_test_set_syscall("ReadFile", reinterpret_cast<zy_test_syscall>(&watched_read)));
  ASSERT_ZY(zy_test_set_syscall("CloseHandle", reinterpret_cast<zy_test_syscall>(&watched_close)));
  int id = -1;
  const int opened = zy_open(path.c_str(), ZY_MODE_WRITE, &id);
  EXPECT_EQ(f.status, opened) << zy_strerror(opened);
  if (opened == ZY_OK) {
    EXPECT_EQ(ZY_OK, zy_close(id));
  }
  const int created = zy_create(fresh.c_str(), ZY_MODE_NOCLOBBER, &id);
  EXPECT_EQ(f.status, created) << zy_strerror(created);
  if (created == ZY_OK) {
    EXPECT_EQ(ZY_OK, zy_close(id));
  }
  zy_test_reset_syscalls();
  EXPECT_GE(g_watched.opens, 2) << "each writer lock reads the host's table";
  EXPECT_EQ(f.status == ZY_OK, path_exists(fresh)) << "a refused create leaves no file";
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  EXPECT_EQ(0, last_of_record(id, 0)) << "the refused open changed nothing";
  ASSERT_ZY(zy_close(id));
}

INSTANTIATE_TEST_SUITE_P(Faults, HostLockTable, ::testing::ValuesIn(kTableFaults), RowName());

}  // namespace
}  // namespace zytest
