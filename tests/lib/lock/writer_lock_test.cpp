// One writer at a time: another process's create or open for writing is
// refused with ZY_ELOCKED while this one writes, and leaves the file as it
// was; readers are never refused. Inside one process the newest handle of a
// file wins, so the programs' failed case (handle left open, file removed,
// the same name created again) goes on working.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/zy_test_util.h"
#include "common/writer_lock.h"
#include "support/files.h"
#include "support/platform.h"
#include "support/row_name.h"
#include "support/scratch.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

TEST(WriterLock, AnotherProcessCannotWriteWhileThisOneDoesButCanRead) {
  TempDir tmp;
  const std::string path = tmp.path("held.zy");
  ASSERT_ZY(make_file(path, 2));
  for (int held_by_create : {0, 1}) {
    int id;
    if (held_by_create)
      ASSERT_ZY(make_file(path, 2, &id));
    else
      ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_WRITE, &id));
    const std::vector<unsigned char> before = read_bytes(path);
    EXPECT_EQ(
        line("open-write", ZY_ELOCKED) + line("create", ZY_ELOCKED) + line("open-read", ZY_OK),
        second_process(path, {"open-write", "create", "open-read"}))
        << (held_by_create ? "held by zy_create" : "held by zy_open");
    EXPECT_EQ(before, read_bytes(path)) << "a refused create truncates nothing";
    // This writer goes on undisturbed.
    EXPECT_EQ(1, last_of_record(id, 1));
    ASSERT_ZY(zy_close(id));
  }
  EXPECT_EQ(line("open-write", ZY_OK) + line("create", ZY_OK),
            second_process(path, {"open-write", "create"}))
      << "the lock goes with the close";
}

TEST(WriterLock, ReadersTakeNoLock) {
  TempDir tmp;
  const std::string path = tmp.path("read.zy");
  ASSERT_ZY(make_file(path, 1));
  int reader;
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &reader));
  EXPECT_EQ(line("open-write", ZY_OK), second_process(path, {"open-write"}));
  int writer;
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_WRITE, &writer));
  ASSERT_ZY(zy_close(writer));
  ASSERT_ZY(zy_close(reader));
}

TEST(WriterLock, TheNewestHandleOfAFileInOneProcessWins) {
  TempDir tmp;
  const std::string path = tmp.path("twice.zy");
  int older, newer;
  ASSERT_ZY(make_file(path, 1, &older));
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_WRITE, &newer));
  const std::size_t at[2] = {1, 3};
  const signed char v = 7;
  EXPECT_EQ(ZY_ELOCKED, zy_put_var1_schar(older, 0, at, &v))
      << "the older handle gave its lock away";
  EXPECT_EQ(0, last_of_record(older, 0)) << "and can still read";
  ASSERT_ZY(zy_put_var1_schar(newer, 0, at, &v));
  const std::vector<unsigned char> before = read_bytes(path);
  ASSERT_ZY(zy_close(older));
  EXPECT_EQ(before, read_bytes(path)) << "closing the older handle writes nothing";
  EXPECT_EQ(line("open-write", ZY_ELOCKED), second_process(path, {"open-write"})) << "the newer holds it";
  ASSERT_ZY(zy_close(newer));
  int id;
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  EXPECT_EQ(7, last_of_record(id, 1));
  ASSERT_ZY(zy_close(id));
}

// A create or an open of the file that an older handle of this process
// writes, refused for a reason of its own, takes nothing from that handle:
// it still keeps every other process out, and its writes and close work.
struct RefusedCall {
  const char* name;
  bool holder_in_define_mode;  // else in data mode with one record
  bool break_magic;            // a stray write spoils the magic while held
  bool create;                 // the refused call: zy_create, else zy_open
  int mode;
  int status;
};

void PrintTo(const RefusedCall& c, std::ostream* os) { *os << c.name; }

class RefusedCallLeavesTheHolder : public ::testing::TestWithParam<RefusedCall> {};

TEST_P(RefusedCallLeavesTheHolder, ItsLockAndItsFile) {
  const RefusedCall c = GetParam();
  TempDir tmp;
  const std::string path = tmp.path("held.zy");
  int holder, dims[2], x;
  if (c.holder_in_define_mode) {
    ASSERT_ZY(zy_create(path.c_str(), 0, &holder));
  } else {
    ASSERT_ZY(make_file(path, 1, &holder));
  }
  if (c.break_magic) {
    std::vector<unsigned char> bytes = read_bytes(path);
    bytes[0] = 'X';
    write_bytes(path, bytes);
  }
  int id = -1;
  EXPECT_EQ(c.status,
            c.create ? zy_create(path.c_str(), c.mode, &id) : zy_open(path.c_str(), c.mode, &id));
  EXPECT_EQ(line("open-write", ZY_ELOCKED), second_process(path, {"open-write"}))
      << "the holder still keeps other processes out";
  if (c.holder_in_define_mode) {
    ASSERT_ZY(zy_def_dim(holder, "rec", ZY_UNLIMITED, &dims[0]));
    ASSERT_ZY(zy_def_dim(holder, "n", 4, &dims[1]));
    ASSERT_ZY(zy_def_var(holder, "x", ZY_TYPE_BYTE, 2, dims, &x));
    ASSERT_ZY(zy_enddef(holder));
  }
  const std::size_t at[2] = {1, 3};
  const signed char v = 9;
  ASSERT_ZY(zy_put_var1_schar(holder, 0, at, &v));
  ASSERT_ZY(zy_close(holder));
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  EXPECT_EQ(9, last_of_record(id, 1));
  ASSERT_ZY(zy_close(id));
}

INSTANTIATE_TEST_SUITE_P(
    RefusedCalls, RefusedCallLeavesTheHolder,
    ::testing::Values(
        RefusedCall{"OpenForWritingWhileTheHeaderIsNotWritten", true, false, false, ZY_MODE_WRITE,
                    ZY_ENOTZY},
        RefusedCall{"OpenForWritingOfASpoiledHeader", false, true, false, ZY_MODE_WRITE, ZY_ENOTZY},
        RefusedCall{"CreateThatMustNotClobber", false, false, true, ZY_MODE_NOCLOBBER, ZY_EEXIST},
        RefusedCall{"CreateWithAnUnknownModeBit", false, false, true, 0x4000, ZY_EBADMODE}),
    zytest::RowName());

// One file by many names: the lock belongs to the file, whatever path a
// writer reached it by, and every other spelling is refused while it is
// held. Under Wine also the letter case of the path and both drives that
// reach the scratch folder (d: and z:).
struct Spelling {
  const char* name;
  // Where the holder makes the file (in tmp, or a place of the row's own).
  std::string (*place)(const TempDir& tmp);
  // The path the second process uses for it; empty when the system cannot
  // make that name.
  std::string (*spell)(const std::string& path);
  bool relative;  // the second process runs in the file's folder
};

void PrintTo(const Spelling& c, std::ostream* os) { *os << c.name; }

class OneFileByAnyName : public ::testing::TestWithParam<Spelling> {};

std::string in_temp_dir(const TempDir& tmp) { return tmp.path("held.zy"); }
std::string folder_of(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}
std::string same_path(const std::string& path) { return path; }
std::string just_the_name(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}
std::string hard_link(const std::string& path) {
  const std::string link = folder_of(path) + "/hard.zy";
  std::filesystem::create_hard_link(path, link);
  return link;
}
// Where this process makes no symbolic links (Wine), the fixture
// lib.make_lock_symlink made one on the host, to a file this row then makes.
std::string symlink_target(const TempDir& tmp) {
  return symbolic_link_target(in_temp_dir(tmp));
}
std::string symbolic_link(const std::string& path) { return symbolic_link_to(path); }
std::string upper_case(const std::string& path) {
  if (!names_ignore_letter_case()) return std::string();
  std::string p = path;
  for (char& ch : p) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return p;
}
// The scratch folder by drive d: for the holder, by drive z: (the host's
// root) for the second process.
std::string in_scratch(const TempDir&) { return scratch_path("lock-spelling.zy"); }
std::string by_drive_z(const std::string&) { return scratch_by_host_root("lock-spelling.zy"); }

TEST_P(OneFileByAnyName, IsLockedForEveryOtherWriter) {
  const Spelling c = GetParam();
  TempDir tmp;
  const std::string path = c.place(tmp);
  ASSERT_FALSE(path.empty()) << "no place for the file";
  int id;
  ASSERT_ZY(make_file(path, 2, &id));
  const std::string other = c.spell(path);
  if (other.empty()) {
    zy_close(id);
    std::remove(path.c_str());
    GTEST_SKIP() << "this system made no such name";
  }
  const std::string cwd = c.relative ? folder_of(path) : std::string();
  const std::vector<unsigned char> before = read_bytes(path);
  EXPECT_EQ(line("open-write", ZY_ELOCKED) + line("create", ZY_ELOCKED) + line("open-read", ZY_OK),
            second_process(other, {"open-write", "create", "open-read"}, cwd))
      << "as " << other;
  EXPECT_EQ(before, read_bytes(path)) << "a refused create truncates nothing";
  ASSERT_ZY(zy_close(id));
  EXPECT_EQ(line("open-write", ZY_OK), second_process(other, {"open-write"}, cwd))
      << "the lock goes with the close";
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, OneFileByAnyName,
    ::testing::Values(Spelling{"Absolute", in_temp_dir, same_path, false},
                      Spelling{"Relative", in_temp_dir, just_the_name, true},
                      Spelling{"HardLink", in_temp_dir, hard_link, false},
                      Spelling{"SymbolicLink", symlink_target, symbolic_link, false},
                      Spelling{"LetterCase", in_temp_dir, upper_case, false},
                      Spelling{"DriveZForDriveD", in_scratch, by_drive_z, false}),
    zytest::RowName());

// What spanone and spanmix do when a case fails: the handle stays open, main
// removes the file (ignoring the result), and the next case creates the
// same name. Natively the name is then a new file; on Windows a file the
// library has open cannot be removed, and the create opens it again.
TEST(WriterLock, AFailedCaseLeftOpenDoesNotStopTheNextCase) {
  TempDir tmp;
  const std::string path = tmp.path("case.zy");
  int failed_case;
  ASSERT_ZY(make_file(path, 3, &failed_case));
  std::remove(path.c_str());
  int next_case;
  ASSERT_ZY(make_file(path, 2, &next_case));
  const std::size_t at[2] = {0, 0};
  const signed char v = 5;
  if (open_file_can_be_removed())
    EXPECT_EQ(ZY_OK, zy_put_var1_schar(failed_case, 0, at, &v)) << "its own removed file";
  else
    EXPECT_EQ(ZY_ELOCKED, zy_put_var1_schar(failed_case, 0, at, &v)) << "the same file, yielded";
  ASSERT_ZY(zy_close(failed_case));
  int id;
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  EXPECT_EQ(1, last_of_record(id, 1));
  const std::size_t third[2] = {2, 0};
  signed char got;
  EXPECT_EQ(ZY_EINVALCOORDS, zy_get_var1_schar(id, 0, third, &got))
      << "two records: the file of the next case, untouched by the failed one";
  ASSERT_ZY(zy_close(id));
  ASSERT_ZY(zy_close(next_case));
}

// Every call that reported success left its data in a file that is still
// there: a file removed while open is never the one a create of its name
// writes and then loses.
TEST(WriterLock, WhatACreateOverARemovedOpenFileWritesIsKept) {
  TempDir tmp;
  const std::string path = tmp.path("removed.zy");
  int older, newer;
  ASSERT_ZY(make_file(path, 3, &older));
  errno = 0;
  const int removed = std::remove(path.c_str());
  if (open_file_can_be_removed()) {
    EXPECT_EQ(0, removed);
  } else {
    EXPECT_NE(0, removed) << "a file the library has open is not removed";
    EXPECT_EQ(EACCES, errno) << "Permission denied";
  }
  ASSERT_ZY(make_file(path, 2, &newer));
  ASSERT_ZY(zy_close(older));
  ASSERT_ZY(zy_close(newer));
  int id;
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  EXPECT_EQ(1, last_of_record(id, 1));
  ASSERT_ZY(zy_close(id));
}

}  // namespace
}  // namespace zytest
