// Each refusal of a header reached on its own: every row is a pair of files
// that differ only in the one field under test, the checksum sealed after
// the change. The good twin opens, so the bad one can only be refused by
// the check of that field, not by another that happens to catch the same
// file first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "header_builder.h"
#include "support/files.h"
#include "support/row_name.h"
#include "support/temp_dir.h"
#include "zy_test_util.h"

namespace zytest {
namespace {

struct RefusalPair {
  const char* what;
  int expected;
  // Changes the three-variable file; bad selects the refused twin.
  std::function<void(HFile&, bool bad)> change;
  // For the refused twin: a change of its bytes after the layout is
  // computed (none when empty).
  std::function<void(HFile&, std::vector<unsigned char>&)> finish = nullptr;
};

std::ostream& operator<<(std::ostream& os, const RefusalPair& p) { return os << p.what; }

std::vector<unsigned char> bytes_of(
    HFile& f, const std::function<void(HFile&, std::vector<unsigned char>&)>& finish) {
  std::vector<unsigned char> b = f.file();
  if (finish) finish(f, b);
  return b;
}

// The header length field set to `length`, the checksum sealed over the
// bytes it now covers.
void set_header_length(std::vector<unsigned char>& b, std::uint32_t length) {
  for (int i = 0; i < 4; ++i) b[20 + i] = static_cast<unsigned char>(length >> (8 * i));
  seal_header(b.data(), b.size());
}

// Dimensions of length 1 that no variable uses, up to `count` in all.
void add_unused_dims(HFile& f, std::size_t count) {
  for (std::size_t i = f.dims.size(); i < count; ++i)
    f.dims.push_back({"u" + std::to_string(i), 1});
}

const RefusalPair kPairs[] = {
    {"unused dimension of length 2**63", ZY_ECORRUPT,
     [](HFile& f, bool bad) {
       f.dims.push_back({"far", bad ? 1ull << 63 : (1ull << 63) - 1});
     }},
    {"record dimension after another that no variable uses", ZY_ECORRUPT,
     [](HFile& f, bool bad) {
       // Put first, so that a decoder that kept the last record dimension
       // would still find the variables' one.
       f.dims.insert(f.dims.begin(), {"early", bad ? 0u : 1u});
       for (HVar& v : f.vars)
         for (std::uint32_t& id : v.dimids) ++id;
     }},
    {"rank 33 with all its dimension ids", ZY_ECORRUPT,
     [](HFile& f, bool bad) {
       f.dims.push_back({"one", 1});
       f.vars.push_back({"deep", 1, std::vector<std::uint32_t>(bad ? 33 : 32, 3)});
     }},
    {"1025 dimensions all present", ZY_ECORRUPT,
     [](HFile& f, bool bad) { add_unused_dims(f, bad ? 1025 : 1024); }},
    {"8193 variables all present", ZY_ECORRUPT,
     [](HFile& f, bool bad) {
       for (std::size_t i = f.vars.size(); i < (bad ? 8193u : 8192u); ++i)
         f.vars.push_back({"w" + std::to_string(i), 1, {}});
     }},
    {"reserved byte 6 set", ZY_ECORRUPT, [](HFile& f, bool bad) { f.reserved[0] = bad ? 1 : 0; }},
    {"flag bit 7 set", ZY_ECORRUPT, [](HFile& f, bool bad) { f.flags = bad ? 0x80 : 0; }},
    {"format code 0 in layout revision 1", ZY_EBADFORMAT,
     [](HFile& f, bool bad) {
       if (bad) f.format = 0;
     }},
    {"record dimension second after a fixed one", ZY_ECORRUPT,
     [](HFile& f, bool bad) {
       f.vars.push_back(
           {"late", 1, bad ? std::vector<std::uint32_t>{0, 1} : std::vector<std::uint32_t>{1, 0}});
     },
     // Stored where it would lie as a record variable of no bytes after r
     // (8 bytes a record) and s (4), so that only the position of the
     // record dimension is wrong.
     [](HFile& f, std::vector<unsigned char>& b) {
       f.vars[3].begin = f.vars[1].begin + 12;
       const std::vector<unsigned char> h = f.header();
       std::copy(h.begin(), h.end(), b.begin());
     }},
    {"header length 4 past its fields", ZY_ECORRUPT, [](HFile&, bool) {},
     [](HFile& f, std::vector<unsigned char>& b) {
       set_header_length(b, static_cast<std::uint32_t>(f.header().size() + 4));
     }},
    {"header length ending inside the dimensions", ZY_ECORRUPT, [](HFile&, bool) {},
     // The fixed part, the dimension count and the first dimension (n).
     [](HFile&, std::vector<unsigned char>& b) { set_header_length(b, 24 + 4 + 16); }},
    {"header length 0", ZY_ECORRUPT, [](HFile&, bool) {},
     [](HFile&, std::vector<unsigned char>& b) { set_header_length(b, 0); }},
    {"fill flag on a file with a duplicate name", ZY_ECORRUPT,
     [](HFile& f, bool bad) {
       // Fields are checked before the flag: the duplicate wins over it.
       f.flags = 0x01;
       f.vars[2].name = bad ? "v" : "s";
     }},
};

int open_status(const std::string& path, int mode) {
  int id = -1;
  const int status = zy_open(path.c_str(), mode, &id);
  if (status == ZY_OK) zy_close(id);
  return status;
}

class RefusedAlone : public ::testing::TestWithParam<std::tuple<int, RefusalPair>> {};

TEST_P(RefusedAlone, TheTwinOpensAndTheChangedFileIsRefused) {
  const int format = std::get<0>(GetParam());
  const RefusalPair& p = std::get<1>(GetParam());
  TempDir tmp;
  const std::string path = tmp.path("pair.zy");

  HFile good = three_variable_file(format);
  p.change(good, false);
  const std::vector<unsigned char> good_bytes = good.file();
  write_bytes(path, good_bytes);
  // The fill-flag row's twin is refused by the flag itself, which is what
  // the bad twin must beat.
  const int good_expected = good.flags & 0x01 ? ZY_EUNFILLED : ZY_OK;
  EXPECT_EQ(good_expected, open_status(path, ZY_MODE_READONLY)) << "the twin that must pass";

  HFile bad = three_variable_file(format);
  p.change(bad, true);
  const std::vector<unsigned char> bad_bytes = bytes_of(bad, p.finish);
  write_bytes(path, bad_bytes);
  for (int mode : {ZY_MODE_READONLY, ZY_MODE_WRITE}) {
    const int status = open_status(path, mode);
    EXPECT_EQ(p.expected, status) << zy_strerror(status);
  }
  EXPECT_EQ(bad_bytes, read_bytes(path)) << "a refused open changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Pairs, RefusedAlone,
                         ::testing::Combine(::testing::Values(1, 2), ::testing::ValuesIn(kPairs)),
                         zytest::FormatAndRowWhatName());

// Files too short for the magic and the version byte: ours but cut off only
// while every byte there is agrees with the magic.
struct Stub {
  const char* what;
  std::vector<unsigned char> bytes;
  int expected;
};

std::ostream& operator<<(std::ostream& os, const Stub& s) { return os << s.what; }

const Stub kStubs[] = {
    {"one byte of the magic", {'Z'}, ZY_ETRUNC},
    {"four bytes of the magic", {'Z', 'Y', 'N', 'T'}, ZY_ETRUNC},
    {"one byte not ours", {'z'}, ZY_ENOTZY},
    {"three bytes with the third not ours", {'Z', 'Y', 'M'}, ZY_ENOTZY},
    {"four bytes with the last not ours", {'Z', 'Y', 'N', 'U'}, ZY_ENOTZY},
};

class ShortFile : public ::testing::TestWithParam<Stub> {};

TEST_P(ShortFile, IsCutOffOnlyWhenItsBytesAgreeWithTheMagic) {
  TempDir tmp;
  const std::string path = tmp.path("stub.zy");
  write_bytes(path, GetParam().bytes);
  for (int mode : {ZY_MODE_READONLY, ZY_MODE_WRITE})
    EXPECT_EQ(GetParam().expected, open_status(path, mode));
}

INSTANTIATE_TEST_SUITE_P(Stubs, ShortFile, ::testing::ValuesIn(kStubs),
                         zytest::RowWhatName());

}  // namespace
}  // namespace zytest
