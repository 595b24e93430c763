// Opening files that are not ours, cut short or with a header that lies:
// each is refused with its own status and no handle, never a crash, and the
// refused file is left as it was. Where a field has a valid neighbour, the
// row carries that twin too: a file that differs from the refused one only
// in the field under test (checksum sealed after the change) and opens, so
// the refused one can only be caught by the check of that field, not by
// another that happens to catch the same file first.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "common/zy_test_util.h"
#include "common/header_builder.h"
#include "support/files.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

using Bytes = std::vector<unsigned char>;

struct HeaderRefusal {
  const char* name;
  const char* what;
  int expected;
  // Turns the valid three-variable file into the refused one.
  std::function<Bytes(HFile&)> make;
  // Turns the valid file into the twin that must open; empty for rows whose
  // field has no valid neighbour.
  std::function<void(HFile&)> twin = nullptr;
};

std::ostream& operator<<(std::ostream& os, const HeaderRefusal& r) { return os << r.what; }

HeaderRefusal refused(const char* name, const char* what, int expected,
                      std::function<Bytes(HFile&)> make) {
  return {name, what, expected, std::move(make)};
}

// A row whose two files differ only in the field `change` sets: bad selects
// the refused one. `finish` changes the refused file's bytes after its
// layout is computed (none when empty).
HeaderRefusal with_twin(const char* name, const char* what, int expected,
                        std::function<void(HFile&, bool bad)> change,
                        std::function<void(HFile&, Bytes&)> finish = nullptr) {
  return {name, what, expected,
          [change, finish](HFile& f) {
            change(f, true);
            Bytes b = f.file();
            if (finish) finish(f, b);
            return b;
          },
          [change](HFile& f) { change(f, false); }};
}

// Files too short for the magic and the version byte: ours but cut off only
// while every byte there agrees with the magic.
HeaderRefusal stub(const char* name, const char* what, int expected, Bytes bytes) {
  return {name, what, expected, [bytes](HFile&) { return bytes; }};
}

Bytes cut(HFile& f, std::size_t keep) {
  Bytes b = f.file();
  b.resize(keep);
  return b;
}

Bytes header_only_plus(HFile& f, std::size_t extra) {
  f.lay_out();
  Bytes b = f.header();
  b.resize(b.size() + extra, 0);
  return b;
}

// The header length field set to `length`, the checksum sealed over the
// bytes it now covers.
void set_header_length(Bytes& b, std::uint32_t length) {
  for (int i = 0; i < 4; ++i) b[20 + i] = static_cast<unsigned char>(length >> (8 * i));
  seal_header(b.data(), b.size());
}

// A header's fixed part in layout revision 2, as the builder makes it: the
// prefix, the header length and the creation stamp; the dimension count
// follows.
constexpr std::size_t kFixedPart = 32;

// Dimensions of length 1 that no variable uses, up to `count` in all.
void add_unused_dims(HFile& f, std::size_t count) {
  for (std::size_t i = f.dims.size(); i < count; ++i)
    f.dims.push_back({"u" + std::to_string(i), 1});
}

const HeaderRefusal kRefusals[] = {
    refused("EmptyFile", "empty file", ZY_ENOTZY, [](HFile& f) { return cut(f, 0); }),
    stub("OneByteOfTheMagic", "one byte of the magic", ZY_ETRUNC, {'Z'}),
    refused("ThreeBytesOfTheMagic", "three bytes of the magic", ZY_ETRUNC,
     [](HFile& f) { return cut(f, 3); }),
    stub("FourBytesOfTheMagic", "four bytes of the magic", ZY_ETRUNC, {'Z', 'Y', 'N', 'T'}),
    refused("MagicAndVersionOnly", "magic and version only", ZY_ETRUNC,
     [](HFile& f) { return cut(f, 5); }),
    refused("FirstEightBytesOnly", "first eight bytes only", ZY_ETRUNC,
     [](HFile& f) { return cut(f, 8); }),
    refused("CutInsideTheRecordCount", "cut inside the record count", ZY_ETRUNC,
     [](HFile& f) { return cut(f, 12); }),
    refused("CutInsideTheChecksum", "cut inside the checksum", ZY_ETRUNC,
     [](HFile& f) { return cut(f, 18); }),
    refused("CutInsideTheHeaderLength", "cut inside the header length", ZY_ETRUNC,
     [](HFile& f) { return cut(f, 22); }),
    refused("CutInsideTheCreationStamp", "cut inside the creation stamp", ZY_ETRUNC,
     [](HFile& f) { return cut(f, 28); }),
    refused("CutInsideTheFirstDimensionName", "cut inside the first dimension name", ZY_ETRUNC,
     [](HFile& f) { return cut(f, kFixedPart + 4 + 4 + 1); }),
    refused("CutBeforeTheVariableCount", "cut before the variable count", ZY_ETRUNC,
     [](HFile& f) { return cut(f, kFixedPart + 4 + 3 * 16); }),
    refused("CutOneByteShortOfTheHeader", "cut one byte short of the header", ZY_ETRUNC,
     [](HFile& f) { return cut(f, f.header().size() - 1); }),
    refused("DataShorterThanTheHeaderSays", "data shorter than the header says", ZY_ETRUNC,
     [](HFile& f) {
       std::vector<unsigned char> b = f.file();
       b.pop_back();
       return b;
     }),
    refused("RecordCountBeyondTheFilesData", "record count beyond the file's data", ZY_ETRUNC,
     [](HFile& f) {
       f.num_records = 1000;
       return header_only_plus(f, 60);
     }),
    refused("TextFile", "text file", ZY_ENOTZY,
     [](HFile&) {
       const std::string t = "hello, this is text\n";
       return std::vector<unsigned char>(t.begin(), t.end());
     }),
    refused("WrongMagic", "wrong magic", ZY_ENOTZY,
     [](HFile& f) {
       f.magic[3] = 'X';
       return f.file();
     }),
    stub("OneByteNotOurs", "one byte not ours", ZY_ENOTZY, {'z'}),
    stub("ThreeBytesWithTheThirdNotOurs", "three bytes with the third not ours", ZY_ENOTZY, {'Z', 'Y', 'M'}),
    stub("FourBytesWithTheLastNotOurs", "four bytes with the last not ours", ZY_ENOTZY, {'Z', 'Y', 'N', 'U'}),
    refused("Version0", "version 0", ZY_EBADFORMAT,
     [](HFile& f) {
       std::vector<unsigned char> b = f.file();
       b[4] = 0;
       return b;
     }),
    refused("Version3", "version 3", ZY_EBADFORMAT,
     [](HFile& f) {
       std::vector<unsigned char> b = f.file();
       b[4] = 3;
       return b;
     }),
    refused("FormatCode3InLayoutRevision1", "format code 3 in layout revision 1", ZY_EBADFORMAT,
     [](HFile& f) {
       f.revision = 1;
       f.format = 3;
       return f.file();
     }),
    with_twin("FormatCode0InLayoutRevision1", "format code 0 in layout revision 1", ZY_EBADFORMAT,
     [](HFile& f, bool bad) {
       f.revision = 1;
       if (bad) f.format = 0;
     }),
    with_twin("FormatCode3InLayoutRevision2", "format code 3 in layout revision 2", ZY_EBADFORMAT,
     [](HFile& f, bool bad) {
       if (bad) f.format = 3;
     }),
    with_twin("LayoutRevision3", "layout revision 3", ZY_EBADFORMAT,
     // Its twin: the same file of revision 1, without the creation stamp.
     [](HFile& f, bool bad) { f.revision = bad ? 3 : 1; }),
    with_twin("CreationStamp0", "creation stamp 0", ZY_ECORRUPT,
     [](HFile& f, bool bad) { f.stamp = bad ? 0 : 1; }),
    refused("ChecksumOffByOneBit", "checksum off by one bit", ZY_ECORRUPT,
     [](HFile& f) {
       std::vector<unsigned char> b = f.file();
       b[16] ^= 1;
       return b;
     }),
    refused("HeaderLengthNotAMultipleOf4", "header length not a multiple of 4", ZY_ECORRUPT,
     [](HFile& f) {
       f.length_field = static_cast<std::uint32_t>(f.header().size()) - 2;
       return f.file();
     }),
    refused("HeaderLengthShorterThanItsFields", "header length shorter than its fields", ZY_ECORRUPT,
     [](HFile& f) {
       f.length_field = static_cast<std::uint32_t>(f.header().size()) - 4;
       return f.file();
     }),
    with_twin("HeaderLengthEndingInsideTheDimensions", "header length ending inside the dimensions", ZY_ECORRUPT, [](HFile&, bool) {},
     // The fixed part, the dimension count and the first dimension (n).
     [](HFile&, std::vector<unsigned char>& b) {
       set_header_length(b, static_cast<std::uint32_t>(kFixedPart + 4 + 16));
     }),
    refused("HeaderLengthLongerThanItsFields", "header length longer than its fields", ZY_ECORRUPT,
     [](HFile& f) {
       f.length_field = static_cast<std::uint32_t>(f.header().size()) + 4;
       return f.file();
     }),
    with_twin("HeaderLength4PastItsFields", "header length 4 past its fields", ZY_ECORRUPT, [](HFile&, bool) {},
     [](HFile& f, std::vector<unsigned char>& b) {
       set_header_length(b, static_cast<std::uint32_t>(f.header().size() + 4));
     }),
    refused("HeaderLengthBelowTheSmallestHeader", "header length below the smallest header", ZY_ECORRUPT,
     [](HFile& f) {
       f.length_field = kFixedPart + 4;  // one count short of the fixed part and both counts
       return f.file();
     }),
    with_twin("HeaderLength0", "header length 0", ZY_ECORRUPT, [](HFile&, bool) {},
     [](HFile&, std::vector<unsigned char>& b) { set_header_length(b, 0); }),
    refused("HeaderLengthPastTheLargestHeader", "header length past the largest header", ZY_ECORRUPT,
     [](HFile& f) {
       f.length_field = 0x7ffffffcu;
       return f.file();
     }),
    refused("HeaderLengthPastTheEndOfTheFile", "header length past the end of the file", ZY_ETRUNC,
     [](HFile& f) {
       std::vector<unsigned char> b = f.file();
       f.length_field = static_cast<std::uint32_t>((b.size() + 7) / 4 * 4);
       std::vector<unsigned char> h = f.header();
       std::copy(h.begin(), h.end(), b.begin());
       return b;
     }),
    refused("UnknownFlagBit", "unknown flag bit", ZY_ECORRUPT,
     [](HFile& f) {
       f.flags = 0x02;
       return f.file();
     }),
    with_twin("FlagBit7Set", "flag bit 7 set", ZY_ECORRUPT, [](HFile& f, bool bad) { f.flags = bad ? 0x80 : 0; }),
    refused("LeftWhileItsFillWasRunning", "left while its fill was running", ZY_EUNFILLED,
     [](HFile& f) {
       f.flags = 0x01;
       return f.file();
     }),
    refused("LeftWhileItsFillWasRunningBeforeGrowing", "left while its fill was running, before growing",
     ZY_EUNFILLED,
     [](HFile& f) {
       f.flags = 0x01;
       return header_only_plus(f, 0);
     }),
    refused("ReservedByteSet", "reserved byte set", ZY_ECORRUPT,
     [](HFile& f) {
       f.reserved[1] = 1;
       return f.file();
     }),
    with_twin("ReservedByte6Set", "reserved byte 6 set", ZY_ECORRUPT, [](HFile& f, bool bad) { f.reserved[0] = bad ? 1 : 0; }),
    refused("DimensionCountPastTheLimit", "dimension count past the limit", ZY_ECORRUPT,
     [](HFile& f) {
       f.ndims_field = 1025;
       return f.file();
     }),
    with_twin("1025DimensionsAllPresent", "1025 dimensions all present", ZY_ECORRUPT,
     [](HFile& f, bool bad) { add_unused_dims(f, bad ? 1025 : 1024); }),
    refused("DimensionCountTwoTo32Minus1", "dimension count 2**32 - 1", ZY_ECORRUPT,
     [](HFile& f) {
       f.ndims_field = 0xffffffffu;
       return f.file();
     }),
    refused("VariableCountPastTheLimit", "variable count past the limit", ZY_ECORRUPT,
     [](HFile& f) {
       f.nvars_field = 8193;
       return f.file();
     }),
    with_twin("8193VariablesAllPresent", "8193 variables all present", ZY_ECORRUPT,
     [](HFile& f, bool bad) {
       for (std::size_t i = f.vars.size(); i < (bad ? 8193u : 8192u); ++i)
         f.vars.push_back({"w" + std::to_string(i), 1, {}});
     }),
    refused("VariableCountLargerThanTheVariablesPresent",
     "variable count larger than the variables present", ZY_ECORRUPT,
     [](HFile& f) {
       f.nvars_field = 4;
       f.num_records = 0;
       return header_only_plus(f, 0);
     }),
    refused("NameLength0", "name length 0", ZY_ECORRUPT,
     [](HFile& f) {
       f.dims[1].name_len = 0;
       return f.file();
     }),
    refused("NameLength257", "name length 257", ZY_ECORRUPT,
     [](HFile& f) {
       f.dims[0].name_len = 257;
       return f.file();
     }),
    refused("NameLengthTwoTo32Minus1", "name length 2**32 - 1", ZY_ECORRUPT,
     [](HFile& f) {
       f.dims[0].name_len = 0xffffffffu;
       return f.file();
     }),
    refused("NamePaddingNotZero", "name padding not zero", ZY_ECORRUPT,
     [](HFile& f) {
       f.dims[0].pad = 'x';
       return f.file();
     }),
    refused("NameWithABadByte", "name with a bad byte", ZY_ECORRUPT,
     [](HFile& f) {
       f.dims[2].name = "m n";
       return f.file();
     }),
    refused("DuplicateDimensionNames", "duplicate dimension names", ZY_ECORRUPT,
     [](HFile& f) {
       f.dims[2].name = "n";
       return f.file();
     }),
    refused("DuplicateVariableNames", "duplicate variable names", ZY_ECORRUPT,
     [](HFile& f) {
       f.vars[2].name = "r";
       return f.file();
     }),
    with_twin("FillFlagOnAFileWithADuplicateName", "fill flag on a file with a duplicate name", ZY_ECORRUPT,
     [](HFile& f, bool bad) {
       // Fields are checked before the flag: the duplicate wins over it.
       f.flags = 0x01;
       f.vars[2].name = bad ? "v" : "s";
     }),
    refused("TwoRecordDimensions", "two record dimensions", ZY_ECORRUPT,
     [](HFile& f) {
       f.dims[2].length = 0;
       return f.file();
     }),
    with_twin("RecordDimensionAfterAnotherThatNoVariableUses", "record dimension after another that no variable uses", ZY_ECORRUPT,
     [](HFile& f, bool bad) {
       // Put first, so that a decoder that kept the last record dimension
       // would still find the variables' one.
       f.dims.insert(f.dims.begin(), {"early", bad ? 0u : 1u});
       for (HVar& v : f.vars)
         for (std::uint32_t& id : v.dimids) ++id;
     }),
    refused("DimensionLengthTwoTo63", "dimension length 2**63", ZY_ECORRUPT,
     [](HFile& f) {
       f.dims[0].length = 1ull << 63;
       return header_only_plus(f, 0);
     }),
    with_twin("UnusedDimensionOfLengthTwoTo63", "unused dimension of length 2**63", ZY_ECORRUPT,
     [](HFile& f, bool bad) {
       f.dims.push_back({"far", bad ? 1ull << 63 : (1ull << 63) - 1});
     }),
    refused("Type0", "type 0", ZY_ECORRUPT,
     [](HFile& f) {
       f.vars[0].type = 0;
       return f.file();
     }),
    refused("Type5", "type 5", ZY_ECORRUPT,
     [](HFile& f) {
       f.vars[1].type = 5;
       return f.file();
     }),
    refused("Rank33", "rank 33", ZY_ECORRUPT,
     [](HFile& f) {
       f.vars[0].rank_field = 33;
       return f.file();
     }),
    with_twin("Rank33WithAllItsDimensionIds", "rank 33 with all its dimension ids", ZY_ECORRUPT,
     [](HFile& f, bool bad) {
       f.dims.push_back({"one", 1});
       f.vars.push_back({"deep", 1, std::vector<std::uint32_t>(bad ? 33 : 32, 3)});
     }),
    refused("RankTwoTo32Minus1", "rank 2**32 - 1", ZY_ECORRUPT,
     [](HFile& f) {
       f.vars[0].rank_field = 0xffffffffu;
       return f.file();
     }),
    refused("DimensionIdNotDefined", "dimension id not defined", ZY_ECORRUPT,
     [](HFile& f) {
       f.vars[0].dimids = {3};
       return f.file();
     }),
    refused("RecordDimensionNotOutermost", "record dimension not outermost", ZY_ECORRUPT,
     [](HFile& f) {
       f.vars[2].dimids = {2, 1};
       return f.file();
     }),
    with_twin("RecordDimensionSecondAfterAFixedOne", "record dimension second after a fixed one", ZY_ECORRUPT,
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
     }),
    refused("LengthsWhoseProductOverflows", "lengths whose product overflows", ZY_ECORRUPT,
     [](HFile& f) {
       f.dims.push_back({"big", 1ull << 40});
       f.vars.push_back({"huge", 4, {3, 3}});
       return header_only_plus(f, 0);
     }),
    refused("DataPastTheLargestFileOffset", "data past the largest file offset", ZY_ECORRUPT,
     [](HFile& f) {
       f.format = 2;
       f.dims.push_back({"big", 1ull << 62});
       f.vars.push_back({"a", 1, {3}});
       f.vars.push_back({"b", 1, {3}});
       f.vars.push_back({"c", 1, {3}});
       f.num_records = 0;
       f.lay_out();
       return header_only_plus(f, 0);
     }),
    refused("OffsetPastTheEnd", "offset past the end", ZY_ECORRUPT,
     [](HFile& f) {
       f.lay_out();
       std::vector<unsigned char> b = f.file();
       f.vars[0].begin = 0x7fff0000u;
       std::vector<unsigned char> h = f.header();
       std::copy(h.begin(), h.end(), b.begin());
       return b;
     }),
    refused("OffsetInsideTheHeader", "offset inside the header", ZY_ECORRUPT,
     [](HFile& f) {
       std::vector<unsigned char> b = f.file();
       f.vars[2].begin = 8;
       std::vector<unsigned char> h = f.header();
       std::copy(h.begin(), h.end(), b.begin());
       return b;
     }),
    refused("OffsetsOfTwoVariablesSwapped", "offsets of two variables swapped", ZY_ECORRUPT,
     [](HFile& f) {
       std::vector<unsigned char> b = f.file();
       std::swap(f.vars[1].begin, f.vars[2].begin);
       std::vector<unsigned char> h = f.header();
       std::copy(h.begin(), h.end(), b.begin());
       return b;
     }),
    refused("RecordCountTwoTo63", "record count 2**63", ZY_ECORRUPT,
     [](HFile& f) {
       f.num_records = 1ull << 63;
       return header_only_plus(f, 0);
     }),
    refused("RecordCountTwoTo64Minus1", "record count 2**64 - 1", ZY_ECORRUPT,
     [](HFile& f) {
       f.num_records = ~0ull;
       return header_only_plus(f, 0);
     }),
    refused("RecordsWithoutRecordVariables", "records without record variables", ZY_ECORRUPT,
     [](HFile& f) {
       f.vars.resize(1);
       f.num_records = 1;
       return f.file();
     }),
};

class HeaderRefused : public ::testing::TestWithParam<std::tuple<int, HeaderRefusal>> {};

TEST_P(HeaderRefused, OpenRefusesWithItsErrorWhereTheTwinOpens) {
  const int format = std::get<0>(GetParam());
  const HeaderRefusal& row = std::get<1>(GetParam());
  TempDir tmp;
  const std::string path = tmp.path("bad.zy");
  int id;

  if (row.twin) {
    HFile good = three_variable_file(format);
    row.twin(good);
    write_bytes(path, good.file());
    // The fill-flag row's twin is refused by the flag itself, which is what
    // the refused file must beat.
    const int twin_expected = good.flags & 0x01 ? ZY_EUNFILLED : ZY_OK;
    EXPECT_EQ(twin_expected, open_status(path, ZY_MODE_READONLY, &id)) << "the twin";
  }

  HFile f = three_variable_file(format);
  const Bytes bytes = row.make(f);
  write_bytes(path, bytes);
  for (int mode : {ZY_MODE_READONLY, ZY_MODE_WRITE}) {
    const int status = open_status(path, mode, &id);
    EXPECT_EQ(row.expected, status) << zy_strerror(status);
    EXPECT_EQ(-1, id) << "no handle is handed out for a refused file";
  }
  EXPECT_EQ(bytes, read_bytes(path)) << "a refused open changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Headers, HeaderRefused,
                         ::testing::Combine(::testing::Values(1, 2),
                                            ::testing::ValuesIn(kRefusals)),
                         FormatAndRowName());

}  // namespace
}  // namespace zytest
