// zy_strerror, its one home: every errno value the library keeps a text for
// and every status of the library, each with its exact text (a lost or
// swapped entry shows as its own failing row); the library's statuses each
// with a text of its own; texts that stay put while the C runtime's strerror
// rewrites its buffer.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <set>
#include <string>

#include "support/row_name.h"

#include "zyntra.h"

namespace zytest {
namespace {

struct Text {
  const char* name;  // the constant's name, the row's name
  int number;
  const char* text;
};

std::ostream& operator<<(std::ostream& os, const Text& t) { return os << t.name; }

#define ZY_TEXT_ROW(constant, text) \
  Text { #constant, constant, text }

const Text kSystemTexts[] = {
    ZY_TEXT_ROW(EPERM, "Operation not permitted"),
    ZY_TEXT_ROW(ENOENT, "No such file or directory"),
    ZY_TEXT_ROW(ESRCH, "No such process"),
    ZY_TEXT_ROW(EINTR, "Interrupted system call"),
    ZY_TEXT_ROW(EIO, "Input/output error"),
    ZY_TEXT_ROW(ENXIO, "No such device or address"),
    ZY_TEXT_ROW(E2BIG, "Argument list too long"),
    ZY_TEXT_ROW(ENOEXEC, "Exec format error"),
    ZY_TEXT_ROW(EBADF, "Bad file descriptor"),
    ZY_TEXT_ROW(ECHILD, "No child processes"),
    ZY_TEXT_ROW(EAGAIN, "Resource temporarily unavailable"),
    ZY_TEXT_ROW(ENOMEM, "Cannot allocate memory"),
    ZY_TEXT_ROW(EACCES, "Permission denied"),
    ZY_TEXT_ROW(EFAULT, "Bad address"),
    ZY_TEXT_ROW(EBUSY, "Device or resource busy"),
    ZY_TEXT_ROW(EEXIST, "File exists"),
    ZY_TEXT_ROW(EXDEV, "Invalid cross-device link"),
    ZY_TEXT_ROW(ENODEV, "No such device"),
    ZY_TEXT_ROW(ENOTDIR, "Not a directory"),
    ZY_TEXT_ROW(EISDIR, "Is a directory"),
    ZY_TEXT_ROW(EINVAL, "Invalid argument"),
    ZY_TEXT_ROW(ENFILE, "Too many open files in system"),
    ZY_TEXT_ROW(EMFILE, "Too many open files"),
    ZY_TEXT_ROW(ENOTTY, "Inappropriate ioctl for device"),
    ZY_TEXT_ROW(ETXTBSY, "Text file busy"),
    ZY_TEXT_ROW(EFBIG, "File too large"),
    ZY_TEXT_ROW(ENOSPC, "No space left on device"),
    ZY_TEXT_ROW(ESPIPE, "Illegal seek"),
    ZY_TEXT_ROW(EROFS, "Read-only file system"),
    ZY_TEXT_ROW(EMLINK, "Too many links"),
    ZY_TEXT_ROW(EPIPE, "Broken pipe"),
    ZY_TEXT_ROW(EDOM, "Numerical argument out of domain"),
    ZY_TEXT_ROW(ERANGE, "Numerical result out of range"),
    ZY_TEXT_ROW(EDEADLK, "Resource deadlock avoided"),
    ZY_TEXT_ROW(ENAMETOOLONG, "File name too long"),
    ZY_TEXT_ROW(ENOLCK, "No locks available"),
    ZY_TEXT_ROW(ENOSYS, "Function not implemented"),
    ZY_TEXT_ROW(ENOTEMPTY, "Directory not empty"),
    ZY_TEXT_ROW(ELOOP, "Too many levels of symbolic links"),
    ZY_TEXT_ROW(EILSEQ, "Invalid or incomplete multibyte or wide character"),
    ZY_TEXT_ROW(EOVERFLOW, "Value too large for defined data type"),
    ZY_TEXT_ROW(ENOTSUP, "Operation not supported"),
    ZY_TEXT_ROW(ETIMEDOUT, "Connection timed out"),
    ZY_TEXT_ROW(ECANCELED, "Operation canceled"),
    ZY_TEXT_ROW(ENOBUFS, "No buffer space available"),
#ifdef ENOTBLK
    ZY_TEXT_ROW(ENOTBLK, "Block device required"),
#endif
#ifdef EDQUOT
    ZY_TEXT_ROW(EDQUOT, "Disk quota exceeded"),
#endif
#ifdef ESTALE
    ZY_TEXT_ROW(ESTALE, "Stale file handle"),
#endif
};

const Text kLibraryTexts[] = {
    ZY_TEXT_ROW(ZY_OK, "No error"),
    ZY_TEXT_ROW(ZY_EBADID, "Not a handle of an open Zyntra file"),
    ZY_TEXT_ROW(ZY_ENFILE, "Too many Zyntra files open"),
    ZY_TEXT_ROW(ZY_EEXIST, "File exists and the mode forbids replacing it"),
    ZY_TEXT_ROW(ZY_EINVAL, "Invalid argument"),
    ZY_TEXT_ROW(ZY_EPERM, "File was opened read-only"),
    ZY_TEXT_ROW(ZY_ENOTINDEFINE, "Operation needs define mode"),
    ZY_TEXT_ROW(ZY_EINDEFINE, "Operation not allowed in define mode"),
    ZY_TEXT_ROW(ZY_EINVALCOORDS, "Index outside the variable's shape"),
    ZY_TEXT_ROW(ZY_EMAXDIMS, "Too many dimensions in one file"),
    ZY_TEXT_ROW(ZY_ENAMEINUSE, "Name already in use"),
    ZY_TEXT_ROW(ZY_ENOTVAR, "No variable with that id or name"),
    ZY_TEXT_ROW(ZY_EBADDIM, "No dimension with that id"),
    ZY_TEXT_ROW(ZY_EBADTYPE, "Unknown external type"),
    ZY_TEXT_ROW(ZY_EUNLIMPOS, "Record dimension must be a variable's outermost dimension"),
    ZY_TEXT_ROW(ZY_EMAXVARS, "Too many variables in one file"),
    ZY_TEXT_ROW(ZY_ENOTZY, "Not a Zyntra file"),
    ZY_TEXT_ROW(ZY_EUNLIMIT, "A file has at most one record dimension"),
    ZY_TEXT_ROW(ZY_EBADNAME, "Name empty, too long or with a byte not allowed in names"),
    ZY_TEXT_ROW(ZY_ERANGE, "Value does not fit the type it is converted to"),
    ZY_TEXT_ROW(ZY_ENOMEM, "Out of memory"),
    ZY_TEXT_ROW(ZY_EVARSIZE, "Variable layout does not fit the file format"),
    ZY_TEXT_ROW(ZY_EDIMSIZE, "Dimension length too large"),
    ZY_TEXT_ROW(ZY_ETRUNC, "File shorter than its header says"),
    ZY_TEXT_ROW(ZY_EEDGE, "Start plus count reaches outside the variable's shape"),
    ZY_TEXT_ROW(ZY_ENULLARG, "Null pointer where one is needed"),
    ZY_TEXT_ROW(ZY_EBADFORMAT, "Unknown file format"),
    ZY_TEXT_ROW(ZY_EBADMODE, "Unknown mode or fill-mode bits"),
    ZY_TEXT_ROW(ZY_ECORRUPT, "File header invalid or inconsistent"),
    ZY_TEXT_ROW(ZY_EIO, "Input/output transfer failed"),
    ZY_TEXT_ROW(ZY_EMAXRANK, "Variable rank negative or too large"),
    ZY_TEXT_ROW(ZY_ELOCKED, "File is open for writing by another process"),
    ZY_TEXT_ROW(ZY_EUNFILLED, "File was left while its fill values were being written"),
    ZY_TEXT_ROW(ZY_EREADLOCK, "File is locked by another process that is not writing it"),
    // Numbers with no text of their own: one fallback for each side.
    Text{"unknown_status", -1000, "Unknown Zyntra error status"},
    Text{"unknown_status_minus_1", -1, "Unknown Zyntra error status"},
    Text{"unknown_status_int_min", INT_MIN, "Unknown Zyntra error status"},
    Text{"unknown_system_number", 100000, "Unknown system error"},
    Text{"unknown_system_number_int_max", INT_MAX, "Unknown system error"},
};

// The rows of kLibraryTexts that are statuses of the library (the fallbacks
// sit at the end).
bool is_status(const Text& t) { return std::strncmp(t.name, "ZY_", 3) == 0; }

#undef ZY_TEXT_ROW

class StatusText : public ::testing::TestWithParam<Text> {};

TEST_P(StatusText, IsTheLibrarysOwnText) {
  EXPECT_STREQ(GetParam().text, zy_strerror(GetParam().number)) << GetParam().number;
}

INSTANTIATE_TEST_SUITE_P(SystemNumbers, StatusText, ::testing::ValuesIn(kSystemTexts), zytest::RowName());
INSTANTIATE_TEST_SUITE_P(LibraryStatuses, StatusText, ::testing::ValuesIn(kLibraryTexts), zytest::RowName());

// Asked of the library, not of the table above: a status whose text became
// another's, or the fallback, fails here even with its row changed to match.
TEST(StatusTextSet, EveryStatusHasATextOfItsOwn) {
  const std::string unknown = zy_strerror(-1000);
  EXPECT_FALSE(unknown.empty());
  std::set<std::string> seen;
  int statuses = 0;
  for (const Text& t : kLibraryTexts) {
    if (!is_status(t)) continue;
    ++statuses;
    const char* text = zy_strerror(t.number);
    ASSERT_NE(nullptr, text) << t.name;
    EXPECT_STRNE("", text) << t.name;
    EXPECT_NE(unknown, text) << t.name;
    EXPECT_TRUE(seen.insert(text).second) << "text shared by " << t.name << ": " << text;
  }
  EXPECT_EQ(34, statuses) << "ZY_OK and the 33 error statuses";
}

// The C runtime may hand out one shared buffer that its next strerror call
// rewrites; the library's texts must stay where and what they were.
TEST(StatusTextSet, TextsStayPutAcrossRuntimeStrerrorCalls) {
  const int statuses[] = {ENOENT, ENOSPC, 100000, ZY_EBADID, -1000};
  for (int status : statuses) {
    const char* first = zy_strerror(status);
    const std::string copy = first;
    for (int other : {EACCES, EEXIST, 100001}) {
      (void)std::strerror(other);
      (void)zy_strerror(other);
    }
    EXPECT_EQ(copy, first) << status;  // before zy_strerror could write it back
    EXPECT_EQ(first, zy_strerror(status)) << status;
  }
}

}  // namespace
}  // namespace zytest
