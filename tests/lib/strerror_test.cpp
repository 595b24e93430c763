// zy_strerror of a system error number: the library's own constant text, the
// same on every build, untouched by the C runtime's strerror buffer.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "zyntra.h"

namespace zytest {
namespace {

struct SystemText {
  int number;
  const char* text;
};

// The numbers the library's platform layers report, and a few more.
const SystemText kSystemTexts[] = {
    {ENOENT, "No such file or directory"}, {EACCES, "Permission denied"},
    {ENOSPC, "No space left on device"},   {EEXIST, "File exists"},
    {EMFILE, "Too many open files"},       {EFBIG, "File too large"},
    {ENOMEM, "Cannot allocate memory"},    {EBADF, "Bad file descriptor"},
    {ENOTDIR, "Not a directory"},          {EISDIR, "Is a directory"},
    {EINVAL, "Invalid argument"},          {EIO, "Input/output error"},
    {EROFS, "Read-only file system"},
};

TEST(StrerrorSystem, EachNumberHasTheSameTextOnEveryBuild) {
  for (const SystemText& c : kSystemTexts) EXPECT_STREQ(c.text, zy_strerror(c.number)) << c.number;
}

TEST(StrerrorSystem, UnknownNumbersShareOneFallbackText) {
  for (int number : {100000, INT_MAX})
    EXPECT_STREQ("Unknown system error", zy_strerror(number)) << number;
}

// The C runtime may hand out one shared buffer that its next strerror call
// rewrites; the library's texts must stay where and what they were.
TEST(StrerrorSystem, TextsStayPutAcrossRuntimeStrerrorCalls) {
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
