// The header's checksum: a header changed in any one byte is refused, with
// the status of the field that gives it away first; files of the layout
// before the checksum are refused as an unknown format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/zy_test_util.h"
#include "common/header_builder.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

// What a change of the byte at `at` may give: the magic and the version are
// read before the checksum; a changed header length may point past the file.
bool acceptable(std::size_t at, int status) {
  if (at < 4) return status == ZY_ENOTZY;
  if (at == 4) return status == ZY_EBADFORMAT || status == ZY_ECORRUPT;
  if (at >= 20 && at < 24) return status == ZY_ECORRUPT || status == ZY_ETRUNC;
  return status == ZY_ECORRUPT;
}

TEST(HeaderChecksum, EverySingleByteChangeOfTheHeaderIsRefused) {
  TempDir tmp;
  const std::string path = tmp.path("change.zy");
  // Every single-bit flip, and some wider changes of one byte.
  std::vector<unsigned char> masks = {0xff, 0x55, 0xaa, 0x0f, 0xf0, 0x03};
  for (int bit = 0; bit < 8; ++bit) masks.push_back(static_cast<unsigned char>(1u << bit));
  for (int format : {1, 2}) {
    HFile f = three_variable_file(format);
    const std::vector<unsigned char> good = f.file();
    ASSERT_EQ(ZY_OK, open_status((write_bytes(path, good), path)));
    const std::size_t header_bytes = f.header().size();
    for (std::size_t at = 0; at < header_bytes; ++at)
      for (unsigned char mask : masks) {
        std::vector<unsigned char> b = good;
        b[at] ^= mask;
        write_bytes(path, b);
        const int status = open_status(path);
        EXPECT_TRUE(acceptable(at, status))
            << "format " << format << ", byte " << at << " ^ 0x" << std::hex << int(mask)
            << std::dec << ": " << status << " " << zy_strerror(status);
      }
  }
}

// The two changes that once opened: a dimension's length from 2 to 3 (which
// made x[0, 2] read as a value) and the record count from 1 to 0 (which hid
// the data). The file is the library's own.
TEST(HeaderChecksum, LengthAndRecordCountChangesOfOneByteAreRefused) {
  TempDir tmp;
  const std::string path = tmp.path("picked.zy");
  for (int mode : {0, ZY_MODE_64BIT_OFFSET}) {
    int id, dims[2], x;
    ASSERT_ZY(zy_create(path.c_str(), mode, &id));
    ASSERT_ZY(zy_def_dim(id, "rec", ZY_UNLIMITED, &dims[0]));
    ASSERT_ZY(zy_def_dim(id, "n", 2, &dims[1]));
    ASSERT_ZY(zy_def_var(id, "x", ZY_TYPE_BYTE, 2, dims, &x));
    ASSERT_ZY(zy_enddef(id));
    const signed char values[2] = {5, 6};
    const std::size_t start[2] = {0, 0}, count[2] = {1, 2};
    ASSERT_ZY(zy_put_vara_schar(id, x, start, count, values));
    ASSERT_ZY(zy_close(id));
    const std::vector<unsigned char> good = read_bytes(path);

    // After the prefix, the header length and the creation stamp (32 bytes)
    // and the dimension count: dimension "rec" at 36 (length, name, u64), "n"
    // at 52: its length at 60.
    struct Picked {
      std::size_t at;
      unsigned char was, now;
    };
    for (const Picked& p : {Picked{60, 2, 3}, Picked{8, 1, 0}}) {
      ASSERT_EQ(p.was, good[p.at]) << "byte " << p.at << " is not the field meant";
      std::vector<unsigned char> b = good;
      b[p.at] = p.now;
      write_bytes(path, b);
      EXPECT_EQ(ZY_ECORRUPT, open_status(path)) << "byte " << p.at;
    }
  }
}

// The header layout before the checksum (version byte 1 or 2, three reserved
// bytes, no header length): a file written by the build before it.
TEST(HeaderChecksum, FilesOfThePreviousLayoutAreAnUnknownFormat) {
  const std::vector<unsigned char> previous = {
      0x5a, 0x59, 0x4e, 0x54, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x72, 0x65, 0x63, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x6e, 0x00, 0x00, 0x00, 0x02,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
      0x78, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x01, 0x00, 0x00, 0x00, 0x54, 0x00, 0x00, 0x00, 0x05, 0x06};
  TempDir tmp;
  const std::string path = tmp.path("previous.zy");
  for (unsigned char version : {1, 2}) {
    std::vector<unsigned char> b = previous;
    b[4] = version;
    write_bytes(path, b);
    for (int mode : {ZY_MODE_READONLY, ZY_MODE_WRITE}) {
      int id = -1;
      EXPECT_EQ(ZY_EBADFORMAT, zy_open(path.c_str(), mode, &id)) << "version " << int(version);
      EXPECT_EQ(-1, id);
    }
    EXPECT_EQ(b, read_bytes(path)) << "a refused file is left as it was";
  }
}

}  // namespace
}  // namespace zytest
